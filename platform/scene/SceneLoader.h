#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hog {

class Engine;
class Scene;
class SceneLoadOperation;
struct ParsedSceneFile;

// Reads scenes from the content folder and hands them to the engine: the build list
// (content/build.json), loads that finish at the end of a frame, the gates a drawing
// backend holds them with, and the project context made at start. One per run.
class SceneLoader {
public:
    SceneLoader();
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The current run's loader.
    static SceneLoader& Current();

    // Instantiates this prefab into the scene kept across loads; its installers bind the
    // project container before anything is injected. Throws on a bad file.
    void StartProjectContext(const std::string& prefabPath);

    // Begins loading the scene with this build index; it replaces every loaded scene
    // except objects kept across loads when it completes, at the end of a frame.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& contentPath);
    // Whether any scene of this run failed to load: a host that runs unattended ends the
    // run as failed rather than go on with the old scene.
    bool HasFailedSceneLoad() const { return failedSceneLoads > 0; }
    // Loads and activates at once, replacing every loaded scene; throws on a bad file.
    Scene& LoadSceneNow(const std::string& contentPath);
    // The same from a file already read, whose ContentPath names the scene.
    Scene& LoadSceneNow(const ParsedSceneFile& file);
    int SceneCountInBuild() const;
    std::string ScenePathOfBuildIndex(int buildIndex) const;

    // A scene load completes only once every gate lets it: each frame after the scene
    // was built and created, every gate is asked with the number of that frame, until
    // all say yes. A drawing backend holds a load this way until the new scene's art is
    // ready to be shown.
    int AddLoadGate(std::function<bool(uint64_t builtInFrame)> ready);
    void RemoveLoadGate(int id);
    // Where a scene's files may come after the start (a web page fetches the later
    // places while the first is played): a scene load reads its file only once this says
    // the scene's files are all in, asked each frame until then; the old scenes stay
    // meanwhile. Empty (the default): every file is always there.
    void SetSceneArrival(std::function<bool(const std::string& contentPath)> arrived) {
        sceneArrived = std::move(arrived);
    }

private:
    void StartSceneParse(SceneLoadOperation& operation);
    void FailLoad(SceneLoadOperation& operation, std::string error);
    void ApplyCompletedLoad();
    void ReleaseGatedLoad();
    int IndexOfScenePath(const std::string& contentPath) const;
    std::unique_ptr<Scene> NewLoadedScene(const std::string& contentPath);

    Engine& engine;
    int frameStep = 0;
    std::vector<std::string> buildScenes;
    std::shared_ptr<SceneLoadOperation> pendingLoad;
    struct LoadGate {
        int Id;
        std::function<bool(uint64_t)> Ready;
    };
    std::vector<LoadGate> loadGates;
    int nextGateId = 1;
    std::function<bool(const std::string&)> sceneArrived;
    // A load whose scene is built but not yet let through by the gates.
    std::shared_ptr<SceneLoadOperation> gatedLoad;
    uint64_t gatedLoadFrame = 0;
    int failedSceneLoads = 0;
};

// The loading of one scene: begun, polled once a frame, done.
class SceneLoadOperation {
public:
    bool IsDone() const { return done; }
    // Set when the file could not be loaded; the old scenes then stay.
    const std::string& Error() const { return error; }
    Scene* LoadedScene() const { return scene; }

private:
    friend class SceneLoader;
    std::string path;
    // The file is read and parsed on a worker thread; the scene is built on the main
    // thread at the end of the frame.
    std::shared_ptr<struct PendingSceneParse> parsed;
    bool done = false;
    std::string error;
    Scene* scene = nullptr;
};

} // namespace hog
