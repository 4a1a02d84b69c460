/*
 * Runs the level editor in the game's window: it turns keys and pointer into edits and draws the
 * handles and the panel. Where the editor looks belongs to the session, and a step in the engine's
 * draw phase writes it to the main camera each frame unless the level is being played. In the
 * window pass the pointer comes first, then the measuring, then the drawing, so what is shown
 * already includes this frame's drag. A drag changes the object directly, between the editor's
 * BeginDrag and EndDrag.
 */
#include "tools/editor/EditorSession.h"

#include "app/ControlInterface.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tools/editor/EditorCommands.h"

#include <SDL.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hog {
namespace {

// Handles are this many window units across, and a press this close to one takes it.
constexpr float HandleRadius = 7;
// How far above the picture's top edge the ring stands, in window units. The press test and the
// drawing both use it, so the ring is taken where it is seen.
constexpr float RotateReach = 28;

// Screen points count framebuffer pixels from the bottom, window points count window units from
// the top. At a scale of 2 and a height of 1440, screen point (200, 1240) becomes (100, 100).
ImVec2 ToWindow(Vector3 screen) {
    ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    return {screen.x / scale.x, (static_cast<float>(Screen::Height()) - screen.y) / scale.y};
}

// The inverse of ToWindow: (100, 100) becomes (200, 1240) again under the same scale and height.
Vector3 FromWindow(ImVec2 at) {
    ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    return {at.x * scale.x, static_cast<float>(Screen::Height()) - at.y * scale.y, 0};
}

float Distance(ImVec2 a, ImVec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the object changes the picture: its sprite, or its transform's point without one.
Bounds PictureBounds(const GameObject& object) {
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) return renderer->WorldBounds();
    return Bounds::FromMinMax(object.GetTransform().Position(), object.GetTransform().Position());
}

std::string Help() {
    return fmt::format(
        "click: select | drag: move | ring: rotate | corner: scale | {}: edit the collider | right-drag: pan | "
        "wheel: zoom | Ctrl+Z / Ctrl+Y: undo / redo | Ctrl+S: save | {}: play | {}: back to the editor",
        EditorSession::ColliderKey, EditorSession::PlayKey, EditorSession::BackKey);
}

} // namespace

// The checks have to be built before the editor, because their constructor opens the bootstrap
// scene and the level must load after that. Members are built in the order the class declares
// them, whatever this list says, so the class has to keep that order too.
EditorSession::EditorSession(Engine& engine_, const std::string& scene)
    : engine(engine_),
      checks(engine_),
      editor(engine_, scene) {
    // What every level keeps over it (the curtain, the cards) would hide the level: the
    // editor shows and measures the level alone.
    for (auto& root : engine.KeptScene().Roots()) root->SetActive(false);
    // The level's own camera gives the first view, so the editor opens on what the player would
    // see.
    if (Camera* camera = Camera::Main()) {
        viewCentre = camera->GetTransform().Position();
        viewSize = camera->OrthographicSize();
    }
    // Before the host's drawing step, so every drawn frame shows the editor's view.
    viewStep = engine.AddFrameStep(FramePhase::Draw, [this] { ApplyView(); });
}

// The step holds a pointer to this session, so it has to be gone before the session is.
EditorSession::~EditorSession() { engine.RemoveFrameStep(viewStep); }

std::unique_ptr<EditorMode> EditorSession::Make(Engine& engine, const std::string& scene) {
    return std::make_unique<EditorSession>(engine, scene);
}

