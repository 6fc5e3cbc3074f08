/*
 * Walks a source folder, reads its files into labelled lines, picks out the includes and filters
 * their headers through the caller's test. Each stage feeds the next: offenders calls
 * includesUnder, which runs includedHeader over what sourceFilesUnder returns. Nothing is cached,
 * so each call reads the disk again.
 */
#include "support/SourceScan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace flail::test {
namespace fs = std::filesystem;

std::vector<std::vector<SourceLine>> sourceFilesUnder(const std::string& folder) {
    std::vector<fs::path> paths;
    fs::path root = fs::path(FLAIL_SOURCE_DIR) / folder;
    // A folder that does not exist gives an empty result instead of an exception.
    if (fs::is_directory(root))
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) paths.push_back(entry.path());
        }
    // Directory iteration has no promised order; sorting keeps results the same on every machine.
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<SourceLine>> files;
    for (const auto& path : paths) {
        std::string name = fs::relative(path, FLAIL_SOURCE_DIR).string();
        std::ifstream in(path);
        std::vector<SourceLine>& lines = files.emplace_back();
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) lines.push_back({name + ":" + std::to_string(n), line});
    }
    return files;
}

std::string includedHeader(const std::string& line) {
    size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') return "";
    // Blanks may follow the hash, so "#  include" counts too.
    size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) return "";
    size_t open = line.find_first_of("<\"", word + 7);
    if (open == std::string::npos) return "";
    // For #include "a/B.h", open is 9 and close is 15, so the 5 characters from 10 are returned:
    // a/B.h.
    size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

std::vector<Include> includesUnder(const std::string& folder) {
    std::vector<Include> found;
    for (const auto& file : sourceFilesUnder(folder))
        for (const auto& line : file)
            if (std::string header = includedHeader(line.text); !header.empty()) found.push_back({line.where, header});
    return found;
}

std::string offenders(const std::vector<std::string>& folders,
                      const std::function<bool(const std::string& header)>& forbidden) {
    std::string out;
    for (const auto& folder : folders)
        for (const auto& i : includesUnder(folder))
            if (forbidden(i.header)) out += "  " + i.where + " includes " + i.header + "\n";
    return out;
}

}  // namespace flail::test
