#pragma once

#include "kit/services/FileSaveManager.h"

namespace hog {

// A file save manager writing its save as JSON text; a file written by another version
// is loaded and then handed to OnVersionChanged.
template <class Currency>
class JSONSaveManager : public FileSaveManager<Currency> {
public:
    void Write() override { this->WriteSaveFile(SaveFileRecords::ToJson(this->Serialize())); }

    void Load() override {
        const std::optional<std::string> text = this->ReadSaveFile();
        if (!text) {
            this->Clear();
            return;
        }
        const std::optional<SaveFileRecords::Save> save = SaveFileRecords::FromJson(*text);
        if (!this->TakeIn(save)) {
            this->Clear();
            return;
        }
        if (save->Version != this->GetVersion()) this->OnVersionChanged();
    }
};

} // namespace hog
