#!/usr/bin/env python3
"""Runs of the game binary that a regular expression cannot judge: two games
on one save folder, stop signals, killed runs, damaged saves, every mode's
boss level won. Each checks the exact exit status and reads the report and
the files of the save folder.

    flail_runs.py CASE FLAIL_BINARY WORK_DIR
"""
import concurrent.futures
import json
import os
import shutil
import signal
import subprocess
import sys
import time


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def report_of(stdout):
    lines = [line for line in stdout.splitlines() if line.startswith("{")]
    check(lines, "no report in the output: %r" % stdout[-500:])
    return json.loads(lines[-1])


def saved(folder, name="settings.json"):
    with open(os.path.join(folder, name)) as f:
        return json.load(f)


def wait_for_file(path, process, seconds=120):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        check(process.poll() is None, "the game ended before writing %s" % path)
        check(time.monotonic() < deadline, "no %s after %d s" % (path, seconds))
        time.sleep(0.05)


def folder_contents(folder):
    contents = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            contents[name] = f.read()
    return contents


def quiet_contents(folder, process, quiet_seconds=1.5, seconds=120):
    """The folder's contents once the game has stopped writing there for a while (its start-up saves done)."""
    deadline = time.monotonic() + seconds
    contents, since = folder_contents(folder), time.monotonic()
    while time.monotonic() - since < quiet_seconds:
        check(process.poll() is None, "the game ended")
        check(time.monotonic() < deadline, "the game kept writing in %s" % folder)
        time.sleep(0.1)
        now = folder_contents(folder)
        if now != contents:
            contents, since = now, time.monotonic()
    return contents


def run(flail, *args, **kwargs):
    return subprocess.run([flail, *args], capture_output=True, text=True, timeout=600, **kwargs)


def two_games_on_one_save_folder(flail, work):
    """The second game says the folder is in use and exits 1 before writing anything."""
    save = os.path.join(work, "save")
    first = subprocess.Popen([flail, "--headless", "--seconds", "1000000", "--save-dir", save, "--report"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        wait_for_file(os.path.join(save, "settings.json"), first)
        before = quiet_contents(save, first)
        second = run(flail, "--headless", "--frames", "30", "--save-dir", save, "--report")
        check(second.returncode == 1, "the second game exited %d, not 1" % second.returncode)
        expected = "flail: the game is already running with the save folder %s\n" % save
        check(expected in second.stderr, "the second game said: %r" % second.stderr)
        check(second.stdout == "", "the second game ran: %r" % second.stdout[:300])
        after = folder_contents(save)
        check(after == before, "the second game changed the save folder: %s"
              % sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name)))
    finally:
        first.send_signal(signal.SIGTERM)
        out, _ = first.communicate(timeout=120)
    check(first.returncode == 0, "the first game exited %d after SIGTERM" % first.returncode)
    check(report_of(out)["scene"] == "Start", "the first game was not on the menu")
    # Once the first game is gone the folder is free again.
    third = run(flail, "--headless", "--frames", "5", "--save-dir", save)
    check(third.returncode == 0, "a game after the first exited %d: %s" % (third.returncode, third.stderr[-300:]))


