/*
 * Edits a level held in two built copies, a live scene that is drawn and played and a filed one
 * from which the text to save is written. Small edits change the selected live object, are copied
 * across by SyncSelected and then committed; structural edits change the parsed JSON, and both
 * copies are built again from it. Commit compares whole scene texts, so undo and redo are stacks
 * of complete documents and current is the text of the present state. Edits are refused while the
 * level plays, and stopping rebuilds both copies from current. Each committed change also
 * refreshes a recovery copy beside the scene file.
 */
#include "tools/editor/LevelEditor.h"

#include "game/level/GameLevel.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/files/AtomicFile.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "tools/design/SceneFiller.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace hog {
namespace {

using nlohmann::ordered_json;

// Where a newly placed object sits among the hidden objects' sorting orders.
constexpr int PlacedSorting = 25;

// Malformed text makes parse throw, unlike ReadSceneFile, whose result carries an Error to check.
// Recover depends on the throw to notice a damaged copy.
ParsedSceneFile Parsed(const std::string& path, const std::string& text) {
    return ParsedSceneFile{path, ordered_json::parse(text), {}};
}

ordered_json Json(Vector3 v) { return ordered_json::array({v.x, v.y, v.z}); }

ordered_json Json(const std::vector<std::vector<Vector2>>& paths) {
    ordered_json all = ordered_json::array();
    for (const auto& path : paths) {
        ordered_json points = ordered_json::array();
        for (Vector2 p : path) points.push_back(ordered_json::array({p.x, p.y}));
        all.push_back(std::move(points));
    }
    return all;
}

// Returns the fields of the first component of this type, or null if the object has none. Missing
// fields are created as an empty object, so the caller can assign through the pointer; that
// changes the document passed in. The pointer holds only while the component stays where it is in
// the document.
ordered_json* ComponentFields(ordered_json& object, std::string_view type) {
    if (!object.contains("components")) return nullptr;
    for (ordered_json& component : object["components"])
        if (component.value("type", "") == type) {
            if (!component.contains("fields")) component["fields"] = ordered_json::object();
            return &component["fields"];
        }
    return nullptr;
}

// The object's placement as a hiding spot records it.
ordered_json Placement(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    ordered_json spot{{"position", Json(transform.LocalPosition())},
                      {"rotation", transform.LocalRotation()},
                      {"scale", Json(transform.LocalScale())}};
    auto* renderer = object.GetComponent<SpriteRenderer>();
    // An object without a renderer or a polygon collider still gets every key, with order 0 and no
    // paths, so a recorded spot has the same shape whatever the object carries.
    spot["sortingOrder"] = renderer ? renderer->SortingOrder() : 0;
    auto* collider = object.GetComponent<PolygonCollider2D>();
    spot["paths"] = Json(collider ? collider->Paths() : std::vector<std::vector<Vector2>>{});
    return spot;
}

// Counts up from 2 until no sibling has the name: with Key and Key2 taken, Key gives Key3. Names
// need to differ among siblings because the editor finds objects again by path.
std::string UniqueName(const ordered_json& siblings, const std::string& base) {
    auto taken = [&](const std::string& name) {
        return std::any_of(siblings.begin(), siblings.end(),
                           [&](const ordered_json& o) { return o.value("name", "") == name; });
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = fmt::format("{}{}", base, n);
    return name;
}

} // namespace

LevelEditor::LevelEditor(Engine& engine_, std::string path) : engine(engine_), scenePath(std::move(path)) {
    // Held before any scene is built, so the live copy does not start stepping under the editor;
    // Play lets go and Stop holds again.
    engine.HoldComponentSteps(true);
    ParsedSceneFile file = ReadSceneFile(engine.ContentDirectory(), scenePath);
    if (!file.Error.empty()) throw SceneFormatError(file.Error);
    Build(file);
    // The baseline is the scene as written back, not the text that was read. Commit compares texts
    // from the same writer, so a file laid out differently by hand does not count as edited.
    current = Written();
    saved = current;
    std::error_code ignored;
    // Looked up before any edit, because the first change of this session writes to the same path.
    // A failed lookup counts as no recovery copy.
    recoveryOffered = std::filesystem::is_regular_file(RecoveryPath(), ignored);
    if (recoveryOffered)
        Log::Warning(fmt::format("editor: {} holds unsaved edits of an earlier session", RecoveryPath().string()));
}

// Nothing is written here: KeepRecovery has already tried to store the text after each change, so
// closing only reports where it is.
LevelEditor::~LevelEditor() {
    if (Dirty()) Log::Info(fmt::format("editor: unsaved edits of {} kept in {}", scenePath, RecoveryPath().string()));
}

std::filesystem::path LevelEditor::FilePath() const { return engine.ContentDirectory() / scenePath; }

std::filesystem::path LevelEditor::RecoveryPath() const {
    std::filesystem::path path = FilePath();
    // Appends to the file name instead of adding a directory level: level.json becomes
    // level.json.recovery in the same folder.
    path += ".recovery";
    return path;
}

// ---------------------------------------------------------------- selection

GameObject* LevelEditor::Selected() const { return selected.empty() ? nullptr : scene->FindByPath(selected); }

// The common gate of the editing methods: it refuses during play first, then when the stored path
// is empty or finds no object. The reference is good until the next Rebuild, which replaces the
// live scene.
GameObject& LevelEditor::SelectedOrThrow() const {
    RequireIdle();
    GameObject* object = Selected();
    if (!object) throw std::invalid_argument("nothing is selected");
    return *object;
}

void LevelEditor::RequireIdle() const {
    if (playing) throw std::invalid_argument("the level is being played; stop first");
}

void LevelEditor::Select(const std::string& objectPath) {
    RequireIdle();
    if (!scene->FindByPath(objectPath))
        throw std::invalid_argument(fmt::format("no object at path \"{}\"", objectPath));
    // The selection is kept as a path, not a pointer, because each rebuild makes new objects and a
    // pointer would dangle.
    selected = objectPath;
}

// ---------------------------------------------------------------- placement

void LevelEditor::Move(Vector3 position) {
    GameObject& object = SelectedOrThrow();
    // The text is copied before the edit because Commit needs the earlier state for the undo
    // stack. The other live edits follow the same order: copy, change the live object, sync,
    // commit.
    std::string before = current;
    object.GetTransform().SetPosition(position);
    SyncSelected();
    Commit(std::move(before));
}

void LevelEditor::Rotate(float degrees) {
    GameObject& object = SelectedOrThrow();
    std::string before = current;
    object.GetTransform().SetLocalRotation(degrees);
    SyncSelected();
    Commit(std::move(before));
}

void LevelEditor::Scale(Vector3 scale) {
    GameObject& object = SelectedOrThrow();
    // Checked before anything is touched, so a refused scale leaves both copies and the history
    // alone. Negative values pass, and z is not checked.
    if (scale.x == 0 || scale.y == 0) throw std::invalid_argument("a scale of 0 makes the object vanish");
    std::string before = current;
    object.GetTransform().SetLocalScale(scale);
    SyncSelected();
    Commit(std::move(before));
}

void LevelEditor::SetSorting(int order) {
    GameObject& object = SelectedOrThrow();
    auto* renderer = object.GetComponent<SpriteRenderer>();
    if (!renderer) throw std::invalid_argument(fmt::format("{} has no picture to sort", selected));
    std::string before = current;
    renderer->SetSortingOrder(order);
    SyncSelected();
    Commit(std::move(before));
}

// ---------------------------------------------------------------- collider

std::vector<std::vector<Vector2>> LevelEditor::SelectedPaths(size_t path) const {
    // Checks the selection, the collider and the path index, then returns a copy of all the paths.
    // The point methods alter that copy and hand it back whole through SetSelectedPaths.
    auto* collider = SelectedOrThrow().GetComponent<PolygonCollider2D>();
    if (!collider) throw std::invalid_argument(fmt::format("{} has no polygon collider", selected));
    if (path >= collider->Paths().size())
        throw std::invalid_argument(
            fmt::format("{} has {} collider paths, no path {}", selected, collider->Paths().size(), path));
    return collider->Paths();
}

// Does not check the selection or the collider itself; callers must have gone through
// SelectedPaths first, or the pointers here may be null.
void LevelEditor::SetSelectedPaths(std::vector<std::vector<Vector2>> paths) {
    std::string before = current;
    Selected()->GetComponent<PolygonCollider2D>()->SetPaths(std::move(paths));
    SyncSelected();
    Commit(std::move(before));
}

void LevelEditor::MovePoint(size_t path, size_t index, Vector2 point) {
    auto paths = SelectedPaths(path);
    if (index >= paths[path].size())
        throw std::invalid_argument(fmt::format("path {} has {} points, no point {}", path, paths[path].size(), index));
    paths[path][index] = point;
    SetSelectedPaths(std::move(paths));
}

void LevelEditor::AddPoint(size_t path, size_t index, Vector2 point) {
    auto paths = SelectedPaths(path);
    // Unlike in MovePoint, an index equal to the size is allowed and appends: a path of 4 points
    // takes 0 to 4, and 5 is refused.
    if (index > paths[path].size())
        throw std::invalid_argument(fmt::format("path {} has {} points; a point goes before 0 to {}", path,
                                                paths[path].size(), paths[path].size()));
    paths[path].insert(paths[path].begin() + static_cast<std::ptrdiff_t>(index), point);
    SetSelectedPaths(std::move(paths));
}

void LevelEditor::RemovePoint(size_t path, size_t index) {
    auto paths = SelectedPaths(path);
    if (index >= paths[path].size())
        throw std::invalid_argument(fmt::format("path {} has {} points, no point {}", path, paths[path].size(), index));
    // Three points are the fewest that enclose an area, so a triangle refuses to lose one.
    if (paths[path].size() <= 3) throw std::invalid_argument("a collider path keeps at least three points");
    paths[path].erase(paths[path].begin() + static_cast<std::ptrdiff_t>(index));
    SetSelectedPaths(std::move(paths));
}

// ---------------------------------------------------------------- the scene as a document

// The object's entry in the document: objects and children are written in scene order.
ordered_json& LevelEditor::DocumentObject(ordered_json& document, const GameObject& object) const {
    // Holds the index at each level from the root down, built by walking up and inserting at the
    // front. The second child of the third root gives {2, 1}, which leads to objects[2], then
    // children[1]. The document must therefore match the live scene's order, and new entries may
    // be added only after the lookup.
    std::vector<size_t> chain;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        const auto& siblings = at->Parent() ? at->Parent()->Children() : scene->Roots();
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == at; });
        chain.insert(chain.begin(), static_cast<size_t>(it - siblings.begin()));
    }
    ordered_json* entry = &document["objects"][chain.front()];
    for (size_t i = 1; i < chain.size(); ++i) entry = &(*entry)["children"][chain[i]];
    return *entry;
}

