#pragma once

#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/shell/App.h"
#include "platform/app/Application.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "testing/TempDirectory.h"
#include "testing/game/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hog::test {

// An engine on the shipped content and project context over a 1280 x 720 screen, with
// its data in `data`; nothing is loaded yet.
inline std::unique_ptr<Engine> ShippedGameEngine(const TempDirectory& data) {
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = HOG_CONTENT_DIR;
    auto engine = std::make_unique<Engine>(std::move(options));
    SceneLoader::Current().StartProjectContext("prefabs/ProjectContext.json");
    Screen::Set(1280, 720, 96);
    return engine;
}

// The game as it ships: the real content, booted from its bootstrap scene into its first
// level, with the first-play overlay already seen so taps reach the scene.
class ShippedGame : public LevelFixture {
protected:
    void Launch(int width = 1280, int height = 720, RuntimePlatform platform = RuntimePlatform::Headless) {
        engine.reset();
        engine = ShippedGameEngine(data);
        Application::SetPlatform(platform);
        Screen::Set(width, height, 96);
        InstallRecorders();
        StoredSettings::SetInt("TUTORIAL", 1);
        SceneLoader::Current().LoadSceneNow("scenes/Bootstrap.json");
        ASSERT_GT(StepUntil([&] { return !TheApp().IsLoading(); }), 0);
        Watch();
    }
    void Leave() {
        engine->Quit();
        engine.reset();
    }

    App& TheApp() { return *engine->FindObjectOfType<App>(); }

    // The instances of the level's kinds, kind by kind in the list's order.
    std::vector<std::vector<HiddenObject*>> Kinds() {
        std::vector<std::vector<HiddenObject*>> kinds;
        for (auto& [kind, instances] : *Search().SearchObjects()) kinds.push_back(instances);
        return kinds;
    }
    // The first kind with at least two instances.
    std::vector<HiddenObject*> PairedKind() {
        for (auto& instances : Kinds())
            if (instances.size() >= 2) return instances;
        ADD_FAILURE() << "the level has no kind with two instances";
        return {};
    }

    Vector2 ScreenOf(Vector3 world) {
        Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Brings the object to the middle of the view and taps it.
    void TapObject(HiddenObject& object) {
        Level().MessageBus().Publish(GameMessages::CameraTeleportRequest{object.GetTransform().Position()});
        Step(2);
        Vector2 at = ScreenOf(object.GetTransform().Position());
        Tap(at.x, at.y);
    }
    // A screen point in the middle part of the view where a tap hits no collider and no UI.
    Vector2 EmptySpot() {
        for (float y = 250; y < 500; y += 17)
            for (float x = 200; x < 1000; x += 23) {
                Vector3 world = Camera::Main()->ScreenToWorldPoint({x, y, 0});
                if (!Physics2D::OverlapPoint({world.x, world.y})) return {x, y};
            }
        ADD_FAILURE() << "no empty spot in view";
        return {};
    }
    void PressKey(const std::string& key) {
        InputFrame frame;
        frame.KeysDown.push_back(key);
        engine->QueueInput(frame);
        Step();
    }
    template <class T = RectTransform>
    T& Component(const std::string& path) {
        for (Scene* scene : engine->LoadedScenes())
            if (GameObject* object = scene->FindByPath(path))
                if (T* found = object->GetComponent<T>()) return *found;
        throw std::runtime_error("no " + path);
    }
    GameObject& ObjectAt(const std::string& path) { return Component<Transform>(path).GetGameObject(); }
    // Taps the middle of a UI element.
    void TapUi(const std::string& path) {
        Vector3 corners[4];
        Component(path).GetWorldCorners(corners);
        Tap((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }

    // The effect clips asked for so far, in order.
    static std::vector<std::string> Effects() {
        std::vector<std::string> clips;
        for (const SoundRequest& r : Audio::Requests())
            if (r.Channel == SoundChannel::Effect) clips.push_back(r.Clip);
        return clips;
    }
};

} // namespace hog::test
