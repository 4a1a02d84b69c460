#pragma once

#include "kit/services/FileSaveManager.h"

namespace hog {

// A file save manager writing its save in a compact binary form. It does not compare
// versions: OnVersionChanged is never called.
template <class Currency>
class BinarySaveManager : public FileSaveManager<Currency> {
public:
    void Write() override { this->WriteSaveFile(SaveFileRecords::ToBinary(this->Serialize())); }

    void Load() override {
        const std::optional<std::string> bytes = this->ReadSaveFile();
        // An empty file holds nothing to keep, so it is simply started afresh.
        if (!bytes || bytes->empty() || !this->TakeIn(SaveFileRecords::FromBinary(*bytes))) this->Clear();
    }
};

} // namespace hog
