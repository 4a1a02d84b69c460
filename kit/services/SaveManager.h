#pragma once

#include "kit/services/Singleton.h"

#include <string>

namespace hog {

template <class E>
struct EnumNames;

// A game's meta-progression: amounts of its currencies, unlockable items with a
// progression figure and an owned flag, and the item equipped in each slot type. A game
// derives one concrete manager from a variant and reaches it through Instance. Currency
// is an enum whose values run from 0 without gaps and whose names EnumNames gives; every
// changing operation persists at once unless noWrite is set.
template <class Currency>
class SaveManager : public Singleton<SaveManager<Currency>> {
public:
    virtual void Clear() = 0;
    virtual double GetCurrency(Currency currency) = 0;
    virtual bool HasEnoughCurrency(Currency currency, double amount) = 0;
    // A negative amount subtracts.
    virtual void AddCurrency(Currency currency, double amount, bool noWrite = false) = 0;
    // Refuses (false, no change) when the amount is more than is held.
    virtual bool SpendCurrency(Currency currency, double amount, bool noWrite = false) = 0;
    virtual bool IsUnlocked(const std::string& id, float progression) = 0;
    virtual void SetProgression(const std::string& id, float progression, bool noWrite = false) = 0;
    virtual void AddProgression(const std::string& id, float progression, bool noWrite = false) = 0;
    virtual float GetProgression(const std::string& id) = 0;
    virtual bool IsPurchased(const std::string& id) = 0;
    virtual void Purchase(const std::string& id, bool noWrite = false) = 0;
    virtual void ClearPurchase(const std::string& id, bool noWrite = false) = 0;
    // The empty text when the slot holds nothing.
    virtual std::string GetEquiped(const std::string& type) = 0;
    virtual void Equip(const std::string& type, const std::string& id, bool noWrite = false) = 0;
    virtual void ForceSave() = 0;
    // What the concrete manager does with data written by another version of it.
    virtual void OnVersionChanged() = 0;

    bool IsEquiped(const std::string& type, const std::string& id) { return GetEquiped(type) == id; }

    void VisitFields(FieldVisitor& visitor) override { Singleton<SaveManager<Currency>>::VisitFields(visitor); }

protected:
    static constexpr size_t CurrencyCount() { return EnumNames<Currency>::Names.size(); }
    static std::string CurrencyName(Currency currency) {
        return std::string(EnumNames<Currency>::Names[static_cast<size_t>(currency)]);
    }
};

} // namespace hog
