#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/MoveAside.h"
#include "testing/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace hog::fuzz {

// The fuzz input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A content directory, a data directory, and an engine on both. The content is the
// shipped content (its folders real, each file in them linked, so that a fuzzed file can
// sit among them without touching the originals) or one tiny scene. Logging is
// silenced: every bad input logs, by design.
class FuzzWorld {
public:
    enum class Content { Shipped, Tiny };

    explicit FuzzWorld(Content kind = Content::Shipped) {
        Log::SetConsoleEnabled(false);
        if (kind == Content::Tiny) {
            WriteFile(content.Path() / "build.json", R"({"scenes":["scenes/Tiny.json"]})");
            std::filesystem::create_directories(content.Path() / "scenes");
            WriteFile(content.Path() / "scenes/Tiny.json",
                      R"({"objects":[{"name":"Camera","components":[{"type":"Camera"}]},)"
                      R"({"name":"Root","children":[{"name":"Child"}]}]})");
            return;
        }
        for (auto& entry : std::filesystem::directory_iterator(HOG_CONTENT_DIR)) {
            auto name = entry.path().filename();
            if (!entry.is_directory()) {
                std::filesystem::create_symlink(entry.path(), content.Path() / name);
                continue;
            }
            std::filesystem::create_directories(content.Path() / name);
            for (auto& inner : std::filesystem::directory_iterator(entry.path()))
                std::filesystem::create_symlink(inner.path(), content.Path() / name / inner.path().filename());
        }
    }

    // Replaces the content file at the content path, one folder deep, with the bytes;
    // the shipped file it may shadow is left as it is.
    void WriteContent(const std::string& contentPath, std::string_view bytes) const {
        auto path = content.Path() / contentPath;
        if (std::filesystem::is_symlink(path.parent_path())) std::abort();
        WriteFile(path, bytes);
    }

    // Ends the engine, joining any scene parse still running on a worker thread, so that
    // the leak check after an input sees only what the input left behind.
    void EndEngine() { engine.reset(); }

    Engine& FreshEngine() {
        engine.reset();
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        EngineOptions options;
        options.DataDirectory = data.Path();
        options.ContentDirectory = content.Path();
        engine = std::make_unique<Engine>(std::move(options));
        return *engine;
    }

    const std::filesystem::path& ContentDirectory() const { return content.Path(); }
    const std::filesystem::path& DataDirectory() const { return data.Path(); }

private:
    test::TempDirectory content;
    test::TempDirectory data;
    std::unique_ptr<Engine> engine;
};

// One tiny world whose engine runs for the whole fuzzing run, for targets that read what
// the game keeps in its data directory.
inline FuzzWorld& RunningWorld() {
    static FuzzWorld world(FuzzWorld::Content::Tiny);
    static Engine& engine = world.FreshEngine();
    (void)engine;
    return world;
}

// Puts the bytes in the data directory under that name, with no earlier copy moved aside
// left behind, and returns the file's path.
inline std::filesystem::path WriteDataFile(const std::string& name, std::string_view bytes) {
    const auto file = RunningWorld().DataDirectory() / name;
    for (const auto& copy : DamagedCopiesOf(file)) std::filesystem::remove_all(copy);
    WriteFile(file, bytes);
    return file;
}

} // namespace hog::fuzz
