/*
 * Answers questions about the application and the Linux machine it runs on, and passes links to
 * whichever opener has been installed. The platform, the device identifier and the link record
 * live in one State fetched from the current engine, so the methods share it without globals of
 * their own. The identifier is read from the data directory or created on first request, then
 * served from memory.
 */
#include "platform/app/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/math/UniqueIdentifier.h"

#include <fmt/format.h>
#include <fstream>
#include <sys/utsname.h>

namespace hog {
namespace {

Application::State& ApplicationState() { return Engine::Current().Statics<Application::State>(); }

// The form NewUniqueIdentifier writes; anything else in the file was not written by the game.
constexpr size_t IdentifierLength = 36;

// Accepts lowercase hex digits in groups of 8, 4, 4, 4 and 12, with dashes at indexes 8, 13, 18
// and 23. Uppercase digits are refused.
bool IsIdentifier(std::string_view text) {
    if (text.size() != IdentifierLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool IsAllowedLink(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

} // namespace

std::string Application::Identifier() { return "com.zephtide.hiddenobjects"; }

std::string Application::Version() { return HOG_VERSION; }

std::string Application::DeviceModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // A missing file or an empty first line falls through to the machine type, for example "x86_64
    // computer".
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
    State& state = ApplicationState();
    if (!state.DeviceIdentifier.empty()) return state.DeviceIdentifier;
    std::filesystem::path file = Engine::Current().DataDirectory() / "device-id";
    try {
        std::optional<std::string> stored;
        std::string problem;
        try {
            // The inner catch treats an oversized file as bad content, which gets moved aside and
            // replaced. Left to the outer catch, it would stay in place and each run would get
            // another identifier.
            stored = ReadFileText(file, IdentifierLength);
            // The message gives the size and not the content, which may not be printable. A file
            // of 36 bytes can still fail here, on its characters.
            if (stored && !IsIdentifier(*stored)) problem = fmt::format("{} bytes", stored->size());
        } catch (const FileTooLarge&) {
            problem = "too long";
        }
        // With no stored text and no problem, the code goes straight on to create an identifier,
        // with nothing to move aside.
        if (stored && problem.empty()) {
            state.DeviceIdentifier = *stored;
            return state.DeviceIdentifier;
        }
        // The id names the player in every event; one the game did not write may not be
        // text at all, so it is kept for a look and a new one takes its place.
        if (!problem.empty())
            Log::Error(fmt::format("device identifier {}: not an identifier the game writes ({}); moved it to {} and "
                                   "starting with a new one",
                                   file.string(), problem, MoveAside(file).string()));
        // Kept in memory before the write, so if AtomicReplace throws, the run goes on with this
        // same identifier.
        state.DeviceIdentifier = NewUniqueIdentifier();
        AtomicReplace(file, state.DeviceIdentifier);
    } catch (const std::exception& e) {
        // Without a readable and writable data directory the identifier lasts for this run only.
        Log::Error(fmt::format("device identifier {}: {}", file.string(), e.what()));
        // Still empty only when the failure came earlier, in reading or moving the old file; an
        // identifier already made is not replaced.
        if (state.DeviceIdentifier.empty()) state.DeviceIdentifier = NewUniqueIdentifier();
    }
    return state.DeviceIdentifier;
}

RuntimePlatform Application::Platform() { return ApplicationState().Platform; }
void Application::SetPlatform(RuntimePlatform platform) { ApplicationState().Platform = platform; }

void Application::Quit() { Engine::Current().RequestQuit(); }

void Application::OpenURL(std::string_view url) {
    if (!IsAllowedLink(url)) {
        Log::Error(fmt::format("open link refused: \"{}\" is not an http, https or mailto link", url));
        return;
    }
    State& state = ApplicationState();
    // Accepted links are recorded even when no opener is installed; refused ones returned above
    // and leave no record.
    state.OpenedUrls.emplace_back(url);
    if (state.UrlOpener) state.UrlOpener(std::string(url));
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    // Replaces the previous opener; an empty function leaves links recorded but not opened.
    ApplicationState().UrlOpener = std::move(opener);
}

// This is the live list: a later OpenURL adds to it and may reallocate it, so copy entries that
// must outlast that call.
const std::vector<std::string>& Application::OpenedUrls() { return ApplicationState().OpenedUrls; }

} // namespace hog
