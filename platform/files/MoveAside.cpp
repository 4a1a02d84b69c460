/*
 * Renames a damaged file to a name carrying the time and a counter, then deletes the oldest copies
 * beyond the limit. There is no stored index: NumberedCopiesOf rebuilds the list from the names in
 * the folder on each call, and both the next counter and the order of age come from it. The name
 * format written by MoveAside and the one parsed by CounterOf must therefore agree.
 */
#include "platform/files/MoveAside.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>
#include <utility>

namespace hog {
namespace {

// "<time>-<counter>" after the prefix, or 0 when the name is not a damaged copy's.
unsigned long CounterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    // In "20250102T030405Z-7" the last dash is at 16 and the result is 7. A companion of that copy
    // ending in "-extra" has its last dash at 18, so it gives 0 and is not taken for a copy. A
    // name without a dash leaves here before it is indexed.
    const size_t dash = name.rfind('-');
    // "YYYYMMDDTHHMMSSZ"
    if (dash != 16 || name[8] != 'T' || name[15] != 'Z') return 0;
    unsigned long counter = 0;
    const auto [end, error] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), counter);
    if (error != std::errc{} || end != name.data() + name.size()) return 0;
    return counter;
}

std::vector<std::pair<unsigned long, std::filesystem::path>> NumberedCopiesOf(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const std::string prefix = path.filename().string() + ".corrupt-";
    std::vector<std::pair<unsigned long, std::filesystem::path>> copies;
    std::error_code error;
    // A folder that cannot be opened gives no copies rather than an error. A path without a folder
    // gets bare file names back, so they stay relative as it is.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (const unsigned long counter = CounterOf(entry.path().filename().string(), prefix))
            copies.emplace_back(counter, path.has_parent_path() ? entry.path() : entry.path().filename());
    // The web build's standard library has no std::ranges::sort.
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace

std::filesystem::path MoveAside(const std::filesystem::path& path, std::initializer_list<std::string_view> companions) {
    auto copies = NumberedCopiesOf(path);
    // The counter keeps copies of one second apart and orders them when the clock is set back.
    const unsigned long counter = copies.empty() ? 1 : copies.back().first + 1;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::filesystem::path aside = fmt::format("{}.corrupt-{:%Y%m%dT%H%M%SZ}-{}", path.string(), now, counter);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        throw std::system_error(error,
                                fmt::format("Cannot move \"{}\" aside to \"{}\"", path.string(), aside.string()));
    for (std::string_view companion : companions) {
        const std::filesystem::path from = path.string() + std::string(companion);
        if (!std::filesystem::exists(from, error)) continue;
        const std::filesystem::path to = aside.string() + std::string(companion);
        std::filesystem::rename(from, to, error);
        if (error)
            throw std::system_error(error,
                                    fmt::format("Cannot move \"{}\" aside to \"{}\"", from.string(), to.string()));
    }
    copies.emplace_back(counter, aside);
    // The new copy has the highest counter and stands last, so it is kept. With a limit of 10 and
    // 11 copies only index 0 goes; failures to delete are ignored.
    for (size_t i = 0; i + KeptDamagedCopies < copies.size(); ++i) {
        std::filesystem::remove_all(copies[i].second, error);
        for (std::string_view companion : companions)
            std::filesystem::remove_all(copies[i].second.string() + std::string(companion), error);
    }
    return aside;
}

std::vector<std::filesystem::path> DamagedCopiesOf(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> copies;
    for (auto& [counter, copy] : NumberedCopiesOf(path)) copies.push_back(std::move(copy));
    return copies;
}

} // namespace hog
