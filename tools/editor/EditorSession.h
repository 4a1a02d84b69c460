#pragma once

#include "app/EditorMode.h"
#include "platform/math/Vector.h"
#include "tools/editor/EditorChecks.h"
#include "tools/editor/LevelEditor.h"

#include <optional>
#include <string>

namespace hog {

// hog --edit SCENE: the editor, its checks, its view of the level and, in the desktop
// window, its panel and the handles on the picture.
class EditorSession : public EditorMode {
public:
    EditorSession(Engine& engine, const std::string& scene);
    ~EditorSession() override;

    void AddCommands(ControlInterface& control) override;
    void DrawWindow() override;

    static std::unique_ptr<EditorMode> Make(Engine& engine, const std::string& scene);

    // The keys of play from here, as the help line names them.
    static constexpr const char* PlayKey = "F5";
    static constexpr const char* BackKey = "F6";
    static constexpr const char* ColliderKey = "C";

private:
    enum class Grip { None, Move, Rotate, Scale, Point, Pan };
    void ApplyView();
    void HandleKeys();
    void HandlePointer();
    void DrawHandles();
    void DrawPanel();
    void Remeasure();

    Engine& engine;
    EditorChecks checks;
    LevelEditor editor;
    int viewStep = 0;
    // The editor's own view of the level: where the camera looks and how wide.
    Vector3 viewCentre;
    float viewSize = 5;

    Grip grip = Grip::None;
    Vector2 gripWorld;
    Vector3 startPosition, startScale;
    float startRotation = 0;
    size_t point = 0;
    bool colliderMode = false;
    int kind = 0;
    std::string error;

    uint64_t measuredRevision = ~uint64_t{0};
    std::string measuredPath;
    std::optional<EditorChecks::Selection> measure;
    float levelFigure = 0;
    // The region the last drag changed, from where the picture was to where it is.
    std::optional<Bounds> dragFrom, dragged;
    uint64_t figureRevision = ~uint64_t{0};
};

} // namespace hog
