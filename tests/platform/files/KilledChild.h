#pragma once

#include <chrono>
#include <functional>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace hog {

// Runs work in a forked child and kills it with SIGKILL once it has called ready, after
// the given delay. The delay only picks the moment of the kill; nothing waits on it.
// work must run until killed: a child that ends or throws counts as a failure.
// Returns whether the child died of the SIGKILL.
inline bool RunChildAndKill(const std::function<void(const std::function<void()>& ready)>& work,
                            std::chrono::microseconds delayAfterReady) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(channel[0]);
        bool signalled = false;
        const std::function<void()> ready = [&] {
            const char byte = 1;
            if (!signalled && ::write(channel[1], &byte, 1) != 1) ::_exit(3);
            signalled = true;
        };
        try {
            work(ready);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(1);
    }
    ::close(channel[1]);
    char byte = 0;
    ssize_t got;
    do got = ::read(channel[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    ::close(channel[0]);
    if (got == 1) {
        ::usleep(static_cast<useconds_t>(delayAfterReady.count()));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace hog
