// The save reader: whatever it reads, what it writes reads back to the same text.
#include "FuzzWorld.h"
#include "game/persistence/SaveData.h"

#include <exception>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<hog::SaveData> read;
    try {
        read = hog::SaveData::Deserialize(std::string(hog::fuzz::Text(data, size)));
    } catch (const std::exception&) {
        return 0;
    }
    const std::string written = read->Serialize();
    if (hog::SaveData::Deserialize(written).Serialize() != written) __builtin_trap();
    return 0;
}
