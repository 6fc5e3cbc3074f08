#pragma once
// Reading the source tree, for the tests that check rules of the code itself
// (the seam to the libraries, the order of the game's folders, the resets of
// process-wide state): the lines of every .h and .cpp below a folder, and the
// headers they include, each with its "file:line".
#include <functional>
#include <string>
#include <vector>

namespace flail::test {

// The folders of game code, lowest first: each includes only those before it
// (FolderOrderTest), as the README's layout section says.
inline const std::vector<std::string> kGameFoldersInOrder = {
    "state", "fighter", "control", "camera", "match", "progression", "services", "frontend", "review", "app"};

struct SourceLine {
    std::string where;  // "folder/File.cpp:12"
    std::string text;
};

// Every line of every .h and .cpp file below `folder` (a path from the
// source root), in a fixed order: files by path, lines top to bottom.
std::vector<std::vector<SourceLine>> sourceFilesUnder(const std::string& folder);

struct Include {
    std::string where;  // "file:line"
    std::string header;
};

// The header named by an #include line, "" for any other line.
std::string includedHeader(const std::string& line);
std::vector<Include> includesUnder(const std::string& folder);

// Every include under `folders` that matches `forbidden`, one per line.
std::string offenders(const std::vector<std::string>& folders,
                      const std::function<bool(const std::string& header)>& forbidden);

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace flail::test
