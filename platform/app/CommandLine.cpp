#include "platform/app/CommandLine.h"

#include <charconv>
#include <filesystem>

#include "platform/data/Project.h"

namespace flail {
namespace {
namespace fs = std::filesystem;

// Whether `path` is `folder` or somewhere under it, links followed as far as they exist.
bool isInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    fs::path inner = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return false;
    fs::path outer = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return false;
    fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
}  // namespace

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
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--report") {
            cl.report = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--save-dir") {
            if (!value(cl.saveDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            auto script = InputScript::load(v, error);
            if (!script) return std::nullopt;
            cl.input = std::make_shared<const InputScript>(std::move(*script));
        } else if (a == "--bot-skill") {
            if (!value(v)) return std::nullopt;
            if (v != "novice" && v != "medium" && v != "expert") {
                error = "--bot-skill needs novice, medium or expert, not " + v;
                return std::nullopt;
            }
            cl.botSkill = v;
        } else if (a == "--assets") {
            if (!value(cl.assets)) return std::nullopt;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) { error = "--frames needs a whole number >= 0"; return std::nullopt; }
            cl.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s) || !(s >= 0)) { error = "--seconds needs a number >= 0"; return std::nullopt; }
            cl.seconds = s;
        } else if (a == "--width" || a == "--height") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            long long least = a == "--width" ? 160 : 90;
            if (!parseNumber(v, n) || n < least || n > 8192) {
                error = a + " needs a whole number from " + std::to_string(least) + " to 8192";
                return std::nullopt;
            }
            (a == "--width" ? cl.width : cl.height) = int(n);
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s)) { error = "--seed needs a whole number >= 0"; return std::nullopt; }
            cl.seed = s;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Saves among the game's data would be read as data at the next start, and stop it.
    const fs::path assets = cl.assets.empty() ? Assets::root() : fs::path(cl.assets);
    if (!cl.saveDir.empty() && isInside(cl.saveDir, assets)) {
        error = "--save-dir " + cl.saveDir + " is inside the game's data folder " + assets.string();
        return std::nullopt;
    }
    return cl;
}

}  // namespace flail
