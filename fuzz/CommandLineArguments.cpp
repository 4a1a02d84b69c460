// The command line: the input split at NUL bytes into arguments.
#include "FuzzWorld.h"
#include "app/CommandLine.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = hog::fuzz::Text(data, size);
    std::vector<std::string_view> arguments;
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    hog::CommandLine::Parse(arguments);
    return 0;
}
