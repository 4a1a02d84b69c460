// The designers' scene tool.
//
//   scenetool fill CONTENT_DIR SCENE...   gives hidden objects and time counters their
//                                          GUIDs, kinds their labels and pictures, and
//                                          writes each scene back in canonical form
//   scenetool check CONTENT_DIR           checks every scene of build.json, with the
//                                          floor of each object's visible share
//   scenetool cover CONTENT_DIR           names each object that the UI covers by more
//                                          than a quarter at its level's starting view
//   scenetool visibility CONTENT_DIR SCENE
//                                          prints each hidden object's visible share and
//                                          contrast, then the level's median and lowest
//   scenetool run CONTENT_DIR SCENE OPERATION [OBJECT]
//                                          runs a designer's operation on the scene (on
//                                          every component it belongs to, or on the one
//                                          on OBJECT) and writes the scene back
//   scenetool help                         lists the designers' operations
//
// SCENE is a content path such as scenes/Library.json; OBJECT a path such as Level/Crowd.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/scene/SceneFile.h"
#include "tools/design/ContentCheck.h"
#include "tools/design/DesignerOperations.h"
#include "tools/design/SceneFiller.h"
#include "tools/design/VisibilityCheck.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Usage = "usage: scenetool fill CONTENT_DIR SCENE...\n"
                              "       scenetool check CONTENT_DIR\n"
                              "       scenetool cover CONTENT_DIR\n"
                              "       scenetool visibility CONTENT_DIR SCENE\n"
                              "       scenetool run CONTENT_DIR SCENE OPERATION [OBJECT]\n"
                              "       scenetool help\n";

void PrintHelp() {
    std::cout << Usage << "\nDesigners' operations (run on every component of the type, or on OBJECT's):\n";
    for (const auto& operation : hog::DesignerOperations::All())
        std::cout << "  " << operation.Name << "\n      " << operation.Help << '\n';
}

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
            for (const std::string& change : hog::SceneFiller::Fill(scene))
                std::cout << contentPath << ": " << change << '\n';
            hog::AtomicReplace(engine.ContentDirectory() / contentPath, hog::SaveSceneFile(scene));
            std::cout << contentPath << ": written\n";
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int RunOperation(hog::Engine& engine, int argc, char** argv) {
    if (argc < 5 || argc > 6) {
        std::cerr << Usage;
        return 2;
    }
    std::string operation = argv[4];
    std::string object = argc == 6 ? argv[5] : "";
    try {
        for (const std::string& line : hog::DesignerOperations::RunOnFile(engine, argv[3], operation, object))
            std::cout << argv[3] << ": " << line << '\n';
        std::cout << argv[3] << ": written\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << argv[3] << ": " << e.what() << '\n';
        return 1;
    }
}

int Check(hog::Engine& engine) {
    auto problems = hog::ContentCheck::Run(engine);
    for (std::string& problem : hog::VisibilityCheck::Run(engine)) problems.push_back(std::move(problem));
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    std::cout << (problems.empty() ? "content is fine\n" : std::to_string(problems.size()) + " problems\n");
    return problems.empty() ? 0 : 1;
}

int Cover(hog::Engine& engine) {
    auto problems = hog::ContentCheck::StartingView(engine);
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    std::cout << (problems.empty() ? "no object starts under the UI\n"
                                   : std::to_string(problems.size()) + " problems\n");
    return problems.empty() ? 0 : 1;
}

int Visibility(hog::Engine& engine, int argc, char** argv) {
    if (argc != 4) {
        std::cerr << Usage;
        return 2;
    }
    try {
        auto measures = hog::VisibilityCheck::MeasureLevel(engine, argv[3]);
        if (measures.empty()) {
            std::cerr << argv[3] << ": no hidden objects to measure\n";
            return 1;
        }
        const hog::VisibilityMeter::Measure* lowest = &measures.front();
        // The level's figure is its first round's, every object in the spot it was authored in.
        std::vector<hog::VisibilityMeter::Measure> authored;
        std::cout << "object\tvisible\tcontrast\n";
        for (const auto& measure : measures) {
            std::cout << fmt::format("{}\t{:.2f}\t{:.2f}\n", measure.Where(), measure.Visible, measure.Contrast);
            if (measure.Visible < lowest->Visible) lowest = &measure;
            if (measure.Spot == 0) authored.push_back(measure);
        }
        std::cout << fmt::format("{}: {} objects, median visible {:.2f}, lowest {:.2f} ({})\n", argv[3],
                                 authored.size(), hog::VisibilityMeter::Median(authored), lowest->Visible,
                                 lowest->Where());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << argv[3] << ": " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::string(argv[1]) == "help" || std::string(argv[1]) == "--help")) {
        PrintHelp();
        return 0;
    }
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
        else if (command == "cover")
            result = Cover(engine);
        else if (command == "visibility")
            result = Visibility(engine, argc, argv);
        else if (command == "run")
            result = RunOperation(engine, argc, argv);
        else
            std::cerr << Usage;
    }
    std::filesystem::remove_all(data);
    return result;
}
