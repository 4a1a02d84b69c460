#pragma once

#include <stdexcept>
#include <string>

namespace hog {

// A value of a file that cannot be used: where it is (a JSON path such as
// "objects[3].components[1].fields.id") and why. what() is "<path>: <reason>".
struct FieldError : std::runtime_error {
    FieldError(std::string path, std::string reason);
    std::string Path;
    std::string Reason;
};

} // namespace hog
