#pragma once

namespace hog {

class SavingService;

// A component whose state goes into the level save file.
class ISavable {
public:
    virtual ~ISavable() = default;
    virtual void SaveData(SavingService& service) = 0;
    virtual void LoadData(SavingService& service) = 0;
};

} // namespace hog
