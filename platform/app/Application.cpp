#include "platform/app/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/math/UniqueIdentifier.h"

#include <fmt/format.h>
#include <fstream>
#include <sys/utsname.h>

namespace hog {
namespace {

Application::State& S() { return Engine::Current().Statics<Application::State>(); }

bool IsAllowedLink(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

} // namespace

std::string Application::Identifier() { return "com.zephtide.hiddenobjects"; }

std::string Application::Version() { return HOG_VERSION; }

std::string Application::DeviceModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (product && std::getline(product, model) && !model.empty()) return model;
    utsname names{};
    if (uname(&names) == 0) return std::string(names.machine) + " computer";
    return "unknown device";
}

std::string Application::OperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return fmt::format("{} {}", names.sysname, names.release);
}

std::string Application::DeviceUniqueIdentifier() {
    State& state = S();
    if (!state.DeviceIdentifier.empty()) return state.DeviceIdentifier;
    std::filesystem::path file = Engine::Current().DataDirectory() / "device-id";
    try {
        if (auto stored = ReadFileText(file); stored && stored->size() >= 36) {
            state.DeviceIdentifier = stored->substr(0, 36);
            return state.DeviceIdentifier;
        }
        state.DeviceIdentifier = NewUniqueIdentifier();
        AtomicReplace(file, state.DeviceIdentifier);
    } catch (const std::exception& e) {
        // Without a writable data directory the identifier lasts for this run only.
        Log::Error(fmt::format("device identifier {}: {}", file.string(), e.what()));
        if (state.DeviceIdentifier.empty()) state.DeviceIdentifier = NewUniqueIdentifier();
    }
    return state.DeviceIdentifier;
}

RuntimePlatform Application::Platform() { return S().Platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().Platform = platform; }

void Application::Quit() { Engine::Current().RequestQuit(); }

void Application::OpenURL(std::string_view url) {
    if (!IsAllowedLink(url)) {
        Log::Error(fmt::format("open link refused: \"{}\" is not an http, https or mailto link", url));
        return;
    }
    State& state = S();
    state.OpenedUrls.emplace_back(url);
    if (state.UrlOpener) state.UrlOpener(std::string(url));
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().UrlOpener = std::move(opener); }

const std::vector<std::string>& Application::OpenedUrls() { return S().OpenedUrls; }

} // namespace hog