ordered_json& LevelEditor::SpotsOf(ordered_json& document, const GameObject& object) const {
    if (!object.GetComponent<HiddenObject>())
        throw std::invalid_argument(fmt::format("{} is not a hidden object", selected));
    // The live object is known to have the component, so its entry is expected in the document and
    // the pointer is used without a test. An absent spots array is added, which makes the result
    // ready for push_back.
    ordered_json* fields = ComponentFields(DocumentObject(document, object), "HiddenObject");
    if (!fields->contains("spots")) (*fields)["spots"] = ordered_json::array();
    return (*fields)["spots"];
}

// Edits that change more than one live value are made on the document and the scene is
// built again from it, so the scene holds exactly what the file will.
void LevelEditor::EditDocument(const std::function<void(ordered_json&)>& edit) {
    ordered_json document = ordered_json::parse(current);
    // The edit works on a parsed copy while the old scene still stands, so it may use references
    // to live objects to find their entries. If it throws, neither the scene nor the history has
    // changed. After Rebuild those references must not be used.
    edit(document);
    std::string before = current;
    std::string text = document.dump(2);
    Rebuild(text);
    // Commit takes its text from Written, not from the dump, so history entries share one format.
    // An edit that leaves the written scene the same adds no step.
    Commit(std::move(before));
}

