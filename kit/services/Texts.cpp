/*
 * Looks up the player's texts by key, loading a language's table from its JSON file when it is
 * first needed. Language settles the current language once and keeps it in State, Get searches
 * that table and then the English one, and Fill puts arguments into the text found. SetLanguage
 * and ShowLanguage replace the kept language and raise the revision, by which labels notice the
 * change.
 */
#include "kit/services/Texts.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace hog {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    // Has to be a container that keeps references valid on insertion: Get still holds one table
    // while TableOf may add the English one.
    std::map<std::string, Table, std::less<>> tables;
    std::set<std::pair<std::string, std::string>> reportedMissing;
    // Empty until Language is first called; after that the stored setting is not read again.
    std::optional<std::string> language;
    int revision = 0;
};

State& S() { return Engine::Current().Statics<State>(); }

bool Offered(std::string_view code) {
    return std::find(Texts::Languages.begin(), Texts::Languages.end(), code) != Texts::Languages.end();
}

// Read once per run; a table that is missing or damaged is logged and read as empty, so
// its texts come from English.
const Table& TableOf(std::string_view language) {
    State& state = S();
    if (auto found = state.tables.find(language); found != state.tables.end()) return found->second;
    Table table;
    std::string file = fmt::format("texts/{}.json", language);
    std::ifstream in(Engine::Current().ContentDirectory() / file);
    try {
        if (!in) throw std::runtime_error("cannot be read");
        // The whole file is parsed before any entry is added, so a syntax error leaves the table
        // empty, not half filled. A single value that is not a string costs only its own key.
        nlohmann::json parsed = nlohmann::json::parse(in);
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        for (auto& [key, value] : parsed.items()) {
            if (value.is_string())
                table.emplace(key, value.get<std::string>());
            else
                Log::Error(fmt::format("{}: {}: not a text; the English one is shown", file, key));
        }
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{}: {}; its texts are shown in English", file, e.what()));
    }
    // An empty table from a failed read is kept as well, so the file is not tried, nor the error
    // logged, at each lookup.
    return state.tables.emplace(std::string(language), std::move(table)).first->second;
}

} // namespace

// Cuts the name down to its language part: "de_AT@euro" becomes "de_AT", then "de". "C.UTF-8"
// becomes "c", which is not offered, so English is the answer.
std::string Texts::LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    std::string code(name.substr(0, name.find_first_of("_-")));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // Brazil's Portuguese is the one offered; a player in Portugal reads it well.
    if (code == "pt") return "pt-BR";
    return Offered(code) ? code : std::string(SourceLanguage);
}

std::string Texts::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return LanguageOfLocale(value);
    return std::string(SourceLanguage);
}

std::string Texts::Language() {
    State& state = S();
    if (!state.language) {
        std::string stored = StoredSettings::GetString(LANGUAGE_KEY);
        if (!stored.empty() && !Offered(stored))
            Log::Error(fmt::format("Texts: stored \"{}\" is \"{}\", not an offered language; the system's is used",
                                   LANGUAGE_KEY, stored));
        state.language = Offered(stored) ? stored : SystemLanguage();
    }
    return *state.language;
}

bool Texts::SetLanguage(std::string_view code) {
    if (!Offered(code)) return false;
    StoredSettings::SetString(LANGUAGE_KEY, code);
    StoredSettings::Save();
    ShowLanguage(code);
    return true;
}

// Takes the code unchecked; one without a table file gives an empty table, so its texts come from
// English.
void Texts::ShowLanguage(std::string_view code) {
    State& state = S();
    state.language = std::string(code);
    ++state.revision;
}

std::string_view Texts::NextLanguage() {
    auto current = std::find(Languages.begin(), Languages.end(), Language());
    // A current code outside the list, possible through ShowLanguage, restarts at the first
    // language, as does stepping past the last.
    if (current == Languages.end() || ++current == Languages.end()) return Languages.front();
    return *current;
}

int Texts::Revision() { return S().revision; }

std::string Texts::Get(std::string_view key) {
    std::string language = Language();
    const Table& shown = TableOf(language);
    if (auto found = shown.find(key); found != shown.end()) return found->second;
    // The insertion succeeds only for a new pair of key and language, which limits the warning to
    // one each.
    if (S().reportedMissing.emplace(std::string(key), language).second)
        Log::Warning(fmt::format("Texts: no \"{}\" in texts/{}.json; the English text is shown", key, language));
    const Table& source = TableOf(SourceLanguage);
    if (auto found = source.find(key); found != source.end()) return found->second;
    return std::string(key);
}

// The text comes from a file, so its placeholders can only be checked at run time: "{level}"
// without an argument of that name throws, and the raw text is returned.
std::string Texts::Fill(std::string_view key, const std::string& text,
                        const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& e) {
        Log::Error(fmt::format("Texts: \"{}\" in {}: \"{}\" cannot be filled: {}", key, Language(), text, e.what()));
        return text;
    }
}

} // namespace hog
