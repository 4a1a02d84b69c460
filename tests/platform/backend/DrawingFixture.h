#pragma once

#include "testing/RectElement.h"

#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "testing/EngineFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace hog {

inline std::ostream& operator<<(std::ostream& out, const OffscreenRenderer::Pixel& p) {
    return out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace test {

using Pixel = OffscreenRenderer::Pixel;
inline constexpr Color Red{1, 0, 0}, Blue{0, 0, 1}, Green{0, 1, 0}, White{1, 1, 1};
inline constexpr Color Background{0.2f, 0.4f, 0.6f};
inline constexpr Pixel Black{0, 0, 0, 255};

// A 200 x 100 screen drawn off-screen, with one activated scene and a main camera at the
// origin that sees 10 units from bottom to top: 10 pixels per unit, the world's origin at
// screen pixel (100, 50).
class DrawingFixture : public EngineFixture {
protected:
    static constexpr int ScreenWidth = 200;
    static constexpr int ScreenHeight = 100;

    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Set(ScreenWidth, ScreenHeight, 96);
        scene = &engine->NewScene("Drawing");
        engine->ActivateScene(*scene);
        GameObject& eye = scene->CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Background);
        offscreen = std::make_unique<OffscreenRenderer>(*engine);
    }
    void TearDown() override {
        offscreen.reset();
        EngineFixture::TearDown();
    }

    static Pixel Opaque(Color c) {
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
        return {byte(c.r), byte(c.g), byte(c.b), 255};
    }

    // An 8 x 8 PNG in the content directory, its columns split evenly among the colours
    // from left to right, that is 2 units wide and high as a sprite.
    void WriteImage(const std::string& path, std::vector<Color> columns) {
        constexpr int Size = 8;
        std::filesystem::path file = content.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        int width = Size / static_cast<int>(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            SDL_Rect band{static_cast<int>(i) * width, 0, width, Size};
            Pixel p = Opaque(columns[i]);
            SDL_FillRect(surface, &band, SDL_MapRGBA(surface->format, p.r, p.g, p.b, p.a));
        }
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        content.Write(path + ".sprite.json", R"({"pixelsPerUnit": 4})");
    }
    std::shared_ptr<Sprite> Picture(const std::string& path, std::vector<Color> columns) {
        WriteImage(path, std::move(columns));
        return AssetDatabase::Current().Load<Sprite>(path);
    }

    SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 position = {},
                              GameObject* parent = nullptr) {
        GameObject& object = scene->CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    Canvas& MakeCanvas(int sortingOrder = 0) {
        Canvas& made = scene->CreateObject("Canvas", nullptr, TransformKind::Rect).AddComponent<Canvas>();
        made.SetSortingOrder(sortingOrder);
        return made;
    }
    // A rect object whose lower left corner is `area`'s x, y from its parent's lower left.
    GameObject& Element(const char* name, GameObject& parent, Rect area) {
        return test::MakeRectElement(*scene, name, parent, area);
    }
    Image& PlainImage(const char* name, GameObject& parent, Rect area, Color color) {
        Image& image = Element(name, parent, area).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    Pixel At(float x, float y) {
        offscreen->Draw();
        return offscreen->PixelAt(static_cast<int>(x), static_cast<int>(y));
    }

    // Whether each channel is within one step of the colour's, as blending rounds.
    static bool Near(Pixel actual, Color expected) {
        Pixel e = Opaque(expected);
        return std::abs(actual.r - e.r) <= 1 && std::abs(actual.g - e.g) <= 1 && std::abs(actual.b - e.b) <= 1;
    }

    Scene* scene = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<OffscreenRenderer> offscreen;
};

} // namespace test
} // namespace hog
