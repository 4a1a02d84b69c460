/*
 * Implements the save manager's operations directly on the stored settings, holding no copy of its
 * own: each getter reads the store and each setter writes it. Setters then commit through
 * SaveUnless, so a caller can pass noWrite for a run of changes and finish with one ForceSave.
 * Items and slots need no registration, as a key that was never written reads as its default.
 */
#pragma once

#include "kit/services/SaveManager.h"
#include "platform/settings/StoredSettings.h"

#include <cmath>
#include <string>

namespace hog {

// A save manager keeping each value in the stored settings under its own key: a
// currency under its name (whole units), "Progression_" + item, "Purchased_" + item
// (1 or 0) and "Equiped_" + slot type. The concrete manager supplies AddCurrency.
template <class Currency>
class SettingsSaveManager : public SaveManager<Currency> {
    using Base = SaveManager<Currency>;

public:
    // These prefixes are both the stored key names and what Clear recognises its keys by. Changing
    // one cuts players off from values already saved under the old one, and Clear would no longer
    // erase those.
    static constexpr const char* PROGRESSION_PREFIX = "Progression_";
    static constexpr const char* PURCHASED_PREFIX = "Purchased_";
    static constexpr const char* EQUIPED_PREFIX = "Equiped_";

    // Erases this manager's keys only: the game keeps its level, hints and consent in the
    // same store.
    void Clear() override {
        // Currency keys carry no prefix, so they are found by walking the enum; the prefixed keys
        // depend on item and slot names unknown here, so they are found by searching the store.
        for (size_t i = 0; i < Base::CurrencyCount(); ++i)
            StoredSettings::DeleteKey(Base::CurrencyName(static_cast<Currency>(i)));
        for (const std::string& key : StoredSettings::Keys())
            if (key.starts_with(PROGRESSION_PREFIX) || key.starts_with(PURCHASED_PREFIX) ||
                key.starts_with(EQUIPED_PREFIX))
                StoredSettings::DeleteKey(key);
        StoredSettings::Save();
    }

    double GetCurrency(Currency currency) override { return StoredSettings::GetInt(Base::CurrencyName(currency), 0); }
    bool HasEnoughCurrency(Currency currency, double amount) override { return amount <= GetCurrency(currency); }
    bool SpendCurrency(Currency currency, double amount, bool noWrite = false) override {
        const double held = GetCurrency(currency);
        if (amount > held) return false;
        // The store holds whole units, so the remainder is cut toward zero: spending 2.5 of 10
        // leaves 7.5, stored as 7. Spending exactly what is held leaves 0. A refused spend has
        // returned before this point, with nothing written or committed.
        StoredSettings::SetInt(Base::CurrencyName(currency), static_cast<int>(std::trunc(held - amount)));
        SaveUnless(noWrite);
        return true;
    }

    // The bound is inclusive, and an item without stored progression counts as 0, so a requirement
    // of 0 is met from the start.
    bool IsUnlocked(const std::string& id, float progression) override { return progression <= GetProgression(id); }
    void SetProgression(const std::string& id, float progression, bool noWrite = false) override {
        StoredSettings::SetFloat(PROGRESSION_PREFIX + id, progression);
        SaveUnless(noWrite);
    }
    void AddProgression(const std::string& id, float progression, bool noWrite = false) override {
        // Adds to the stored figure, starting from 0 for a new item; the sum is not clamped to any
        // maximum.
        StoredSettings::SetFloat(PROGRESSION_PREFIX + id, GetProgression(id) + progression);
        SaveUnless(noWrite);
    }
    float GetProgression(const std::string& id) override {
        return StoredSettings::GetFloat(PROGRESSION_PREFIX + id, 0);
    }

    bool IsPurchased(const std::string& id) override { return StoredSettings::GetInt(PURCHASED_PREFIX + id, 0) == 1; }
    void Purchase(const std::string& id, bool noWrite = false) override {
        StoredSettings::SetInt(PURCHASED_PREFIX + id, 1);
        SaveUnless(noWrite);
    }
    void ClearPurchase(const std::string& id, bool noWrite = false) override {
        // Writes 0 and keeps the key; IsPurchased accepts only 1, so this reads the same as an
        // item never bought.
        StoredSettings::SetInt(PURCHASED_PREFIX + id, 0);
        SaveUnless(noWrite);
    }

    std::string GetEquiped(const std::string& type) override {
        return StoredSettings::GetString(EQUIPED_PREFIX + type, "");
    }
    void Equip(const std::string& type, const std::string& id, bool noWrite = false) override {
        // One key per slot type, so equipping an item replaces the one before it.
        StoredSettings::SetString(EQUIPED_PREFIX + type, id);
        SaveUnless(noWrite);
    }

    void ForceSave() override { StoredSettings::Save(); }

protected:
    static void SaveUnless(bool noWrite) {
        if (!noWrite) StoredSettings::Save();
    }
};

} // namespace hog
