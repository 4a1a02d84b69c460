// The designers' scene tool.
//
//   scenetool fill CONTENT_DIR SCENE...   gives hidden objects and time counters their
//                                          GUIDs, kinds their labels and pictures, and
//                                          writes each scene back in canonical form
//   scenetool check CONTENT_DIR           checks every scene of build.json
//
// SCENE is a content path such as scenes/Library.json.
#include "game/tools/ContentCheck.h"
#include "game/tools/SceneFiller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/scene/SceneFile.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Usage =
    "usage: scenetool fill CONTENT_DIR SCENE...\n"
    "       scenetool check CONTENT_DIR\n";

std::filesystem::path ScratchDataDirectory() {
    auto path = std::filesystem::temp_directory_path() / ("scenetool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

int Fill(hog::Engine& engine, int argc, char** argv) {
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        std::string contentPath = argv[i];
        hog::Scene& scene = engine.NewScene(contentPath);
        try {
            hog::ParsedSceneFile parsed = hog::ReadSceneFile(engine.ContentDirectory(), contentPath);
            if (!parsed.Error.empty()) throw hog::SceneFormatError(parsed.Error);
            hog::LoadSceneFile(scene, parsed);
            for (const std::string& change : hog::SceneFiller::Fill(scene)) std::cout << contentPath << ": " << change << '\n';
            hog::AtomicReplace(engine.ContentDirectory() / contentPath, hog::SaveSceneFile(scene));
            std::cout << contentPath << ": written\n";
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int Check(hog::Engine& engine) {
    auto problems = hog::ContentCheck::Run(engine);
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    std::cout << (problems.empty() ? "content is fine\n" : std::to_string(problems.size()) + " problems\n");
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << Usage;
        return 2;
    }
    std::string command = argv[1];
    hog::Log::SetConsoleEnabled(false);
    auto data = ScratchDataDirectory();
    int result = 2;
    {
        hog::EngineOptions options;
        options.DataDirectory = data;
        options.ContentDirectory = argv[2];
        hog::Engine engine(std::move(options));
        if (command == "fill")
            result = Fill(engine, argc, argv);
        else if (command == "check")
            result = Check(engine);
        else
            std::cerr << Usage;
    }
    std::filesystem::remove_all(data);
    return result;
}