size_t LevelEditor::SpotCount() const {
    GameObject& object = SelectedOrThrow();
    ordered_json document = ordered_json::parse(current);
    // Counts the object's own placement as spot 0 and the stored spots from 1, so two stored spots
    // give 3. SpotsOf may add an empty array, but to a parsed copy that is thrown away.
    return 1 + SpotsOf(document, object).size();
}

void LevelEditor::AddSpot() {
    GameObject& object = SelectedOrThrow();
    // Recorded from the live object where it now stands, so the new spot begins as a duplicate of
    // the current placement; moving the object afterwards makes them differ.
    ordered_json spot = Placement(object);
    EditDocument([&](ordered_json& document) { SpotsOf(document, object).push_back(spot); });
}

void LevelEditor::RemoveSpot(size_t spot) {
    GameObject& object = SelectedOrThrow();
    size_t count = SpotCount();
    if (spot == 0) throw std::invalid_argument("spot 0 is the object's own placement; move the object instead");
    if (spot >= count) throw std::invalid_argument(fmt::format("{} has {} spots, no spot {}", selected, count, spot));
    EditDocument([&](ordered_json& document) {
        ordered_json& spots = SpotsOf(document, object);
        // Spot numbers are one ahead of the array because spot 0 is not stored in it: removing
        // spot 2 erases index 1.
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(spot - 1));
    });
}

