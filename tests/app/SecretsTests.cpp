/*
 * Replaces the secrets in the kit settings with recognisable markers, plays a short headless
 * session on those settings, then searches what the game put out for the markers. The search
 * covers standard output, standard error and each regular file under the data directory. The
 * marked settings file lies in a separate directory, since it holds the markers itself and would
 * otherwise be found.
 */
#include "ChildProcess.h"

#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hog::test {
namespace {

using nlohmann::ordered_json;

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Matches anywhere in the name and in any case: sdkKey counts because it becomes sdkkey, and so
// would keyboard.
bool NamesASecret(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"key", "token", "secret", "password"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// The shipped kit settings with every value whose name says it is a secret replaced by a
// marker of the same length, so a format check on the value still passes.
ordered_json WithMarkedSecrets(ordered_json settings, std::vector<std::string>& markers) {
    // Only strings directly inside a top-level object are considered; deeper ones stay as shipped.
    for (auto& [section, members] : settings.items()) {
        if (!members.is_object()) continue;
        for (auto& [name, value] : members.items()) {
            if (!value.is_string() || !NamesASecret(name)) continue;
            // The running number keeps markers distinct. The first, qz0secretmarker, has 15
            // characters: a 20-character value adds five letters, p to t, and a shorter value
            // still gets all 15.
            std::string marker = "qz" + std::to_string(markers.size()) + "secretmarker";
            const size_t length = std::max(value.get<std::string>().size(), marker.size());
            while (marker.size() < length) marker += static_cast<char>('a' + marker.size() % 26);
            markers.push_back(marker);
            value = marker;
        }
    }
    return settings;
}

TEST(Secrets, NoSecretOfTheKitSettingsReachesALogOrAnyFileTheGameWrites) {
    TempDirectory data;
    TempDirectory config;
    std::vector<std::string> markers;
    const ordered_json shipped =
        ordered_json::parse(ReadWhole(std::filesystem::path(HOG_CONTENT_DIR) / "../config/kit-settings.json"));
    const auto settingsFile = config.Path() / "kit-settings.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it. The same statement fills markers.
    std::ofstream(settingsFile) << WithMarkedSecrets(shipped, markers).dump(2);
    ASSERT_FALSE(markers.empty()) << "the shipped kit settings name no secret";

    const std::filesystem::path errors = config.Path() / "stderr.txt";
    std::string output;
    {
        ChildProcess hog(HOG_EXECUTABLE,
                         {"--headless", "--control", "-", "--data-dir", data.Path().string(), "--content",
                          HOG_CONTENT_DIR, "--config", settingsFile.string()},
                         errors);
        // Long enough for the services to start, load and show adverts, and a few taps
        // and a focus loss to send events and save.
        for (const char* command :
             {R"({"cmd":"advance","seconds":20})", R"({"cmd":"tap","x":640,"y":360})",
              R"({"cmd":"tap","x":300,"y":200})", R"({"cmd":"advance","seconds":20})",
              R"({"cmd":"tap","x":1200,"y":40})", R"({"cmd":"focus","focused":false})",
              R"({"cmd":"focus","focused":true})", R"({"cmd":"advance","seconds":20})", R"({"cmd":"quit"})"})
            hog.WriteLine(command);
        hog.CloseInput();
        output = hog.ReadRest();
        // Waiting for the exit means the files searched below have their final content.
        ASSERT_EQ(hog.Wait(), 0) << ReadWhole(errors);
    }
    ASSERT_TRUE(std::filesystem::exists(data.Path() / "analytics.jsonl")) << "the run sent no event";

    std::vector<std::pair<std::string, std::string>> written{{"standard output", output},
                                                             {"standard error", ReadWhole(errors)}};
    for (auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.is_regular_file()) written.emplace_back(entry.path().string(), ReadWhole(entry.path()));
    for (const std::string& marker : markers)
        for (auto& [where, text] : written)
            EXPECT_EQ(text.find(marker), std::string::npos) << marker << " is in " << where;
}

} // namespace
} // namespace hog::test
