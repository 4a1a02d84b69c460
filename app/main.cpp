#include "app/Launch.h"
#include "platform/app/QuitSignals.h"

#include <csignal>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Past a file-size limit a write must fail, to be logged like any failed write, rather
    // than end the game with SIGXFSZ in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    hog::CatchQuitSignals();
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return hog::Launch(arguments);
}
