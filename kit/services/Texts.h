#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

namespace hog {

// What the player reads, in the player's language: one table per language under
// content/texts/ (key to text), English the source. A key missing from a table is read
// from the English one, logged once per key and language; a key missing from English
// too shows as itself. The language is the player's pick from the stored settings,
// else the system's (the locale; a page's libc takes it from the browser's language).
class Texts {
public:
    static constexpr const char* LANGUAGE_KEY = "LANGUAGE";
    static constexpr std::string_view SourceLanguage = "en";
    // In the order the settings screen offers them.
    static constexpr std::array<std::string_view, 5> Languages = {"en", "fr", "de", "es", "pt-BR"};

    static std::string Language();
    // Stores the pick and commits the store; a code not offered is refused (false).
    static bool SetLanguage(std::string_view code);
    // The next offered language after the current one, for a switch that cycles.
    static std::string_view NextLanguage();
    // Shows the texts in this language for this run only, without storing a pick (checks).
    static void ShowLanguage(std::string_view code);

    // The offered language of a POSIX locale name ("pt_BR.UTF-8" is pt-BR, "fr_CA" is fr),
    // English for one not offered.
    static std::string LanguageOfLocale(std::string_view locale);
    // From LC_ALL, LC_MESSAGES and LANG, the first that is set.
    static std::string SystemLanguage();

    static std::string Get(std::string_view key);
    // The text with its named placeholders filled: Format("level.label", fmt::arg("level", 3)).
    // A text whose placeholders do not match is logged and shown unfilled.
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return Fill(key, Get(key), store);
    }

    // Changes whenever what Get answers may change, so labels know to read again.
    static int Revision();

private:
    static std::string Fill(std::string_view key, const std::string& text,
                            const fmt::dynamic_format_arg_store<fmt::format_context>& args);
};

} // namespace hog
