// The command line: arguments separated by NUL bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    std::string error;
    auto options = flail::CommandLine::parse(args, error);
    // Either a parse or a reason, never both or neither.
    if (options.has_value() == !error.empty()) __builtin_trap();
    return 0;
}
