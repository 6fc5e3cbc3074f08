#pragma once
// Debug log: diagnostics only, nothing depends on it. Lines are kept in a small
// ring so tests (and the --report) can read what was logged.
#include <string>
#include <string_view>
#include <vector>

namespace flail {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Lines kept so far, oldest first ("level: message").
    static std::vector<std::string> lines();
    static bool contains(std::string_view fragment);
    static void clear();
    // Lines at or above this level are echoed to stderr (default: Warning).
    static void setEchoLevel(LogLevel level);
    // Lines at or above this level are kept (default: Debug); lines neither
    // kept nor echoed are dropped.
    static void setKeepLevel(LogLevel level);
    // Whether a line at this level is kept or echoed: a caller whose line
    // costs something to build checks this first.
    static bool enabled(LogLevel level);
};

}  // namespace flail
