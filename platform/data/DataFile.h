#pragma once
// Reading data files that may be damaged or hostile (a modded level, a
// half-copied save folder): only regular files, never more than a size limit,
// and JSON nested no deeper than the loaders can walk.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace flail {

enum class FileRead { Ok, Missing, NotAFile, TooBig, Failed };

constexpr size_t kMaxDataFileBytes = 8u << 20;  // a scene, a template, the project
constexpr int kMaxJsonNesting = 200;

// Reads `file` into `contents`; a FIFO, a device or a folder is NotAFile and is
// never waited on. On Failed, errno says why.
FileRead readDataFile(const std::filesystem::path& file, size_t maxBytes, std::string& contents);
// "no such file", "not a regular file", ... for messages.
std::string describe(FileRead result);

// Parses JSON; on failure returns a discarded value and sets `error`.
nlohmann::json parseData(std::string_view text, std::string& error);

}  // namespace flail
