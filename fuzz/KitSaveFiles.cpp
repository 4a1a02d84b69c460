// The file the kit's save managers keep, as JSON text and as bytes: whatever either reader
// takes in, what it writes reads back equal.
#include "FuzzWorld.h"
#include "kit/services/SaveFileRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Records = hog::SaveFileRecords;
    const std::string_view text = hog::fuzz::Text(data, size);
    if (auto save = Records::FromJson(text)) {
        auto again = Records::FromJson(Records::ToJson(*save));
        if (!again || !(*again == *save)) __builtin_trap();
    }
    if (auto save = Records::FromBinary(text)) {
        auto again = Records::FromBinary(Records::ToBinary(*save));
        if (!again || !(*again == *save)) __builtin_trap();
    }
    return 0;
}
