#include "app/Launch.h"
#include "platform/app/QuitSignals.h"
#ifdef HOG_EDITOR
#include "tools/editor/EditorSession.h"
#endif

#include <csignal>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Past a file-size limit a write must fail, to be logged like any failed write, rather
    // than end the game with SIGXFSZ in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    hog::CatchQuitSignals();
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
#ifdef HOG_EDITOR
    return hog::Launch(arguments, hog::EditorSession::Make);
#else
    return hog::Launch(arguments);
#endif
}
