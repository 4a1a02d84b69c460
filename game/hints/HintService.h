#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <optional>
#include <string>
#include <string_view>

namespace hog {

class EyeHint;
class HandHint;
class HintButton;
class MapHint;

// Owns a search level's three hints and their buttons, and keeps the hints' counts in
// the stored settings, where they last across levels and runs. Its static operations
// serve levels without hints of their own too.
class HintService : public Component {
    HOG_COMPONENT(HintService)
public:
    static constexpr std::string_view HINTS_KEY = "HINTS";

    // The stored record of the counts: {"HandCount":2,"MapCount":0,"EyeCount":5}.
    struct HintServiceData {
        int HandCount = 0;
        int MapCount = 0;
        int EyeCount = 0;

        // The stored record; empty when the key is absent or its value is not a JSON
        // object. A missing count reads as 0, and so does one that is not a 32-bit
        // integer. Damage is logged once per damaged value.
        static std::optional<HintServiceData> Read();
        // Writes the record and commits the stored settings to disk; throws
        // std::runtime_error when the commit fails (the value stays pending).
        void Write() const;

        std::string ToJson() const;
        bool operator==(const HintServiceData&) const = default;
    };

    // Run-scoped notifications shared by every instance.
    struct Statics {
        // The stored counts were rewritten; live counts must be reloaded.
        Event<> OnSavedCountModified;
        // The live counts changed; they must be stored.
        Event<> OnSaveForced;
        // The damaged stored text last reported, so that it is reported only once.
        std::optional<std::string> reportedDamagedValue;
    };
    static Event<>& OnSavedCountModified();
    static Event<>& OnSaveForced();

    // Asks the live level to store its counts; nothing without one.
    static void ForceSave();
    // Adds the amount to all three stored counts and lets a live level reload them.
    static void IncreaseAllBonusesCount(int amount);

    void SaveData();
    void LoadData();

    void OnStart() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<MapHint> mapHint;
    Handle<HandHint> handHint;
    Handle<EyeHint> eyeHint;
    Handle<HintButton> mapButton;
    Handle<HintButton> handButton;
    Handle<HintButton> eyeButton;
    int savedCountModifiedId = 0;
    int saveForcedId = 0;
};

} // namespace hog
