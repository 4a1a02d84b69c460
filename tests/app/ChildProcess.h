#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hog::test {

// A program run with a pipe to its standard input and one from its standard output;
// standard error goes to a file. Reads give up after a generous bound so that a hung
// child fails the test instead of hanging it.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& errorFile) {
        // A child that exits early must fail a write, not kill the test program.
        std::signal(SIGPIPE, SIG_IGN);
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        std::vector<std::string> all{program};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid = ::fork();
        if (pid == 0) {
            int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            if (error >= 0) ::dup2(error, STDERR_FILENO);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
    }

    ~ChildProcess() {
        CloseInput();
        if (output >= 0) ::close(output);
        if (pid > 0 && !exitCode) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void WriteLine(const std::string& line) {
        std::string text = line + "\n";
        ASSERT_EQ(::write(input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void CloseInput() {
        if (input >= 0) ::close(input);
        input = -1;
    }

    // The next line of standard output; nothing at its end.
    std::optional<std::string> ReadLine() {
        while (true) {
            if (size_t newline = pending.find('\n'); newline != std::string::npos) {
                std::string line = pending.substr(0, newline);
                pending.erase(0, newline + 1);
                return line;
            }
            pollfd ready{output, POLLIN, 0};
            if (::poll(&ready, 1, ReadBoundMilliseconds) <= 0) {
                ADD_FAILURE() << "no output from the child";
                return std::nullopt;
            }
            char buffer[4096];
            ssize_t got = ::read(output, buffer, sizeof buffer);
            if (got <= 0) return std::nullopt;
            pending.append(buffer, static_cast<size_t>(got));
        }
    }

    // Everything left on standard output, up to its end.
    std::string ReadRest() {
        std::string rest;
        while (auto line = ReadLine()) rest += *line + "\n";
        rest += pending;
        pending.clear();
        return rest;
    }

    void Signal(int number) { ::kill(pid, number); }

    // Waits for the exit (read the output to its end first); -1 when the child did not
    // exit normally. A child that has not ended within the bound is killed and fails the
    // test.
    int Wait() {
        if (exitCode) return *exitCode;
        const int exited = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (exited >= 0) {
            pollfd ready{exited, POLLIN, 0};
            if (::poll(&ready, 1, ReadBoundMilliseconds) <= 0) {
                ADD_FAILURE() << "the child did not end";
                ::kill(pid, SIGKILL);
            }
            ::close(exited);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return *exitCode;
    }

private:
    static constexpr int ReadBoundMilliseconds = 60'000;

    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string pending;
    std::optional<int> exitCode;
};

} // namespace hog::test
