/*
 * Tests each message against two independent thresholds, one for echoing to stderr and one for
 * storing in a bounded queue that lines and contains read back. Queue and thresholds are
 * process-wide, and clearing the queue leaves the thresholds alone.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace flail {
namespace {
constexpr size_t kKeptLines = 2000;
std::deque<std::string> g_lines;
LogLevel g_echo = LogLevel::Warning;
LogLevel g_keep = LogLevel::Debug;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    if (!enabled(level)) return;
    std::string line = std::string(levelName(level)) + ": " + std::string(message);
    if (level >= g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    // With echo at Warning and keep at Error, a warning has been printed by now but is not stored.
    if (level < g_keep) return;
    // Testing for equality is enough, since lines are added only here, one at a time.
    if (g_lines.size() == kKeptLines) g_lines.pop_front();
    g_lines.push_back(std::move(line));
}

bool Log::enabled(LogLevel level) { return level >= g_keep || level >= g_echo; }

std::vector<std::string> Log::lines() { return {g_lines.begin(), g_lines.end()}; }

bool Log::contains(std::string_view fragment) {
    for (const auto& line : g_lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() { g_lines.clear(); }
void Log::setEchoLevel(LogLevel level) { g_echo = level; }
void Log::setKeepLevel(LogLevel level) { g_keep = level; }

}  // namespace flail
