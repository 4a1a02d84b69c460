#pragma once

#include "kit/services/SaveFileRecords.h"
#include "kit/services/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hog {

// The save managers that keep everything in memory and write it as one file in the data
// directory; the encoding variants supply Write and Load, the concrete manager the file
// name and the version. Every write replaces the file atomically.
template <class Currency>
class FileSaveManager : public SaveManager<Currency> {
    using Base = SaveManager<Currency>;

public:
    using Save = SaveFileRecords::Save;
    using Unlock = SaveFileRecords::Unlock;

    // Also writes the emptied state at once, which replaces the file on disk.
    void Clear() override {
        currencies.assign(Base::CurrencyCount(), 0.0);
        unlocks.clear();
        equiped.clear();
        Write();
    }

    // A currency value outside the list makes at() throw std::out_of_range.
    double GetCurrency(Currency currency) override { return currencies.at(Index(currency)); }
    bool HasEnoughCurrency(Currency currency, double amount) override { return amount <= GetCurrency(currency); }
    void AddCurrency(Currency currency, double amount, bool noWrite = false) override {
        // There is no floor at zero here: adding -5 to 3 leaves -2. SpendCurrency is the call that
        // refuses.
        currencies.at(Index(currency)) += amount;
        WriteUnless(noWrite);
    }
    bool SpendCurrency(Currency currency, double amount, bool noWrite = false) override {
        // Spending exactly what is held is allowed: 50 out of 50 leaves 0.
        if (amount > GetCurrency(currency)) return false;
        currencies.at(Index(currency)) -= amount;
        WriteUnless(noWrite);
        return true;
    }

    // An item without a record has progression 0, so a threshold of 0 is met by any id.
    bool IsUnlocked(const std::string& id, float progression) override { return progression <= GetProgression(id); }
    void SetProgression(const std::string& id, float progression, bool noWrite = false) override {
        Held(id).Progression = progression;
        WriteUnless(noWrite);
    }
    void AddProgression(const std::string& id, float progression, bool noWrite = false) override {
        Held(id).Progression += progression;
        WriteUnless(noWrite);
    }
    float GetProgression(const std::string& id) override {
        // Looks up with find, as operator[] would add a record for each id merely asked about, and
        // the next write would save it.
        auto it = unlocks.find(id);
        return it == unlocks.end() ? 0.0f : it->second.Progression;
    }
    bool IsPurchased(const std::string& id) override {
        auto it = unlocks.find(id);
        return it != unlocks.end() && it->second.Purchased;
    }
    void Purchase(const std::string& id, bool noWrite = false) override {
        Held(id).Purchased = true;
        WriteUnless(noWrite);
    }
    void ClearPurchase(const std::string& id, bool noWrite = false) override {
        // Goes through Held, so clearing an unknown item adds a record for it with progression 0.
        Held(id).Purchased = false;
        WriteUnless(noWrite);
    }

    std::string GetEquiped(const std::string& type) override {
        auto it = equiped.find(type);
        return it == equiped.end() ? std::string() : it->second;
    }
    void Equip(const std::string& type, const std::string& id, bool noWrite = false) override {
        // Replaces what the slot held; whether the item is purchased is not checked here.
        equiped[type] = id;
        WriteUnless(noWrite);
    }

    void ForceSave() override { Write(); }

    virtual void Write() = 0;
    virtual void Load() = 0;
    virtual int GetVersion() = 0;
    virtual std::string GetSaveName() = 0;

    // Worked out anew on each call, so GetSaveName must keep giving the same name for reading,
    // writing and moving aside to meet the same file.
    std::filesystem::path SavePath() { return Engine::Current().DataDirectory() / GetSaveName(); }

    Save Serialize() {
        Save save;
        save.Version = GetVersion();
        save.Currencies = currencies;
        // Only the record is saved, not the map key, so its ID must match the key. The map's order
        // sorts the output by id.
        for (const auto& [id, unlock] : unlocks) save.Unlocks.push_back(unlock);
        for (const auto& [type, id] : equiped) save.Equiped.push_back({type, id});
        return save;
    }

