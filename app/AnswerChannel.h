#pragma once

#include <memory>
#include <ostream>
#include <streambuf>

namespace hog {

// Keeps standard output for automation answers alone: while it exists, anything else the
// process prints there (log lines, game code) goes to standard error instead.
class AnswerChannel {
public:
    // Throws std::runtime_error when the descriptors cannot be rearranged.
    AnswerChannel();
    ~AnswerChannel();
    AnswerChannel(const AnswerChannel&) = delete;
    AnswerChannel& operator=(const AnswerChannel&) = delete;

    std::ostream& Stream() { return stream; }

private:
    // A duplicate of the original standard output, owned by the buffer.
    int answers = -1;
    std::unique_ptr<std::streambuf> buffer;
    std::ostream stream;
};

} // namespace hog
