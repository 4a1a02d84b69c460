#pragma once

#include "testing/ShippedTexts.h"
#include "testing/TempDirectory.h"

#include <string>

namespace hog::test {

// A small game's content: the bootstrap scene with the shell, the project context with
// its curtain, and level scenes with a level root, a time counter and, where asked, hidden
// objects. Build index 0 is the bootstrap scene; levels follow.
struct GameContent {
    static void WriteCurtainAndProject(const TempDirectory& content) {
        WriteShippedTexts(content);
        content.Write("prefabs/Curtain.json", R"({
  "objects": [
    {
      "name": "Curtain",
      "rectTransform": {},
      "components": [
        { "type": "Canvas" },
        { "type": "CanvasGroup" },
        { "type": "Image", "fields": { "color": [0, 0, 0, 1] } },
        { "type": "Fader", "fields": { "group": { "object": "Curtain", "component": "CanvasGroup" }, "message": { "object": "Curtain/Message", "component": "Text" } } }
      ],
      "children": [ { "name": "Message", "rectTransform": {}, "components": [ { "type": "Text" } ] } ]
    }
  ]
}
)");
        content.Write("prefabs/ProjectContext.json", R"({
  "objects": [
    {
      "name": "ProjectContext",
      "components": [
        { "type": "ProjectInstaller", "fields": { "fader": "prefabs/Curtain.json" } }
      ]
    }
  ]
}
)");
    }

    static void WriteBootstrap(const TempDirectory& content, const std::string& gameScenes) {
        content.Write("scenes/Bootstrap.json", R"({
  "objects": [
    {
      "name": "App",
      "components": [
        { "type": "App", "fields": { "gameScenes": )" +
                                                   gameScenes + R"( } }
      ]
    }
  ]
}
)");
    }

    // A level with a root, its installer, a time counter and nothing to find.
    static void WriteEmptyLevel(const TempDirectory& content, const std::string& path) {
        content.Write(path, R"({
  "objects": [
    {
      "name": "Level",
      "components": [
        { "type": "GameLevelInstaller" },
        { "type": "GameLevel" },
        { "type": "LevelTimeCounter", "fields": { "guid": "5b1d1c9e-0000-4000-8000-000000000001" } }
      ]
    }
  ]
}
)");
    }

    static void WriteBuild(const TempDirectory& content, const std::string& scenes) {
        content.Write("build.json", R"({ "scenes": )" + scenes + " }\n");
    }
};

} // namespace hog::test
