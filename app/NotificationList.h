#pragma once

#include <filesystem>
#include <iosfwd>

namespace hog {

// What hog --list-notifications prints: the notifications scheduled in the data
// directory, one line each by fire time, in local time. The file is only read. Returns
// the exit code: 0, or 1 when the schedule cannot be read (the reason goes to errors).
int ListNotifications(const std::filesystem::path& dataDirectory, std::ostream& out, std::ostream& errors);

} // namespace hog
