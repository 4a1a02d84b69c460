#pragma once

#include <chrono>
#include <functional>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace hog {

// Runs work in a forked child and kills it with SIGKILL once it has called ready the
// given number of times and the parent has run pauseBeforeKill. The pause only picks the
// moment of the kill; nothing waits on it. work must run until killed: a child that ends
// or throws counts as a failure. Returns whether the child reached that many calls and
// died of the SIGKILL.
inline bool RunChildAndKill(const std::function<void(const std::function<void()>& ready)>& work, int readyCalls,
                            const std::function<void()>& pauseBeforeKill) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(channel[0]);
        int calls = 0;
        // Only the calls the parent waits for are reported, so the pipe never fills.
        const std::function<void()> ready = [&] {
            const char byte = 1;
            if (calls++ < readyCalls && ::write(channel[1], &byte, 1) != 1) ::_exit(3);
        };
        try {
            work(ready);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(1);
    }
    ::close(channel[1]);
    int reported = 0;
    while (reported < readyCalls) {
        char byte = 0;
        const ssize_t got = ::read(channel[0], &byte, 1);
        if (got == 1)
            ++reported;
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    if (reported == readyCalls) pauseBeforeKill();
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return reported == readyCalls && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Kills the child the given time after its first call of ready.
inline bool RunChildAndKill(const std::function<void(const std::function<void()>& ready)>& work,
                            std::chrono::microseconds delayAfterReady) {
    return RunChildAndKill(work, 1, [delayAfterReady] { ::usleep(static_cast<useconds_t>(delayAfterReady.count())); });
}

} // namespace hog
