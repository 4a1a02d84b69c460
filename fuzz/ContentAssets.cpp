// Kind and other data asset files, and the header of every picture format, read from
// content as the game reads them.
#include "FuzzWorld.h"
#include "game/search/HiddenObjectId.h"
#include "platform/render/ImageSize.h"
#include "platform/scene/AssetDatabase.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static hog::fuzz::FuzzWorld world;
    static hog::Engine& engine = world.FreshEngine();
    (void)engine;
    world.WriteContent("kinds/Fuzz.json", hog::fuzz::Text(data, size));
    try {
        hog::AssetDatabase database(world.ContentDirectory());
        database.Load<hog::HiddenObjectId>("kinds/Fuzz.json");
    } catch (const std::exception&) {
    }
    world.WriteContent("scenes/Fuzz.png", hog::fuzz::Text(data, size));
    world.WriteContent("scenes/Fuzz.svg", hog::fuzz::Text(data, size));
    for (auto [file, format] :
         {std::pair{"scenes/Fuzz.png", hog::ImageFormat::Png}, std::pair{"scenes/Fuzz.svg", hog::ImageFormat::Svg}}) {
        try {
            hog::ReadImageSize(world.ContentDirectory() / file, format);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
