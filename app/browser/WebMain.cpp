// The web page's entry: the data directory is the page's IndexedDB store, mounted and
// read in before the game starts, and the browser calls one frame per display refresh.
// The kit settings are the file kit-settings.json beside the page, when it is there.
// Built with HOG_WEB_CONTROL (the browser tests' page only), the page's script can also
// send the automation commands.
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "platform/backend/browser/BrowserHost.h"

#include <emscripten.h>

#ifdef HOG_WEB_CONTROL
#include "app/ControlInterface.h"
#include "platform/camera/Camera.h"
#endif

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace hog {
namespace {

constexpr const char* DataDirectory = "/data";
constexpr const char* KitSettingsFile = "/kit-settings.json";

struct WebGame {
    BrowserHost Host;
    std::unique_ptr<GameStart> Start;
#ifdef HOG_WEB_CONTROL
    // The automation commands; the browser steps the frames.
    std::unique_ptr<ControlInterface> Control;
    std::string LastAnswer;
#endif
};

WebGame& Game() {
    static WebGame game;
    return game;
}

void Frame() {
    WebGame& game = Game();
    if (game.Host.Frame()) return;
    emscripten_cancel_main_loop();
#ifdef HOG_WEB_CONTROL
    game.Control.reset();
#endif
    game.Start->Finish();
    game.Start.reset();
    EM_ASM({
        if (Module.hogQuit) Module.hogQuit();
    });
}

void Start(bool withKitSettings) {
    std::vector<std::string_view> arguments{"--data-dir", DataDirectory};
    if (withKitSettings) arguments.insert(arguments.end(), {"--config", KitSettingsFile});
    auto parsed = CommandLine::Parse(arguments);
    const CommandLine* line = std::get_if<CommandLine>(&parsed);
    WebGame& game = Game();
    if (line) game.Start = GameStart::Begin(*line, game.Host);
    if (!game.Start || !game.Start->OpenHost()) {
        EM_ASM({
            if (Module.hogFailed) Module.hogFailed();
        });
        return;
    }
#ifdef HOG_WEB_CONTROL
    game.Control = std::make_unique<ControlInterface>(game.Start->GetEngine(), 1.0 / 60);
    game.Control->WorldToScreen = MainCameraWorldToScreen;
#endif
    emscripten_set_main_loop(Frame, 0, false);
}

} // namespace
} // namespace hog

extern "C" EMSCRIPTEN_KEEPALIVE void hog_start(int withKitSettings) { hog::Start(withKitSettings != 0); }

// The page calls these from its own events: the first gesture, and its going away.
extern "C" EMSCRIPTEN_KEEPALIVE int hog_open_sound() {
    hog::WebGame& game = hog::Game();
    if (!game.Start) return 0;
    game.Host.OpenSound();
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void hog_page_closing() {
    if (hog::WebGame& game = hog::Game(); game.Start) game.Host.PageClosing();
}

#ifdef HOG_WEB_CONTROL
// The answer stays readable until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hog_control(const char* command) {
    hog::WebGame& game = hog::Game();
    if (!game.Control) return "{\"ok\":false,\"error\":\"the game is not running\"}";
    game.LastAnswer = game.Control->Answer(command);
    return game.LastAnswer.c_str();
}
#endif

int main() {
    // The stored data, the kit settings and the list of the places' packs are read in
    // first; the game starts when all are there. Without kit settings (404, or 204 from our servers, which keeps the
    // console clean) the game runs with its scenes'.
    EM_ASM(
        {
            FS.mkdir(UTF8ToString($0));
            FS.mount(IDBFS, {}, UTF8ToString($0));
            var settings = fetch("kit-settings.json", {cache : "no-store"})
                               .then(function(response) { return response.status == 200 ? response.text() : null; })
                               .catch(function() { return null; });
            var places = Module.hogPlacesIndexed.then(
                function() { return true; },
                function(error) {
                    console.error("hog: the list of places did not arrive: " + error);
                    return false;
                });
            FS.syncfs(
                true, function(error) {
                    if (error) console.error("hog: the stored data could not be read: " + error);
                    if (Module.hogDataRead) Module.hogDataRead();
                    Promise.all([ settings, places ]).then(function(both) {
                        if (!both[1]) return Module.hogFailed("the list of places did not arrive");
                        if (both[0] != null) FS.writeFile(UTF8ToString($1), both[0]);
                        Module.ccall("hog_start", null, ["number"], [both[0] != null ? 1 : 0]);
                    });
                });
        },
        hog::DataDirectory, hog::KitSettingsFile);
    return 0;
}
