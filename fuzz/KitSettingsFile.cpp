// The kit settings file (`--config`): loaded as a start of the game loads it, applied to a
// component with a field of every kind, and the simulated ad network's section read.
#include "FuzzWorld.h"
#include "platform/core/Scene.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/sdk/local/SimulatedAdNetworkSettings.h"
#include "platform/settings/KitSettings.h"

#include <array>
#include <vector>

namespace hog {

enum class FuzzChoice { First, Second };
// Has to stand before VisitFields below, whose use of the enum would otherwise instantiate the
// general template first. The names are in enumerator order.
template <>
struct EnumNames<FuzzChoice> {
    static constexpr std::array<std::string_view, 2> Names{"First", "Second"};
};

// Holds one member for each kind of field tried; VisitFields ties each to its key in the settings.
class KitSettingsProbe : public Component {
    HOG_COMPONENT(KitSettingsProbe)
public:
    void VisitFields(FieldVisitor& visitor) override {
        visitor.Field("flag", flag);
        visitor.Field("count", count);
        visitor.Field("seconds", seconds);
        visitor.Field("address", address);
        visitor.SecretField("token", token);
        visitor.Field("maybe", maybe);
        visitor.Field("offset", offset);
        visitor.Field("position", position);
        visitor.Field("tint", tint);
        visitor.Field("curve", curve);
        visitor.Field("choice", choice);
        visitor.Field("names", names);
        // The inner "count" has its own member, so it cannot overwrite the outer field of the same
        // key.
        visitor.StructField("inner", [&](FieldVisitor& inner) { inner.Field("count", innerCount); });
    }
    bool flag = false;
    int count = 0;
    float seconds = 0;
    std::string address;
    std::string token;
    std::optional<std::string> maybe;
    Vector2 offset;
    Vector3 position;
    Color tint;
    AnimationCurve curve;
    FuzzChoice choice = FuzzChoice::First;
    std::vector<std::string> names;
    int innerCount = 0;
};

} // namespace hog

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = hog::fuzz::WriteDataFile("kit.json", hog::fuzz::Text(data, size));
    // WriteDataFile above starts the shared engine on the first input, so this must come after it.
    hog::Engine& engine = hog::Engine::Current();
    // Made once and kept for later inputs, which works because the shared engine is not restarted
    // between them.
    static hog::Scene& scene = engine.NewScene("Probe");
    // Returns before the object exists, so a refused file leaves nothing to destroy.
    if (!hog::KitSettings::Load(file)) return 0;
    hog::GameObject& object = scene.CreateObject("Probe");
    hog::KitSettings::ApplyTo(object.AddComponent<hog::KitSettingsProbe>());
    hog::SimulatedAdNetworkSettings::FromJson(hog::KitSettings::Section("SimulatedAdNetwork"));
    // The scene outlives this input, so without this a probe would pile up for each file that
    // loads.
    engine.DestroyImmediate(object);
    return 0;
}