// The handler keeps a pointer to this session and must not be called once the session has ended.
void EditorSession::AddCommands(ControlInterface& control) {
    control.AddCommand("edit", [this](const nlohmann::json& command) {
        // Where the editor looks is the session's, not the scene's: a script frames the
        // picture as a designer pans and zooms.
        if (command.value("op", "") == "view") {
            auto centre = command.find("centre");
            auto size = command.find("size");
            // Everything is checked before either value is written, so a refused command leaves
            // the view as it was.
            bool fits = centre != command.end() && centre->is_array() && centre->size() == 2 &&
                        (*centre)[0].is_number() && (*centre)[1].is_number() && size != command.end() &&
                        size->is_number() && size->get<float>() > 0;
            if (!fits) throw std::invalid_argument("edit view: needs \"centre\": [x, y] and a \"size\" above 0");
            // The depth is kept, since a view command gives only x and y. The camera takes the new
            // values at the next draw step.
            viewCentre = {(*centre)[0].get<float>(), (*centre)[1].get<float>(), viewCentre.z};
            viewSize = size->get<float>();
            // The view is no operation of the editor, so a status command supplies the usual
            // answer.
            return AnswerEditCommand(editor, checks, nlohmann::json{{"op", "status"}});
        }
        return AnswerEditCommand(editor, checks, command);
    });
}

// Keys are handled first, so that the frame in which playing starts already leaves the camera to
// the game.
void EditorSession::ApplyView() {
    HandleKeys();
    if (editor.Playing()) return;
    if (Camera* camera = Camera::Main()) {
        camera->GetTransform().SetPosition(viewCentre);
        camera->SetOrthographicSize(viewSize);
    }
}

// At most one branch runs per frame, so one key press cannot both start and stop playing.
void EditorSession::HandleKeys() {
    if (!editor.Playing() && Input::KeyDown(PlayKey)) {
        // Lets go of the handle, so that HandlePointer does not carry on an old drag after the
        // return to the editor.
        grip = Grip::None;
        editor.Play();
    } else if (editor.Playing() && Input::KeyDown(BackKey)) {
        editor.Stop();
    } else if (!editor.Playing() && Input::KeyDown(ColliderKey)) {
        colliderMode = !colliderMode;
    }
}

