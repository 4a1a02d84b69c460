#pragma once

#include "kit/services/Singleton.h"
#include "platform/scene/SceneAction.h"

#include <string>
#include <vector>

namespace hog {

// Turns remote configuration into switches: once it is ready, each test reads its key,
// and every variation whose text occurs in the value runs its On actions, every other its
// Off actions. The kit's own test "ads" can switch the adverts and the overlay off.
class ZephtideABTestManager : public Singleton<ZephtideABTestManager> {
    HOG_COMPONENT(ZephtideABTestManager)
public:
    struct Variation {
        Variation() = default;
        explicit Variation(std::string value) : Value(std::move(value)) {}

        std::string Value;
        ActionList On;
        ActionList Off;

        void VisitFields(FieldVisitor& visitor);
    };

    struct Test {
        std::string Key;
        std::vector<Variation> Variations;

        void VisitFields(FieldVisitor& visitor);
    };

    static constexpr const char* BuiltInKey = "ads";

    // The scene's tests, then the built-in one.
    std::vector<Test> Tests;

    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

protected:
    void OnAwake() override;

private:
    void OnReady();

    int readyHandler = 0;
    bool evaluated = false;
};

} // namespace hog
