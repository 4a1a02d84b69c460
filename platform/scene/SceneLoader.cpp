/*
 * Loads scenes in two halves: a std::async task reads and parses the file, then a frame step in
 * the SceneLoads phase builds the objects and swaps the scene in through the engine.
 * LoadSceneAsync only fills pendingLoad; ApplyCompletedLoad empties it and, when gates exist,
 * parks the operation in gatedLoad until ReleaseGatedLoad marks it done. The asynchronous path
 * logs failures and stores them in the operation, while LoadSceneNow bypasses both slots and
 * throws.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Installer.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/core/internal/ComponentLifecycle.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneFile.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>
#include <future>
#include <nlohmann/json.hpp>

namespace hog {

struct PendingSceneParse {
    std::future<ParsedSceneFile> Result;
};

namespace {

// A missing build.json is no error: the list is empty, so every build index is refused and scenes
// load by path with index -1.
std::vector<std::string> ReadBuildList(const std::filesystem::path& contentDirectory) {
    std::filesystem::path file = contentDirectory / "build.json";
    if (!std::filesystem::exists(file)) return {};
    JsonFile read = JsonFile::Read(file);
    if (!read.Problem.empty()) {
        Log::Error(fmt::format("content build.json: {}", read.Problem));
        return {};
    }
    // at() throws without a "scenes" key and get() on an entry that is not a string; one bad entry
    // discards the whole list.
    try {
        const auto& document = read.Document;
        std::vector<std::string> scenes;
        for (auto& entry : document.at("scenes")) scenes.push_back(entry.get<std::string>());
        return scenes;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("content build.json: {}", e.what()));
        return {};
    }
}

} // namespace

SceneLoader::SceneLoader() : engine(Engine::Current()), buildScenes(ReadBuildList(engine.ContentDirectory())) {
    frameStep = engine.AddFrameStep(FramePhase::SceneLoads, [this] { ApplyCompletedLoad(); });
}

// The step's lambda captures this, so it must be gone before the loader is.
SceneLoader::~SceneLoader() { engine.RemoveFrameStep(frameStep); }

SceneLoader& SceneLoader::Current() { return Engine::Current().Statics<SceneLoader>(); }

// Order matters: the prefab is instantiated without activation, its installers fill the project
// container, and only then does CreatePending create the components, which can therefore find
// their bindings.
void SceneLoader::StartProjectContext(const std::string& prefabPath) {
    auto prefab = AssetDatabase::Current().Load<Prefab>(prefabPath);
    GameObject& context = prefab->InstantiateInto(engine.KeptScene(), nullptr, ActivateNow::No);
    for (Installer* installer : context.GetComponentsInChildren<Installer>(IncludeInactive::Yes))
        installer->InstallBindings(engine.ProjectContainer());
    ComponentLifecycle::Of(engine).CreatePending(context);
}

// With 3 scenes listed, indices 0 to 2 are valid; 3 returns an operation already done with its
// error set, and a pending load is left undisturbed.
std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes.size())) {
        auto failed = std::make_shared<SceneLoadOperation>();
        failed->done = true;
        FailLoad(*failed, fmt::format("no scene with build index {} in content/build.json ({} listed)", buildIndex,
                                      buildScenes.size()));
        return failed;
    }
    return LoadSceneAsync(buildScenes[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& contentPath) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->path = contentPath;
    // If the files have not arrived, parsed stays null, which tells ApplyCompletedLoad to ask
    // again each frame.
    if (!sceneArrived || sceneArrived(contentPath)) StartSceneParse(*operation);
    if (pendingLoad && !pendingLoad->done)
        Log::Warning(fmt::format("scene load of {} replaced by {}", pendingLoad->path, contentPath));
    pendingLoad = operation;
    return operation;
}

void SceneLoader::StartSceneParse(SceneLoadOperation& operation) {
    auto parse = std::make_shared<PendingSceneParse>();
    // Without threads the deferred task runs inside Result.get(). The lambda owns copies of both
    // paths, so it never touches the loader or the operation from the worker.
    parse->Result = std::async(HasThreads ? std::launch::async : std::launch::deferred,
                               [directory = engine.ContentDirectory(), contentPath = operation.path] {
                                   return ReadSceneFile(directory, contentPath);
                               });
    operation.parsed = parse;
}

void SceneLoader::FailLoad(SceneLoadOperation& operation, std::string error) {
    Log::Error(error);
    operation.error = std::move(error);
    ++failedSceneLoads;
}

int SceneLoader::AddLoadGate(std::function<bool(uint64_t)> ready) {
    loadGates.push_back({nextGateId, std::move(ready)});
    return nextGateId++;
}

void SceneLoader::RemoveLoadGate(int id) {
    std::erase_if(loadGates, [id](const LoadGate& gate) { return gate.Id == id; });
}

void SceneLoader::ReleaseGatedLoad() {
    if (!gatedLoad) return;
    // A newer load, or a backend gone, lets the waiting one through.
    bool ready =
        pendingLoad != nullptr || std::all_of(loadGates.begin(), loadGates.end(),
                                              [this](const LoadGate& gate) { return gate.Ready(gatedLoadFrame); });
    if (!ready) return;
    gatedLoad->done = true;
    gatedLoad.reset();
}

// "scenes/Level2.json" gives a scene named "Level2".
std::unique_ptr<Scene> SceneLoader::NewLoadedScene(const std::string& contentPath) {
    return std::make_unique<Scene>(engine, std::filesystem::path(contentPath).stem().string(), contentPath,
                                   IndexOfScenePath(contentPath));
}

void SceneLoader::ApplyCompletedLoad() {
    // Must come first: it sees a pending load before that is moved out below, and so finishes the
    // older gated operation before gatedLoad can be overwritten.
    ReleaseGatedLoad();
    if (!pendingLoad) return;
    if (!pendingLoad->parsed) {
        if (sceneArrived && !sceneArrived(pendingLoad->path)) return;
        StartSceneParse(*pendingLoad);
    }
    // Emptying the slot before building lets a load requested by code that runs below wait there
    // for the next frame.
    auto operation = std::move(pendingLoad);
    pendingLoad.reset();
    // Blocks the frame until parsing ends. A future yields its result once, hence the reset.
    ParsedSceneFile file = operation->parsed->Result.get();
    operation->parsed.reset();
    operation->done = true;
    if (!file.Error.empty()) {
        FailLoad(*operation, file.Error);
        return;
    }
    auto scene = NewLoadedScene(file.ContentPath);
    try {
        // The old scenes are replaced only after this succeeds; on failure the half-built scene is
        // destroyed with its unique_ptr.
        LoadSceneFile(*scene, file);
    } catch (const std::exception& e) {
        FailLoad(*operation, e.what());
        return;
    }
    operation->scene = &engine.ReplaceLoadedScenes(std::move(scene));
    if (loadGates.empty()) return;
    // Takes back the done set above, though the scene is already live. Gates are first asked next
    // frame, with this frame's number.
    operation->done = false;
    gatedLoad = operation;
    gatedLoadFrame = Time::FrameCount();
}

Scene& SceneLoader::LoadSceneNow(const std::string& contentPath) {
    ParsedSceneFile file = ReadSceneFile(engine.ContentDirectory(), contentPath);
    if (!file.Error.empty()) throw SceneFormatError(file.Error);
    return LoadSceneNow(file);
}

// A load still in pendingLoad is not cancelled and will later replace this scene.
Scene& SceneLoader::LoadSceneNow(const ParsedSceneFile& file) {
    auto scene = NewLoadedScene(file.ContentPath);
    LoadSceneFile(*scene, file);
    return engine.ReplaceLoadedScenes(std::move(scene));
}

int SceneLoader::IndexOfScenePath(const std::string& contentPath) const {
    auto it = std::find(buildScenes.begin(), buildScenes.end(), contentPath);
    return it == buildScenes.end() ? -1 : static_cast<int>(it - buildScenes.begin());
}

int SceneLoader::SceneCountInBuild() const { return static_cast<int>(buildScenes.size()); }

std::string SceneLoader::ScenePathOfBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) return {};
    return buildScenes[static_cast<size_t>(buildIndex)];
}

} // namespace hog
