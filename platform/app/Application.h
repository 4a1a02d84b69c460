#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

enum class RuntimePlatform { Desktop, Headless, Android, Web };

// Facts about the application and the device, and the requests a game makes of the
// operating system (quit, open a link).
class Application {
public:
    static std::string Identifier();
    static std::string Version();
    static std::string DeviceModel();
    static std::string OperatingSystem();
    // Made once per installation and kept in the data directory, so it is stable across runs.
    static std::string DeviceUniqueIdentifier();
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);

    // Asks the host to quit in order at the end of the frame.
    static void Quit();

    // Opens a web address or a mail link with the desktop's program for it. Only http,
    // https and mailto links are passed on; anything else is refused and logged.
    static void OpenURL(std::string_view url);
    // The backend's way of opening links; without one, links are only recorded.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::vector<std::string>& OpenedUrls();

    struct State {
        RuntimePlatform Platform = RuntimePlatform::Headless;
        std::function<void(const std::string&)> UrlOpener;
        std::vector<std::string> OpenedUrls;
        std::string DeviceIdentifier;
    };
};

} // namespace hog