void LevelEditor::SwapSpot(size_t spot) {
    GameObject& object = SelectedOrThrow();
    size_t count = SpotCount();
    if (spot == 0 || spot >= count)
        throw std::invalid_argument(fmt::format("{} has spots 1 to {}, no spot {}", selected, count - 1, spot));
    // Taken before the document is edited, since the object's own entry is overwritten before this
    // value is stored in the spot.
    ordered_json own = Placement(object);
    EditDocument([&](ordered_json& document) {
        ordered_json& other = SpotsOf(document, object)[spot - 1];
        // Refused before the first assignment. A null cover counts as none.
        if (other.contains("cover") && !other["cover"].is_null())
            throw std::invalid_argument(fmt::format("spot {} has a cover, which belongs where it is", spot));
        ordered_json& entry = DocumentObject(document, object);
        ordered_json& transform = entry["transform"];
        // Missing keys fall back to the origin, no rotation, unit scale, order 0 and no paths.
        // Order and paths are copied only if the object has the component to hold them.
        transform["position"] = other.value("position", ordered_json::array({0, 0, 0}));
        transform["rotation"] = other.value("rotation", 0);
        transform["scale"] = other.value("scale", ordered_json::array({1, 1, 1}));
        if (ordered_json* sprite = ComponentFields(entry, "SpriteRenderer"))
            (*sprite)["sortingOrder"] = other.value("sortingOrder", 0);
        if (ordered_json* collider = ComponentFields(entry, "PolygonCollider2D"))
            (*collider)["paths"] = other.value("paths", ordered_json::array());
        // Replaces the whole spot after its values have been read. Its number stays the same, so
        // swapping the same spot twice brings the first placement back.
        other = own;
    });
}

// ---------------------------------------------------------------- new objects

