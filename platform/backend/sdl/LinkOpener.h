#pragma once

#include <sys/types.h>

#include <string>

namespace hog {

// Opens links with the desktop's program for them. The program is started directly with
// the link as its only argument, never through a shell, so no character of a link can
// run as a command.
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open");

    // Starts the program for the link and waits for it in the background; a program that
    // cannot start or that fails is logged.
    void Open(const std::string& url) const;
    // Starts the program for the link; the caller waits for the child. Returns -1 after
    // logging why it could not start.
    pid_t Start(const std::string& url) const;

private:
    std::string program;
};

} // namespace hog