    // Throws std::runtime_error when an item id or slot type occurs twice.
    void Deserialize(const Save& save) {
        // Both maps are built aside and moved in only after the checks have passed, so a throw
        // leaves the current state as it was.
        std::map<std::string, Unlock> readUnlocks;
        for (const Unlock& unlock : save.Unlocks)
            if (!readUnlocks.emplace(unlock.ID, unlock).second)
                throw std::runtime_error(fmt::format("item \"{}\" is listed twice", unlock.ID));
        std::map<std::string, std::string> readEquiped;
        for (const auto& slot : save.Equiped)
            if (!readEquiped.emplace(slot.Type, slot.ID).second)
                throw std::runtime_error(fmt::format("slot \"{}\" is listed twice", slot.Type));
        unlocks = std::move(readUnlocks);
        equiped = std::move(readEquiped);
        // A longer list is kept whole, and its extra amounts go back out with the next write.
        currencies = save.Currencies;
        // A file from before a currency was added holds fewer amounts; those start at 0.
        if (currencies.size() < Base::CurrencyCount()) currencies.resize(Base::CurrencyCount(), 0.0);
    }

protected:
    // Singleton calls this only for the registered instance, so a removed copy does not touch the
    // file.
    void OnAwake() override { Load(); }

    // The file's content, or nullopt when there is no file, when it is too large to be one
    // of ours (then it is moved aside like any damaged file) or when it cannot be opened
    // (then it stays as it is and nothing of this run is written over it).
    std::optional<std::string> ReadSaveFile() {
        try {
            return ReadFileText(SavePath());
        } catch (const FileTooLarge& e) {
            PutAside(e.what());
        } catch (const FileUnreadable& e) {
            keptOff = true;
            this->Error(
                fmt::format("save file \"{}\" cannot be opened ({}); it is left as it is and this run saves nothing",
                            SavePath().string(), e.code().message()));
        }
        return std::nullopt;
    }
    void WriteSaveFile(std::string_view contents) {
        if (!keptOff) AtomicReplace(SavePath(), contents);
    }

    // Takes the save in; a save that does not decode, or does not hold together, is moved
    // aside for a developer to look at and false is answered.
    bool TakeIn(const std::optional<Save>& save) {
        if (save) {
            try {
                Deserialize(*save);
                return true;
            } catch (const std::exception& e) {
                // Reached for a duplicate id or slot type; Deserialize has changed nothing by
                // then.
                return PutAside(e.what());
            }
        }
        return PutAside("its content is not a save");
    }

private:
    bool PutAside(const std::string& reason) {
        // The move has to come before the caller's Clear, which writes a fresh save to this same
        // path.
        const std::filesystem::path aside = MoveAside(SavePath());
        this->Error(fmt::format("save file \"{}\" cannot be read ({}); moved it to \"{}\" and starting afresh",
                                SavePath().string(), reason, aside.string()));
        return false;
    }

    // Relies on the enum running from 0 without gaps; the values are positions in the saved list,
    // so reordering the enum would reassign saved amounts.
    static size_t Index(Currency currency) { return static_cast<size_t>(currency); }

    Unlock& Held(const std::string& id) {
        auto [it, added] = unlocks.try_emplace(id);
        // A new record starts without its ID. Left unset, two such records would be saved under
        // the same ID and refused as duplicates on the next load.
        if (added) it->second.ID = id;
        return it->second;
    }

    void WriteUnless(bool noWrite) {
        if (!noWrite) Write();
    }

    bool keptOff = false;

    // Full length from construction, so that at() works before a save is taken in.
    std::vector<double> currencies = std::vector<double>(Base::CurrencyCount(), 0.0);
    std::map<std::string, Unlock> unlocks;
    std::map<std::string, std::string> equiped;
};

} // namespace hog
