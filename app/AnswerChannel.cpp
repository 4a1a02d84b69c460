/*
 * Moves answers onto a private duplicate of standard output and puts the descriptors back on
 * destruction.
 */
#include "app/AnswerChannel.h"

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace hog {

AnswerChannel::AnswerChannel() : stream(nullptr) {
    // Text buffered so far belongs to the old destination, so it leaves before the descriptor
    // changes.
    std::cout.flush();
    std::fflush(stdout);
    answers = ::dup(STDOUT_FILENO);
    if (answers < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        // The reason is read first because close may overwrite errno.
        std::string reason = std::strerror(errno);
        if (answers >= 0) ::close(answers);
        throw std::runtime_error("standard output cannot be kept for answers: " + reason);
    }
    buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(answers, std::ios::out);
    stream.rdbuf(buffer.get());
}

AnswerChannel::~AnswerChannel() {
    stream.flush();
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(answers, STDOUT_FILENO);
    // The stream lets go of the buffer before the buffer is destroyed, which also closes the
    // duplicate.
    stream.rdbuf(nullptr);
    buffer.reset();
}

} // namespace hog