void EditorSession::Remeasure() {
    // The last test keeps this method working until the level's figure has caught up, even when
    // the selection's own measure is current. That happens in the first frames, where the figure
    // is put off.
    bool moved = editor.Dragging() || editor.Revision() != measuredRevision || editor.SelectedPath() != measuredPath ||
                 editor.Revision() != figureRevision;
    if (!moved) return;
    try {
        measure = checks.MeasureSelection(editor);
        // The whole level's figure takes a while: the picture is shown first.
        if (!editor.Dragging() && editor.Revision() != figureRevision && ImGui::GetFrameCount() > 2) {
            // After a drag, only what it moved over; after any other edit, the whole level.
            levelFigure = checks.LevelFigure(editor, editor.Revision() == figureRevision + 1 ? dragged : std::nullopt);
            // The dragged region serves only when the figure was one revision behind: with the
            // figure at 7, revision 8 uses the region, while revision 9 measures the whole level.
            // The region is then cleared, so that a later edit from the panel does not reuse it.
            figureRevision = editor.Revision();
            dragged.reset();
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    measuredRevision = editor.Revision();
    measuredPath = editor.SelectedPath();
}

// While playing, only a small notice that takes no input is shown, and the early return keeps
// presses from being taken as edits.
void EditorSession::DrawWindow() {
    if (editor.Playing()) {
        ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
        ImGui::Begin("Playing", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::Text("Playing %s as edited. %s: back to the editor", editor.ScenePath().c_str(), BackKey);
        ImGui::End();
        return;
    }
    HandlePointer();
    Remeasure();
    DrawHandles();
    DrawPanel();
}

// A drag runs over several calls: the press picks a grip and notes the starting transform, each
// held frame works out the object anew from those starting values, and the release ends it.
// Starting from the press and not from the last frame keeps rounding errors from adding up.
void EditorSession::HandlePointer() {
    ImGuiIO& io = ImGui::GetIO();
    Camera* camera = Camera::Main();
    if (!camera) return;
    auto world = [&](ImVec2 at) { return camera->ScreenToWorldPoint(FromWindow(at)).XY(); };
    // The pointer as the game sees it: the window's own events, which a held button does not
    // hold back.
    Vector2 pointer = Input::PointerPosition();
    ImVec2 at = ToWindow({pointer.x, pointer.y, 0});
    // One notch forward multiplies the size by 0.9, so 5 becomes 4.5 and two notches make 4.05.
    // The limits keep the size above zero and the level findable.
    if (!io.WantCaptureMouse && io.MouseWheel != 0)
        viewSize = std::clamp(viewSize * std::pow(0.9f, io.MouseWheel), 0.5f, 50.0f);
    if (!io.WantCaptureMouse && ImGui::IsMouseDragging(ImGuiMouseButton_Right)) {
        ImVec2 delta = io.MouseDelta;
        // The view is twice its size high. At size 5 and 1000 framebuffer pixels, a pixel is 0.01
        // units, and at a scale of 2 a window unit is 0.02.
        float unitsPerPoint = 2 * viewSize / static_cast<float>(Screen::Height()) * io.DisplayFramebufferScale.y;
        // The centre moves against the pointer, so the picture follows it. The sign of y differs
        // because the window counts downwards and the world upwards.
        viewCentre = viewCentre - Vector3{delta.x * unitsPerPoint, -delta.y * unitsPerPoint, 0};
    }
    GameObject* selected = editor.Selected();
    // A press over the panel belongs to the panel and neither selects nor drags.
    if (!io.WantCaptureMouse && Input::PrimaryDown()) {
        grip = Grip::None;
        if (selected) {
            Transform& transform = selected->GetTransform();
            ImVec2 centre = ToWindow(camera->WorldToScreenPoint(transform.Position()));
            auto* renderer = selected->GetComponent<SpriteRenderer>();
            Bounds box = renderer ? renderer->WorldBounds() : Bounds{};
            ImVec2 corner = ToWindow(camera->WorldToScreenPoint(box.Max()));
            // Window y grows downwards, so subtracting puts the ring above the picture.
            ImVec2 ring{centre.x, ToWindow(camera->WorldToScreenPoint(box.Max())).y - RotateReach};
            // Collider points are tried before the ring and the corner, so a point lying under one
            // of those can still be taken. If several points are in reach, the last one wins. Only
            // points of the first path can be taken.
            if (colliderMode)
                if (auto* collider = selected->GetComponent<PolygonCollider2D>();
                    collider && !collider->Paths().empty())
                    for (size_t i = 0; i < collider->Paths()[0].size(); ++i) {
                        Vector2 p = collider->Paths()[0][i];
                        if (Distance(at, ToWindow(camera->WorldToScreenPoint(
                                             transform.TransformPoint({p.x, p.y, 0})))) <= HandleRadius) {
                            grip = Grip::Point;
                            point = i;
                        }
                    }
            if (grip == Grip::None && Distance(at, ring) <= HandleRadius) grip = Grip::Rotate;
            if (grip == Grip::None && renderer && Distance(at, corner) <= HandleRadius) grip = Grip::Scale;
            startPosition = transform.Position();
            startRotation = transform.LocalRotation();
            startScale = transform.LocalScale();
        }
        gripWorld = world(at);
        if (grip == Grip::None) {
            if (colliderMode && selected && io.KeyShift) {
                // Collider points are kept in the object's own space, so the pressed world point
                // is converted first.
                Vector3 local = selected->GetTransform().InverseTransformPoint({gripWorld.x, gripWorld.y, 0});
                auto* collider = selected->GetComponent<PolygonCollider2D>();
                // The new point goes right after the chosen one, at most at the end of the path.
                // In a path of 5 points, a chosen 2 gives index 3 and a chosen 4 gives 5. Without
                // a path it is 0.
                size_t after =
                    collider && !collider->Paths().empty() ? std::min(point + 1, collider->Paths()[0].size()) : 0;
                try {
                    editor.AddPoint(0, after, local.XY());
                    // The new point becomes the chosen one, so repeated Shift+clicks carry the
                    // outline on in the order they are made.
                    point = after;
                } catch (const std::exception& e) {
                    error = e.what();
                }
                // Returns without a grip, so adding a point does not begin a drag.
                return;
            }
            // No handle was hit, so whatever is drawn here is selected and gripped at once: one
            // press both selects and starts to move. A press on nothing clears the selection.
            GameObject* drawn = checks.DrawnAt(editor, gripWorld);
            if (!drawn) editor.ClearSelection();
            if (drawn) {
                editor.Select(editor.EditedScene().PathOf(*drawn));
                grip = Grip::Move;
                // Taken again, because the values noted above belong to the object that was
                // selected before this press.
                startPosition = editor.Selected()->GetTransform().Position();
            }
        }
        if (grip != Grip::None) {
            // Has to come before the first change to the object. The picture's present place is
            // noted along with it, for the region that is worked out on release.
            editor.BeginDrag();
            dragFrom = PictureBounds(*editor.Selected());
        }
        return;
    }
    if (grip != Grip::None && Input::PrimaryHeld() && selected) {
        Transform& transform = selected->GetTransform();
        Vector2 now = world(at);
        Vector3 centre = startPosition;
        switch (grip) {
        case Grip::Move:
            // Adds the pointer's way since the press, so the object does not jump to the pointer.
            // Pressed at x 3 on an object at x 2, with the pointer now at x 4, it goes to x 3.
            transform.SetPosition(startPosition + Vector3{now.x - gripWorld.x, now.y - gripWorld.y, 0});
            break;
        case Grip::Rotate: {
            float from = std::atan2(gripWorld.y - centre.y, gripWorld.x - centre.x);
            float to = std::atan2(now.y - centre.y, now.x - centre.x);
            // Adds the angle swept around the object's centre since the press, turned from radians
            // into degrees. From straight up to straight left is a quarter turn and adds 90.
            transform.SetLocalRotation(startRotation + (to - from) * 180.0f / 3.14159265f);
            break;
        }
        case Grip::Scale: {
            float from = std::hypot(gripWorld.x - centre.x, gripWorld.y - centre.y);
            float to = std::hypot(now.x - centre.x, now.y - centre.y);
            // A pointer exactly on the centre gives no usable ratio, so the scale is left alone
            // then. Pressed 2 units from the centre and dragged to 3, the object becomes 1.5 times
            // as large in x and y.
            if (from > 0 && to > 0)
                transform.SetLocalScale({startScale.x * to / from, startScale.y * to / from, startScale.z});
            break;
        }
        case Grip::Point: {
            auto* collider = selected->GetComponent<PolygonCollider2D>();
            // The point is changed in a copy of the paths, which is then handed back whole through
            // SetPaths.
            auto paths = collider->Paths();
            paths[0][point] = transform.InverseTransformPoint({now.x, now.y, 0}).XY();
            collider->SetPaths(std::move(paths));
            break;
        }
        default: break;
        }
    }
    // The second test also ends the drag when the button is no longer held but no release was
    // reported in this frame.
    if (grip != Grip::None && (Input::PrimaryUp() || !Input::PrimaryHeld())) {
        grip = Grip::None;
        if (GameObject* moved = editor.Selected(); moved && dragFrom) {
            Bounds to = PictureBounds(*moved);
            Vector3 lo = dragFrom->Min(), hi = dragFrom->Max();
            // The region spans the picture's old and new places and all between them: from x 1 to
            // 2 moved to x 4 to 5 gives x 1 to 5. LevelFigure measures again only what meets it.
            dragged = Bounds::FromMinMax({std::min(lo.x, to.Min().x), std::min(lo.y, to.Min().y), lo.z},
                                         {std::max(hi.x, to.Max().x), std::max(hi.y, to.Max().y), hi.z});
        }
        editor.EndDrag();
    }
    // Removes the chosen point, wherever in the level the middle click falls.
    if (colliderMode && selected && !io.WantCaptureMouse && ImGui::IsMouseClicked(ImGuiMouseButton_Middle)) {
        try {
            editor.RemovePoint(0, point);
            // The point before the removed one is chosen next: after removing 3 it is 2, and 0
            // stays 0.
            point = point > 0 ? point - 1 : 0;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
}

void EditorSession::DrawHandles() {
    GameObject* selected = editor.Selected();
    Camera* camera = Camera::Main();
    if (!selected || !camera) return;
    // The background list lies beneath the ImGui windows, so the panel covers the handles and not
    // the other way round.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImU32 accent = IM_COL32(255, 200, 40, 255), outline = IM_COL32(80, 220, 255, 255);
    Transform& transform = selected->GetTransform();
    if (auto* renderer = selected->GetComponent<SpriteRenderer>()) {
        Bounds box = renderer->WorldBounds();
        ImVec2 lo = ToWindow(camera->WorldToScreenPoint(box.Min())),
               hi = ToWindow(camera->WorldToScreenPoint(box.Max()));
        // The lower corner in the world has the larger y in the window, so the two y values change
        // places here.
        draw->AddRect({lo.x, hi.y}, {hi.x, lo.y}, accent, 0, 0, 1.5f);
        ImVec2 centre = ToWindow(camera->WorldToScreenPoint(transform.Position()));
        draw->AddLine({centre.x, hi.y}, {centre.x, hi.y - RotateReach}, accent);
        draw->AddCircleFilled({centre.x, hi.y - RotateReach}, HandleRadius, accent);
        draw->AddRectFilled({hi.x - HandleRadius, hi.y - HandleRadius}, {hi.x + HandleRadius, hi.y + HandleRadius},
                            accent);
        draw->AddCircle(centre, 4, accent);
    }
    if (auto* collider = selected->GetComponent<PolygonCollider2D>())
        for (const auto& path : collider->Paths()) {
            // Converted once per path, for the line and for the squares on its points.
            std::vector<ImVec2> points;
            for (Vector2 p : path)
                points.push_back(ToWindow(camera->WorldToScreenPoint(transform.TransformPoint({p.x, p.y, 0}))));
            draw->AddPolyline(points.data(), static_cast<int>(points.size()), outline, ImDrawFlags_Closed, 1.5f);
            if (colliderMode)
                for (size_t i = 0; i < points.size(); ++i)
                    draw->AddRectFilled({points[i].x - 4, points[i].y - 4}, {points[i].x + 4, points[i].y + 4},
                                        i == point ? accent : outline);
        }
}

void EditorSession::DrawPanel() {
    ImGuiIO& io = ImGui::GetIO();
    // Edits made from the panel go through this wrapper: a success clears the last error, a
    // failure replaces it. An exception passing through would skip the calls that close the ImGui
    // window and its groups.
    auto run = [this](auto&& operation) {
        try {
            operation();
            error.clear();
        } catch (const std::exception& e) {
            error = e.what();
        }
    };
    if (io.KeyCtrl && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Z))) run([&] { editor.Undo(); });
    if (io.KeyCtrl && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Y))) run([&] { editor.Redo(); });
    // While a field of the panel is being typed into, the shortcut does not save.
    if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_S) && !io.WantTextInput) run([&] { editor.Save(); });

    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints({360, 0}, {360, static_cast<float>(Screen::Height()) - 16});
    ImGui::Begin("Level editor", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("%s%s", editor.ScenePath().c_str(), editor.Dirty() ? " (unsaved)" : "");
    ImGui::TextWrapped("%s", Help().c_str());
    if (editor.RecoveryOffered()) {
        ImGui::TextColored({1, 0.8f, 0.2f, 1}, "Unsaved edits of an earlier session were kept.");
        if (ImGui::Button("Restore them")) run([&] { editor.Recover(); });
        ImGui::SameLine();
        if (ImGui::Button("Discard them")) run([&] { editor.DiscardRecovery(); });
    }
    if (ImGui::Button("Save")) run([&] { editor.Save(); });
    ImGui::SameLine();
    ImGui::BeginDisabled(!editor.CanUndo());
    if (ImGui::Button("Undo")) run([&] { editor.Undo(); });
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!editor.CanRedo());
    if (ImGui::Button("Redo")) run([&] { editor.Redo(); });
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Play")) run([&] { editor.Play(); });
    ImGui::Text("Level difficulty (median visible share): %.2f", levelFigure);

    ImGui::Separator();
    std::vector<std::string> kinds = editor.Kinds();
    if (!kinds.empty()) {
        // The chosen kind outlives the frame while the list is fetched anew each time, so the
        // index is brought into range before use. With 3 kinds, a kept 5 becomes 2.
        kind = std::clamp(kind, 0, static_cast<int>(kinds.size()) - 1);
        if (ImGui::BeginCombo("kind", kinds[static_cast<size_t>(kind)].c_str())) {
            for (size_t i = 0; i < kinds.size(); ++i)
                if (ImGui::Selectable(kinds[i].c_str(), static_cast<int>(i) == kind)) kind = static_cast<int>(i);
            ImGui::EndCombo();
        }
        if (ImGui::Button("Place in the middle of the view"))
            run([&] { editor.PlaceKind(kinds[static_cast<size_t>(kind)], viewCentre.XY()); });
    }

    if (GameObject* selected = editor.Selected()) {
        ImGui::Separator();
        ImGui::Text("%s", editor.SelectedPath().c_str());
        Transform& transform = selected->GetTransform();
        Vector3 position = transform.Position();
        float xy[2] = {position.x, position.y};
        // The field reports a change only on Enter, so a half-typed number does not move the
        // object. The depth is passed on unchanged.
        if (ImGui::InputFloat2("position", xy, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
            run([&] { editor.Move({xy[0], xy[1], position.z}); });
        float rotation = transform.LocalRotation();
        if (ImGui::InputFloat("rotation", &rotation, 1, 15, "%.1f", ImGuiInputTextFlags_EnterReturnsTrue))
            run([&] { editor.Rotate(rotation); });
        // One number stands for both axes. It shows the x scale, and entering a value sets x and y
        // alike, so 2.5 entered for an object scaled 2 by 3 makes it 2.5 by 2.5.
        float scale = transform.LocalScale().x;
        if (ImGui::InputFloat("scale", &scale, 0.05f, 0.1f, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
            run([&] { editor.Scale({scale, scale, transform.LocalScale().z}); });
        if (auto* renderer = selected->GetComponent<SpriteRenderer>()) {
            int order = renderer->SortingOrder();
            // Without the Enter flag, each change of the number is applied as an edit straight
            // away.
            if (ImGui::InputInt("sorting order", &order)) run([&] { editor.SetSorting(order); });
        }
        if (selected->GetComponent<PolygonCollider2D>()) {
            ImGui::Checkbox("edit the collider (C)", &colliderMode);
            if (colliderMode)
                ImGui::TextWrapped(
                    "Drag a point to move it; Shift+click adds one after the chosen point; a middle click "
                    "removes the chosen one.");
        }
        // The measure may still belong to an earlier selection, so its figures are shown only when
        // the paths agree.
        if (measure && measure->Path == editor.SelectedPath()) {
            if (measure->Visibility)
                ImGui::Text("visible %.2f, contrast %.2f", measure->Visibility->Visible, measure->Visibility->Contrast);
            if (measure->Hidden) {
                if (measure->Unreachable.empty()) ImGui::Text("reachable at 1280x720 and 2400x1080");
                for (const std::string& line : measure->Unreachable) ImGui::TextWrapped("%s", line.c_str());
            }
        }
        if (measure && measure->Hidden) {
            // Stays 1 if counting the spots fails, and then no rows are listed below.
            size_t spots = 1;
            run([&] { spots = editor.SpotCount(); });
            ImGui::Text("hiding spots: %zu", spots);
            if (ImGui::Button("Add a spot here")) run([&] { editor.AddSpot(); });
            // Spot 0 is where the object stands now and is edited by moving it, so it gets no row.
            // Another spot is edited by swapping it with spot 0 first. With 3 spots there are rows
            // for 1 and 2.
            for (size_t spot = 1; spot < spots; ++spot) {
                // The buttons of all rows carry the same labels, and ImGui tells them apart only
                // by this pushed number.
                ImGui::PushID(static_cast<int>(spot));
                ImGui::Text("spot %zu", spot);
                ImGui::SameLine();
                if (ImGui::SmallButton("edit (swap with spot 0)")) run([&] { editor.SwapSpot(spot); });
                ImGui::SameLine();
                if (ImGui::SmallButton("remove")) run([&] { editor.RemoveSpot(spot); });
                ImGui::PopID();
            }
        }
    }
    if (!error.empty()) ImGui::TextColored({1, 0.4f, 0.4f, 1}, "%s", error.c_str());
    ImGui::End();
}

} // namespace hog
