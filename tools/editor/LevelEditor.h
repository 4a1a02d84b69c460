#pragma once

#include "platform/math/Vector.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hog {

class Engine;
class GameObject;
class Scene;
struct ParsedSceneFile;

// A level scene open for editing. The scene is loaded and drawn, without its UI, but never
// played (the engine's component steps are held); what is saved comes from a copy that is
// never even set up, so it is exactly what the designer placed.
// Every operation is one step of undo; the file on disk changes only on Save, and a
// recovery copy beside it holds every unsaved change, so a closed window or a crash
// loses nothing. Operations on the selection throw std::invalid_argument when nothing
// (or the wrong kind of object) is selected, naming what is missing.
class LevelEditor {
public:
    // Opens SCENE (a content path). Throws SceneFormatError for a scene that does not load.
    LevelEditor(Engine& engine, std::string scenePath);
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    const std::string& ScenePath() const { return scenePath; }
    Scene& EditedScene() const { return *scene; }
    Engine& GetEngine() const { return engine; }

    void Select(const std::string& objectPath);
    void ClearSelection() { selected.clear(); }
    GameObject* Selected() const;
    const std::string& SelectedPath() const { return selected; }

    // World position; rotation in degrees and scale of the object itself.
    void Move(Vector3 position);
    void Rotate(float degrees);
    void Scale(Vector3 scale);
    void SetSorting(int order);
    // The polygon collider's points, in the object's own units as the file keeps them.
    // AddPoint puts the point before `index` (the path's length appends it); a path keeps
    // at least three points.
    void MovePoint(size_t path, size_t index, Vector2 point);
    void AddPoint(size_t path, size_t index, Vector2 point);
    void RemovePoint(size_t path, size_t index);

    // Hiding spots of the selected hidden object; spot 0 is its own placement. AddSpot
    // appends its placement as it is now; SwapSpot makes spot N its own placement and its
    // own placement spot N, so the handles edit any spot (a spot with a cover is not
    // swapped: its cover belongs where it is).
    void AddSpot();
    void RemoveSpot(size_t spot);
    void SwapSpot(size_t spot);
    size_t SpotCount() const;

    // A new hidden object of the kind (a content path under kinds/) at the world point,
    // with a new GUID and a box collider around its picture; it becomes the selection.
    void PlaceKind(const std::string& kindPath, Vector2 position);
    // The kinds a designer can place: content paths under kinds/, sorted.
    std::vector<std::string> Kinds() const;

    // A drag is one step: live changes between Begin and End are undone together.
    void BeginDrag();
    void EndDrag();
    bool Dragging() const { return dragging; }

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }

    // Writes the scene in canonical form by atomic replacement; on failure the file is as
    // it was and the error (std::system_error naming the file) is thrown.
    void Save();
    bool Dirty() const { return current != saved; }
    // The scene as Save would write it now.
    const std::string& Text() const { return current; }

    std::filesystem::path FilePath() const;
    std::filesystem::path RecoveryPath() const;
    // Unsaved edits of an earlier session, found when the editor opened.
    bool RecoveryOffered() const { return recoveryOffered; }
    void Recover();
    void DiscardRecovery();

    // Plays the level as it is now; Stop comes back to the editor with the edits intact.
    void Play();
    void Stop();
    bool Playing() const { return playing; }

    // Bumped by every change to the scene, so a view knows when to measure again.
    uint64_t Revision() const { return revision; }

private:
    void Rebuild(const std::string& text);
    void Build(const ParsedSceneFile& file);
    // The scene as Save writes it.
    std::string Written() const;
    void SyncSelected();
    void Commit(std::string before);
    bool StepHistory(std::vector<std::string>& from, std::vector<std::string>& to);
    void AfterChange();
    void KeepRecovery();
    GameObject& SelectedOrThrow() const;
    nlohmann::ordered_json& DocumentObject(nlohmann::ordered_json& document, const GameObject& object) const;
    nlohmann::ordered_json& SpotsOf(nlohmann::ordered_json& document, const GameObject& object) const;
    void EditDocument(const std::function<void(nlohmann::ordered_json&)>& edit);
    std::vector<std::vector<Vector2>> SelectedPaths(size_t path) const;
    void SetSelectedPaths(std::vector<std::vector<Vector2>> paths);
    void RequireIdle() const;

    Engine& engine;
    std::string scenePath;
    Scene* scene = nullptr;
    // The scene as the file holds it, never set up or drawn.
    std::unique_ptr<Scene> filed;
    std::string selected;
    std::string current;
    std::string saved;
    std::string dragStart;
    std::vector<std::string> undo;
    std::vector<std::string> redo;
    bool dragging = false;
    bool recoveryOffered = false;
    bool playing = false;
    uint64_t revision = 0;
};

} // namespace hog