def killed_runs_leave_no_temporary_files(flail, work):
    """A run killed in the middle of a save leaves settings.json.tmp-<pid>; the next start removes it."""
    save = os.path.join(work, "save")
    killed = subprocess.Popen([flail, "--headless", "--seconds", "1000000", "--save-dir", save],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_file(os.path.join(save, "settings.json"), killed)
    killed.send_signal(signal.SIGKILL)
    check(killed.wait(timeout=60) == -signal.SIGKILL, "the run was not killed")
    # What the killed run would have left, had the kill come mid-save.
    gone = ["settings.json.tmp-%d" % killed.pid, "leaderboards.json.tmp-%d" % killed.pid]
    alive = "settings.json.tmp-%d" % os.getpid()  # a save in progress elsewhere, left alone
    for name in gone + [alive]:
        with open(os.path.join(save, name), "w") as f:
            f.write('{"version": 1, "ints": {"COIN": 1')
    after = run(flail, "--headless", "--frames", "5", "--save-dir", save)
    check(after.returncode == 0, "the next start exited %d: %s" % (after.returncode, after.stderr[-300:]))
    left = sorted(os.listdir(save))
    for name in gone:
        check(name not in left, "%s is still there: %s" % (name, left))
    check(alive in left, "the temporary file of a live process was removed")
    check(saved(save)["ints"]["COIN"] == 300, "the save lost its coins")


def stop_signal_mid_endless_run(flail, work):
    """SIGTERM in the middle of an endless run (a real clock, some kills, no fall yet) keeps the kills as the best.
    On a real clock the fight goes its own way on a loaded machine: a run that was not in the middle when the
    signal came proves nothing either way, and is tried again (at most three times)."""
    for attempt in range(3):
        save = os.path.join(work, "save-%d" % attempt)
        game = subprocess.Popen([flail, "--scene", "EndlessMode", "--autoplay", "--seed", "2", "--seconds", "300",
                                 "--width", "160", "--height", "90", "--save-dir", save, "--report"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        wait_for_file(os.path.join(save, "settings.json"), game)
        time.sleep(20)  # some kills (the first after some 10 s), no fall yet (not before some 30 s)
        game.send_signal(signal.SIGTERM)
        out, err = game.communicate(timeout=120)
        check(game.returncode == 0, "the game exited %d after SIGTERM: %s" % (game.returncode, err[-300:]))
        report = report_of(out)
        kills = report["endless"]["kills"]
        if kills >= 1 and not report["lose"]:
            break
        print("attempt %d not in the middle of a run: %d kills, lose %s" % (attempt + 1, kills, report["lose"]))
    check(kills >= 1 and not report["lose"], "not in the middle of a run: %d kills, lose %s" % (kills, report["lose"]))
    check(report["endless"]["bestKill"] == kills, "best %d after %d kills" % (report["endless"]["bestKill"], kills))
    check(saved(save)["ints"].get("BESTKILL") == kills, "saved best %s after %d kills"
          % (saved(save)["ints"].get("BESTKILL"), kills))


def end_of_run_mid_endless_run(flail, work):
    """The same for the end of --seconds: a fixed seed, two kills in 20 s and no fall."""
    save = os.path.join(work, "save")
    game = run(flail, "--headless", "--scene", "EndlessMode", "--autoplay", "--seed", "2", "--seconds", "20",
               "--save-dir", save, "--report")
    check(game.returncode == 0, "the game exited %d" % game.returncode)
    report = report_of(game.stdout)
    kills = report["endless"]["kills"]
    check(kills >= 1 and not report["lose"], "not in the middle of a run: %d kills, lose %s" % (kills, report["lose"]))
    check(saved(save)["ints"].get("BESTKILL") == kills, "saved best %s after %d kills"
          % (saved(save)["ints"].get("BESTKILL"), kills))


def stop_signal_during_start_up(flail, work):
    """A SIGTERM that came before the game could look (held back by a blocked mask, as some launchers leave it)
    stops it at the first frame, saved, with status 0."""
    save = os.path.join(work, "save")

    def blocked():
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})

    game = subprocess.Popen([flail, "--headless", "--frames", "300", "--save-dir", save, "--report"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, preexec_fn=blocked)
    game.send_signal(signal.SIGTERM)
    out, err = game.communicate(timeout=300)
    check(game.returncode == 0, "the game exited %d: %s" % (game.returncode, err[-300:]))
    frames = report_of(out)["frames"]
    check(frames == 0, "the game played %d frames after the stop" % frames)
    check(saved(save)["ints"].get("FirstTimePlayGame") == 1, "the first run's defaults were not saved")


def bad_marker_keeps_the_progress(flail, work):
    """A progressed save whose FirstTimePlayGame entry is bad keeps its progress, in the file and its backup,
    through a run of kills and level ends that saves many times."""
    progress = {"COIN": 5000, "Classic1": 3, "Classic2": 3, "Classic3": 2, "Classic4": 1, "Classic5": 4,
                "Classicunlocked": 1, "strength": 400, "healthpower": 300, "incTotalhealth": 24,
                "LevelCompleted": 5, "currentLevel": 5, "NEVERSHOWAGAIN": 1}
    for bad in ['"1"', "1.5", "3"]:
        save = os.path.join(work, "save-" + bad.strip('"').replace(".", "_"))
        os.makedirs(save)
        ints = json.dumps(progress)[1:-1]
        with open(os.path.join(save, "settings.json"), "w") as f:
            f.write('{"version": 1, "ints": {"FirstTimePlayGame": %s, %s}}' % (bad, ints))
        game = run(flail, "--headless", "--scene", "Classic_1", "--autoplay", "--seed", "4", "--seconds", "60",
                   "--save-dir", save, "--report")
        check(game.returncode == 0, "marker %s: the game exited %d" % (bad, game.returncode))
        check(report_of(game.stdout)["kills"] >= 1, "marker %s: no kill, so no saves in the run" % bad)
        for name in ["settings.json", "settings.json.bak"]:
            ints_now = saved(save, name)["ints"]
            check(ints_now.get("COIN", 0) >= 5000, "marker %s: %s holds %s coins" % (bad, name, ints_now.get("COIN")))
            for key in ["Classic5", "strength", "healthpower", "LevelCompleted"]:
                check(ints_now.get(key, 0) >= progress[key], "marker %s: %s holds %s = %s"
                      % (bad, name, key, ints_now.get(key)))
            check(ints_now.get("FirstTimePlayGame") == 1, "marker %s: %s has no good marker" % (bad, name))


# Every mode's boss level (the second to last; a one-level mode has none),
# with a seed on which the medium bot wins it: a level made unwinnable fails
# here. Seeds from scripts/balance's CSV.
BOSS_LEVEL_SEEDS = {
    "Classic_9": 106, "Weapons_2": 101, "Boxer_4": 101, "Guns_3": 101, "Waves_2": 104, "Crowd_4": 101,
    "Boss_3": 103, "Advanced_3": 101, "Melee_3": 101, "Chaos_3": 103, "Legend_3": 103,
}


def boss_levels():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "modes.json")) as f:
        modes = json.load(f)["modes"]
    return ["%s_%d" % (m["keyMode"], m["maxLevel"] - 1) for m in modes if m["maxLevel"] >= 2]


