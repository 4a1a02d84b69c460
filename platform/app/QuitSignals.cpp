/*
 * Turns SIGTERM and SIGINT into an atomic flag, which QuitOnSignal later reads in ordinary code to
 * log and ask for the quit, work unfit for a signal handler.
 */
#include "platform/app/QuitSignals.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <atomic>
#include <csignal>

namespace hog {
namespace {

std::atomic<bool> signalled{false};

void OnQuitSignal(int number) {
    if (signalled.exchange(true)) {
        // The number is blocked while its handler runs, so the raised signal takes its default
        // action as the handler returns.
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

} // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() { return signalled.load(); }

void QuitOnSignal() {
    if (!QuitSignalled() || !Engine::HasCurrent() || Engine::Current().QuitRequested()) return;
    Log::Info("quit signal received; quitting");
    Application::Quit();
}

} // namespace hog
