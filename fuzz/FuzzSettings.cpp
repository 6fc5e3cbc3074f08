// The settings store's file: whatever it holds, loading keeps what it can,
// and what was loaded saves and loads back unchanged.
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"

using namespace flail;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEchoLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::scratch() / "save";
    std::filesystem::remove_all(dir);
    const auto file = dir / "settings.json";
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    SettingsStore first(file.string());
    first.SetInt("__fuzz", 1);  // makes the store save
    if (!first.Save()) __builtin_trap();
    SettingsStore second(file.string());
    if (second.GetInt("__fuzz") != 1) __builtin_trap();
    // Every key of the saved file reads back the same (NaN aside).
    for (const std::string& key : first.keys()) {
        if (first.GetInt(key, -7) != second.GetInt(key, -7)) __builtin_trap();
        if (first.GetString(key, "\x01") != second.GetString(key, "\x01")) __builtin_trap();
        float a = first.GetFloat(key, -7.f), b = second.GetFloat(key, -7.f);
        if (a != b && !(std::isnan(a) && std::isnan(b))) __builtin_trap();
    }
    return 0;
}
