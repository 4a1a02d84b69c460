// The feedback pages an earlier run kept for sending: whatever the file holds, the outbox
// reads it without crashing, and the pages it keeps write and read back the same.
#include "kit/services/FeedbackOutbox.h"
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = hog::fuzz::WriteDataFile("feedback-outbox.json", hog::fuzz::Text(data, size));
    hog::FeedbackOutbox outbox(file);
    outbox.Load();
    if (outbox.Empty()) return 0;
    const size_t kept = outbox.Size();
    const nlohmann::ordered_json first = outbox.Front();
    // Writing goes through a change; the pages left must read back as they were.
    outbox.Append(nlohmann::ordered_json::object());
    hog::FeedbackOutbox again(file);
    again.Load();
    if (again.Size() != std::min(kept + 1, hog::FeedbackOutbox::MaxKept)) __builtin_trap();
    if (kept < hog::FeedbackOutbox::MaxKept && again.Front() != first) __builtin_trap();
    return 0;
}
