/*
 * Runs the link program as a child process and collects its exit status on a detached thread, so
 * the caller does not wait. Open passes the link to Start and, when a child came back, hands its
 * pid to the thread, which also keeps a finished child from staying behind as a zombie.
 */
#include "platform/backend/sdl/LinkOpener.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace hog {

LinkOpener::LinkOpener(std::string program_) : program(std::move(program_)) {}

pid_t LinkOpener::Start(const std::string& url) const {
    std::string programArgument = program;
    std::string urlArgument = url;
    // posix_spawnp wants writable strings and a list closed by a null pointer, hence the local
    // copies.
    std::vector<char*> arguments{programArgument.data(), urlArgument.data(), nullptr};
    pid_t child = -1;
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        Log::Error(fmt::format("open link {}: {} could not be started: {}", url, program, std::strerror(error)));
        return -1;
    }
    return child;
}

void LinkOpener::Open(const std::string& url) const {
    pid_t child = Start(url);
    if (child < 0) return;
    // The thread may outlive this object, so it takes its own copies.
    std::thread([child, url, name = program] {
        int status = 0;
        if (waitpid(child, &status, 0) != child) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Error(fmt::format("open link {}: {} exited with status {}", url, name, WEXITSTATUS(status)));
        else if (WIFSIGNALED(status))
            Log::Error(fmt::format("open link {}: {} was ended by signal {}", url, name, WTERMSIG(status)));
    }).detach();
}

} // namespace hog