std::vector<std::string> LevelEditor::Kinds() const {
    std::vector<std::string> kinds;
    std::error_code ignored;
    // With the error code, a kinds folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(engine.ContentDirectory() / "kinds", ignored))
        if (entry.path().extension() == ".json") kinds.push_back("kinds/" + entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the list the same from one call to the
    // next.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

void LevelEditor::PlaceKind(const std::string& kindPath, Vector2 position) {
    RequireIdle();
    std::vector<std::string> kinds = Kinds();
    // Accepts only a path that Kinds lists, so a mistyped name or a file elsewhere is refused
    // before anything is loaded.
    if (std::find(kinds.begin(), kinds.end(), kindPath) == kinds.end())
        throw std::invalid_argument(fmt::format("no kind \"{}\" under kinds/", kindPath));
    auto kind = AssetDatabase::Current().Load<HiddenObjectId>(kindPath);
    if (!kind || !kind->ObjectSprite) throw std::invalid_argument(fmt::format("kind {} has no picture", kindPath));
    auto levels = scene->FindComponents<GameLevel>(IncludeInactive::Yes);
    if (levels.empty())
        throw std::invalid_argument(fmt::format("{} has no level root to place objects under", scenePath));
    GameObject& root = levels.front()->GetGameObject();
    Bounds box = kind->ObjectSprite->LocalBounds();
    Vector3 lo = box.Min(), hi = box.Max();
    // The collider starts as the picture's bounding box, one path of four corners from the lower
    // left: bounds of -1 to 1 by -2 to 2 give (-1,-2), (1,-2), (1,2), (-1,2).
    ordered_json outline = Json({{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}});
    // The document stores positions relative to the parent, so the given point is converted into
    // the root's space. The z that comes back is dropped and 0 is written.
    Vector3 local = root.GetTransform().InverseTransformPoint({position.x, position.y, 0});
    std::string base = kind->Label.empty() ? std::filesystem::path(kindPath).stem().string() : kind->Label;
    std::erase(base, ' ');
    std::string name;
    // Copied out now, because root belongs to the scene that EditDocument is about to replace.
    const std::string rootPath = scene->PathOf(root);
    EditDocument([&](ordered_json& document) {
        ordered_json& parent = DocumentObject(document, root);
        if (!parent.contains("children")) parent["children"] = ordered_json::array();
        name = UniqueName(parent["children"], base);
        parent["children"].push_back(ordered_json{
            {"name", name},
            {"transform", {{"position", Json(Vector3{local.x, local.y, 0})}}},
            {"components",
             ordered_json::array(
                 {ordered_json{{"type", "SpriteRenderer"},
                               {"fields",
                                {{"sprite", kind->ObjectSprite->ContentPath()}, {"sortingOrder", PlacedSorting}}}},
                  ordered_json{{"type", "PolygonCollider2D"}, {"fields", {{"paths", outline}}}},
                  ordered_json{{"type", "HiddenObject"},
                               {"fields", {{"id", kindPath}, {"guid", SceneFiller::NewGuid()}}}}})}});
    });
    // The scene was built anew: the root is found again by its path.
    selected = rootPath + "/" + name;
}

// ---------------------------------------------------------------- history

void LevelEditor::BeginDrag() {
    RequireIdle();
    dragging = true;
    // Remembers the text from before the drag, so EndDrag can compare the result with that state.
    dragStart = current;
}

void LevelEditor::EndDrag() {
    if (!dragging) return;
    dragging = false;
    // Brings over whatever the drag did to the live object. Commit then measures against
    // dragStart, so a drag that ends in the same state adds no undo step.
    if (Selected()) SyncSelected();
    Commit(std::move(dragStart));
}

// The file's copy is built and never set up, so no step of the game changes it: it is what
// Save writes. The live copy is the one drawn, measured and played; its UI would cover the
// picture being edited, so it is hidden there.
void LevelEditor::Build(const ParsedSceneFile& file) {
    auto built = std::make_unique<Scene>(engine, std::filesystem::path(scenePath).stem().string(), scenePath, -1);
    // The file's copy is loaded into a local first: text that fails to load here throws while the
    // previous filed and live scenes are still in place.
    LoadSceneFile(*built, file);
    filed = std::move(built);
    scene = &SceneLoader::Current().LoadSceneNow(file);
    std::vector<GameObject*> ui;
    for (Canvas* canvas : scene->FindComponents<Canvas>(IncludeInactive::No))
        if (canvas->GetGameObject().ActiveSelf()) ui.push_back(&canvas->GetGameObject());
    // Applied to the live copy alone; hiding the canvases in filed too would save them as
    // inactive.
    for (GameObject* object : ui) object->SetActive(false);
}

std::string LevelEditor::Written() const { return SaveSceneFile(*filed); }

// A live edit of the selected object's placement, copied into the file's copy.
void LevelEditor::SyncSelected() {
    GameObject* live = Selected();
    GameObject* kept = filed->FindByPath(selected);
    // Both copies are searched by the same path, and nothing is copied if either lacks the object.
    // Only placement, sorting order and collider paths cross over, so a live edit of any other
    // value would be lost at the next rebuild; it must be added here or go through EditDocument.
    if (!live || !kept) return;
    const Transform& from = live->GetTransform();
    Transform& to = kept->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    auto* liveRenderer = live->GetComponent<SpriteRenderer>();
    if (auto* renderer = kept->GetComponent<SpriteRenderer>(); renderer && liveRenderer)
        renderer->SetSortingOrder(liveRenderer->SortingOrder());
    auto* liveOutline = live->GetComponent<PolygonCollider2D>();
    if (auto* outline = kept->GetComponent<PolygonCollider2D>(); outline && liveOutline)
        outline->SetPaths(liveOutline->Paths());
}

void LevelEditor::Rebuild(const std::string& text) {
    Build(Parsed(scenePath, text));
    // The selected object may not exist in the new text, for instance after undoing its placement.
    // Clearing the path keeps it from pointing at nothing. current is left to the caller.
    if (!selected.empty() && !scene->FindByPath(selected)) selected.clear();
}

void LevelEditor::Commit(std::string before) {
    std::string after = Written();
    if (after == before) return;
    undo.push_back(std::move(before));
    // The redo states continued from the state just left, so a new edit makes them unreachable.
    redo.clear();
    current = std::move(after);
    AfterChange();
}

void LevelEditor::AfterChange() {
    // Undo and redo raise the number as well, so it never returns to an earlier value when an old
    // text comes back.
    ++revision;
    KeepRecovery();
}

bool LevelEditor::Undo() { return StepHistory(undo, redo); }

bool LevelEditor::Redo() { return StepHistory(redo, undo); }

// Goes to the last state of `from`, keeping the state now on `to`.
bool LevelEditor::StepHistory(std::vector<std::string>& from, std::vector<std::string>& to) {
    RequireIdle();
    if (from.empty()) return false;
    // With undo holding A, B and the present state C, Undo leaves A on undo, puts C on redo and
    // makes B current. Redo is the same step with the stacks exchanged.
    to.push_back(current);
    current = std::move(from.back());
    from.pop_back();
    // Does not go through Commit, which would push another undo entry and clear redo.
    Rebuild(current);
    AfterChange();
    return true;
}

// ---------------------------------------------------------------- files

void LevelEditor::Save() {
    RequireIdle();
    AtomicReplace(FilePath(), current);
    // Set before KeepRecovery, which then finds nothing unsaved and removes the recovery copy. The
    // file is replaced first, so a failed write that throws leaves the edits marked as unsaved.
    saved = current;
    KeepRecovery();
    Log::Info(fmt::format("editor: {} saved", scenePath));
}

// Every unsaved change is on disk before the designer goes on.
void LevelEditor::KeepRecovery() {
    if (Dirty()) {
        try {
            AtomicReplace(RecoveryPath(), current);
        } catch (const std::exception& e) {
            // Logged and not thrown: the edit has already been made in memory, and a full disk
            // should not make it appear to have failed.
            Log::Error(fmt::format("editor: the recovery copy could not be written: {}", e.what()));
        }
        return;
    }
    std::error_code ignored;
    // Reached after a save, or when undo returns to the saved text. A copy that is not there is no
    // error.
    std::filesystem::remove(RecoveryPath(), ignored);
}

void LevelEditor::Recover() {
    RequireIdle();
    if (!recoveryOffered) throw std::invalid_argument("there is no recovery copy to restore");
    std::optional<std::string> text = ReadFileText(RecoveryPath());
    if (!text) throw std::invalid_argument(fmt::format("{} is gone", RecoveryPath().string()));
    // Cleared before the attempt, so the offer is used up whether or not the text loads.
    recoveryOffered = false;
    std::string before = current;
    try {
        Rebuild(*text);
    } catch (const std::exception& e) {
        // A damaged copy is kept aside for whoever wants to read it, never deleted.
        std::filesystem::path aside = RecoveryPath();
        aside += ".damaged";
        std::error_code ignored;
        // Moved away from the recovery path, where the next KeepRecovery would overwrite or remove
        // it. The scene is then rebuilt from before, as the failed load may have replaced part of
        // it; current has not changed yet.
        std::filesystem::rename(RecoveryPath(), aside, ignored);
        Rebuild(before);
        throw std::invalid_argument(
            fmt::format("the recovery copy does not load ({}); moved to {}", e.what(), aside.string()));
    }
    // Recovery is an ordinary change: it can be undone, and it leaves the level unsaved until
    // Save.
    Commit(std::move(before));
}

void LevelEditor::DiscardRecovery() {
    recoveryOffered = false;
    // With unsaved edits the file holds this session's own work and stays. Otherwise KeepRecovery
    // deletes it.
    if (!Dirty()) KeepRecovery();
}

// ---------------------------------------------------------------- play

void LevelEditor::Play() {
    RequireIdle();
    // Closes an open drag while still idle, so its result is in current before the level is built
    // from it.
    EndDrag();
    playing = true;
    engine.HoldComponentSteps(false);
    // Loads the live copy directly and not through Build, so the game's UI stays visible and filed
    // is not touched.
    scene = &SceneLoader::Current().LoadSceneNow(Parsed(scenePath, current));
}

void LevelEditor::Stop() {
    if (!playing) return;
    playing = false;
    engine.HoldComponentSteps(true);
    // Drops all that play did to the live scene and hides the UI again. The text is unchanged, so
    // there is nothing to commit and the history stays as it was.
    Rebuild(current);
}

} // namespace hog
