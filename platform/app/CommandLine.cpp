/*
 * Turns the argument list into a CommandLine and stops at the first mistake, with a message for
 * the user in `error`. Each argument is looked up first among the switches, which give back the
 * bool to set, then among the options with a value, which give back a setter that checks the text
 * before storing it. The save folder depends on two options at once, so it is checked only after
 * the loop, and their order does not matter. An option given twice keeps its last value.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <filesystem>

#include "platform/data/Project.h"

namespace flail {
namespace {
namespace fs = std::filesystem;

// Whether `path` is `folder` or somewhere under it, links followed as far as they exist.
bool isInside(const fs::path& path, const fs::path& folder) {
    // Resolving both paths first keeps a link or a `..` from hiding where they really lead. The
    // weak form accepts a path whose last parts do not exist yet, as with a save folder still to
    // be created.
    std::error_code error;
    fs::path inner = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return false;
    fs::path outer = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return false;
    // From /g/assets, the path /g/assets/saves gives `saves` and the folder itself gives `.`, both
    // inside, while /g/other gives `../other`. Only a whole first part equal to `..` counts as
    // outside, so a folder named `..saves` is still inside. The result is empty when the two have
    // no relative path, as on different drives.
    fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

// Succeeds only if the number takes up the whole text and fits T: `12x`, an empty text, a leading
// space and a leading `+` all fail. `out` may already be written when trailing text makes it fail,
// so the setters parse into a local first.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// The options without a value.
bool* switchOf(CommandLine& cl, const std::string& option) {
    if (option == "--headless") return &cl.headless;
    if (option == "--report") return &cl.report;
    if (option == "--autoplay") return &cl.autoplay;
    if (option == "--help" || option == "-h") return &cl.help;
    return nullptr;
}

// The options with a value: each takes its value into the command line, or
// says what is wrong with it.
using Setter = bool (*)(CommandLine& cl, const std::string& option, const std::string& value, std::string& error);

// The last branch stands for --assets without testing for it. Another text option added to
// setterOf needs its own branch here, or its value would land in `assets`.
bool setText(CommandLine& cl, const std::string& option, const std::string& value, std::string&) {
    std::string& field = option == "--scene"        ? cl.scene
                         : option == "--save-dir"   ? cl.saveDir
                         : option == "--screenshot" ? cl.screenshot
                                                    : cl.assets;
    field = value;
    return true;
}

// Held as a shared const script, so copies of the command line refer to one script instead of
// duplicating it.
bool setInput(CommandLine& cl, const std::string&, const std::string& value, std::string& error) {
    auto script = InputScript::load(value, error);
    if (!script) return false;
    cl.input = std::make_shared<const InputScript>(std::move(*script));
    return true;
}

// `--frames 0` is valid and differs from leaving the option out: the optional then holds 0 instead
// of being empty.
bool setFrames(CommandLine& cl, const std::string&, const std::string& value, std::string& error) {
    long long n = 0;
    if (!parseNumber(value, n) || n < 0) {
        error = "--frames needs a whole number >= 0";
        return false;
    }
    cl.frames = n;
    return true;
}

bool setSeconds(CommandLine& cl, const std::string&, const std::string& value, std::string& error) {
    double s = 0;
    // Written as !(s >= 0) because from_chars also reads `nan`, for which `s < 0` would be false
    // and let it through.
    if (!parseNumber(value, s) || !(s >= 0)) {
        error = "--seconds needs a number >= 0";
        return false;
    }
    cl.seconds = s;
    return true;
}

bool setWindowSize(CommandLine& cl, const std::string& option, const std::string& value, std::string& error) {
    long long n = 0;
    long long least = option == "--width" ? 160 : 90;
    // The range is checked on the long long, before the cast to int: 4294967456 would otherwise
    // wrap to a plausible width of 160.
    if (!parseNumber(value, n) || n < least || n > 8192) {
        error = option + " needs a whole number from " + std::to_string(least) + " to 8192";
        return false;
    }
    (option == "--width" ? cl.width : cl.height) = int(n);
    return true;
}

bool setBotSkill(CommandLine& cl, const std::string&, const std::string& value, std::string& error) {
    // The match is exact, so `Expert` is refused. The default from the header stays only when the
    // option is absent.
    if (value != "novice" && value != "medium" && value != "expert") {
        error = "--bot-skill needs novice, medium or expert, not " + value;
        return false;
    }
    cl.botSkill = value;
    return true;
}

bool setSeed(CommandLine& cl, const std::string&, const std::string& value, std::string& error) {
    unsigned long long s = 0;
    // Needs no range check: for an unsigned type from_chars refuses a minus sign, and a value past
    // 64 bits fails as out of range.
    if (!parseNumber(value, s)) {
        error = "--seed needs a whole number >= 0";
        return false;
    }
    cl.seed = s;
    return true;
}

// Null means that the option is unknown. Options sharing a setter are told apart inside it by the
// name that parse passes along.
Setter setterOf(const std::string& option) {
    if (option == "--scene" || option == "--save-dir" || option == "--screenshot" || option == "--assets")
        return setText;
    if (option == "--input") return setInput;
    if (option == "--frames") return setFrames;
    if (option == "--seconds") return setSeconds;
    if (option == "--width" || option == "--height") return setWindowSize;
    if (option == "--seed") return setSeed;
    if (option == "--bot-skill") return setBotSkill;
    return nullptr;
}
}  // namespace

// The size limits and skill names repeat those checked in setWindowSize and setBotSkill, so a
// change there has to be made here too.
std::string CommandLine::usage() {
    return "usage: flail [options]\n"
           "  --scene NAME       start in scene NAME (default: the first scene of the build list)\n"
           "  --headless         no window and no audio device; runs on a virtual clock\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S simulated seconds\n"
           "  --seed N           seed the game's random numbers\n"
           "  --save-dir DIR     keep the settings file in DIR instead of the user's data folder\n"
           "  --screenshot FILE  write the last rendered frame to FILE (PNG)\n"
           "  --width W          the window's width in pixels (160 to 8192)\n"
           "  --height H         the window's height in pixels (90 to 8192)\n"
           "  --autoplay         a bot plays the player's side\n"
           "  --bot-skill SKILL  how well the bot plays: novice, medium (default) or expert\n"
           "  --input FILE       replay the timed pointer and key actions of FILE (JSON)\n"
           "  --report           print one line of JSON about the run at exit\n"
           "  --assets DIR       read scenes, templates and project settings from DIR (a copy of assets/)\n"
           "  --help             show this text\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (bool* on = switchOf(cl, option)) {
            *on = true;
            continue;
        }
        Setter set = setterOf(option);
        if (!set) {
            error = "unknown option " + option;
            return std::nullopt;
        }
        // Whatever follows is taken as the value, even if it looks like an option: `--scene
        // --report` asks for a scene named `--report` and leaves the report off.
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        if (!set(cl, option, args[++i], error)) return std::nullopt;
    }
    // Before the game's data is found (Application::main checks again then), only --assets is known.
    const fs::path assets = cl.assets.empty() ? Assets::root() : fs::path(cl.assets);
    // Assigning the result also clears any text the caller left in `error`, so it is empty after a
    // successful parse.
    error = saveDirInData(cl, assets);
    if (!error.empty()) return std::nullopt;
    return cl;
}

// Saves among the game's data would be read as data at the next start, and stop it.
std::string CommandLine::saveDirInData(const CommandLine& cl, const fs::path& assets) {
    if (cl.saveDir.empty() || assets.empty() || !isInside(cl.saveDir, assets)) return "";
    return "--save-dir " + cl.saveDir + " is inside the game's data folder " + assets.string();
}

}  // namespace flail