def boss_levels_are_won(flail, work):
    """The medium bot wins each mode's boss level on its seed: exit status 0,
    the first level's end is that scene's and won, after a fight that started."""
    check(sorted(BOSS_LEVEL_SEEDS) == sorted(boss_levels()),
          "seeds for %s, boss levels %s" % (sorted(BOSS_LEVEL_SEEDS), sorted(boss_levels())))

    def play(scene):
        save = os.path.join(work, scene)
        done = run(flail, "--headless", "--autoplay", "--bot-skill", "medium", "--scene", scene, "--seconds", "150",
                   "--seed", str(BOSS_LEVEL_SEEDS[scene]), "--save-dir", save, "--report")
        if done.returncode != 0:
            return "%s: exit status %d: %s" % (scene, done.returncode, done.stderr[-500:])
        report = report_of(done.stdout)
        ends = report["levels"]
        if not ends or ends[0]["scene"] != scene or ends[0]["result"] != "won":
            return "%s, seed %d: not won: %s" % (scene, BOSS_LEVEL_SEEDS[scene], ends[:1])
        started, decided = report["fightStartedAtSeconds"], report["decidedAtSeconds"]
        if not (isinstance(started, float) and 0 < started < decided):
            return "%s: the fight started at %r, was decided at %r" % (scene, started, decided)
        return None

    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        faults = [fault for fault in pool.map(play, sorted(BOSS_LEVEL_SEEDS)) if fault]
    check(not faults, "; ".join(faults))


CASES = {
    "two-games-on-one-save-folder": two_games_on_one_save_folder,
    "killed-runs-leave-no-temporary-files": killed_runs_leave_no_temporary_files,
    "stop-signal-mid-endless-run": stop_signal_mid_endless_run,
    "end-of-run-mid-endless-run": end_of_run_mid_endless_run,
    "stop-signal-during-start-up": stop_signal_during_start_up,
    "bad-marker-keeps-the-progress": bad_marker_keeps_the_progress,
    "boss-levels-are-won": boss_levels_are_won,
}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in CASES:
        sys.exit("usage: flail_runs.py {%s} FLAIL_BINARY WORK_DIR" % ",".join(CASES))
    case, flail, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        CASES[case](flail, work)
    except Failed as failure:
        print("FAIL: %s: %s" % (case, failure))
        sys.exit(1)
    print("ok: %s" % case)


if __name__ == "__main__":
    main()
