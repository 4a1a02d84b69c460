// The settings file beside a picture ("<picture>.sprite.json"), read as a sprite loads.
#include "FuzzWorld.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetDatabase.h"

#include <cmath>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static hog::fuzz::FuzzWorld& world = hog::fuzz::RunningWorld();
    static const bool picture = [] {
        world.WriteContent("scenes/Fuzz.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)");
        return true;
    }();
    (void)picture;
    world.WriteContent("scenes/Fuzz.svg.sprite.json", hog::fuzz::Text(data, size));
    hog::AssetDatabase database(world.ContentDirectory());
    auto sprite = hog::Sprite::LoadAsset(database, "scenes/Fuzz.svg");
    // Whatever the sidecar says, the sprite has a usable size.
    const hog::Bounds bounds = sprite->LocalBounds();
    if (!(sprite->PixelsPerUnit() > 0) || !std::isfinite(bounds.size.x) || !std::isfinite(bounds.size.y))
        __builtin_trap();
    return 0;
}
