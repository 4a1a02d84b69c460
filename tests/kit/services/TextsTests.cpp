/*
 * Checks how label texts are looked up and which language they are shown in. Small JSON tables
 * written to the content directory drive the lookups: a key is sought in the shown language, then
 * in English, and at last shows as itself. The language comes from a stored pick if there is an
 * offered one, otherwise from the process's locale variables. Those variables outlive a test, so
 * one fixture saves and restores them.
 */
#include "kit/services/Texts.h"
#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace hog {
namespace {

class TextTables : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The two tables differ on purpose: "only.english" has no German text, and the German
        // "broken" names a placeholder that its caller does not supply.
        content.Write("texts/en.json", R"({"menu.resume": "Resume", "level.label": "Level {level}",
                                            "completion.best": "Best time here {time}", "only.english": "Only here"})");
        content.Write("texts/de.json", R"({"menu.resume": "Weiterspielen", "level.label": "Level {level}",
                                            "completion.best": "Bestzeit hier: {time}", "broken": "Level {lvl}"})");
    }
};

TEST_F(TextTables, ReadTheShownLanguageAndFillNamedPlaceholders) {
    Texts::ShowLanguage("de");
    EXPECT_EQ(Texts::Get("menu.resume"), "Weiterspielen");
    EXPECT_EQ(Texts::Format("completion.best", fmt::arg("time", "1:05")), "Bestzeit hier: 1:05");
    Texts::ShowLanguage("en");
    EXPECT_EQ(Texts::Get("menu.resume"), "Resume");
    EXPECT_EQ(Texts::Format("level.label", fmt::arg("level", 12)), "Level 12");
}

TEST_F(TextTables, AMissingTextFallsBackToEnglishWithOneLineNamingTheKeyAndLanguage) {
    Texts::ShowLanguage("de");
    LogCapture log;
    // Asked twice because labels may read the same key again and again; the second read must add
    // no further warning.
    EXPECT_EQ(Texts::Get("only.english"), "Only here");
    EXPECT_EQ(Texts::Get("only.english"), "Only here");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "once per key and language";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"only.english\" in texts/de.json"));

    // No French table was written, so the missing file is one error and the key that falls back to
    // English is a warning of its own.
    Texts::ShowLanguage("fr");
    EXPECT_EQ(Texts::Get("only.english"), "Only here") << "a table that is not there reads as empty";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "texts/fr.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"only.english\" in texts/fr.json"));
    EXPECT_EQ(Texts::Get("nowhere"), "nowhere") << "a key without any text shows as itself";
}

TEST_F(TextTables, APlaceholderThatDoesNotMatchIsLoggedAndShownUnfilled) {
    Texts::ShowLanguage("de");
    LogCapture log;
    EXPECT_EQ(Texts::Format("broken", fmt::arg("level", 3)), "Level {lvl}");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"broken\" in de"));
}

TEST_F(TextTables, ADamagedTableIsLoggedAndReadAsEnglish) {
    // The JSON stops after a comma, so the whole table is given up: even "menu.resume", which
    // stands before the break, reads in English.
    content.Write("texts/es.json", R"({"menu.resume": "Seguir", )");
    Texts::ShowLanguage("es");
    LogCapture log;
    EXPECT_EQ(Texts::Get("menu.resume"), "Resume");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "texts/es.json"));
}

TEST(TextsLocale, NamesTheOfferedLanguage) {
    struct Case {
        const char* Locale;
        const char* Language;
    };
    // Encoding and modifier are dropped, letter case does not matter, and "_" and "-" both end the
    // language part. The region does not count either: "pt_PT" gives "pt-BR", the one Portuguese
    // offered. A language not offered, such as Italian, gives English, as do "C", "POSIX" and an
    // empty name.
    for (const Case& c : {Case{"pt_BR.UTF-8", "pt-BR"}, Case{"pt_PT", "pt-BR"}, Case{"fr_CA", "fr"},
                          Case{"fr_FR.UTF-8", "fr"}, Case{"de_DE@euro", "de"}, Case{"DE_at", "de"}, Case{"es", "es"},
                          Case{"es-MX", "es"}, Case{"en_GB.UTF-8", "en"}, Case{"it_IT.UTF-8", "en"}, Case{"C", "en"},
                          Case{"POSIX", "en"}, Case{"C.UTF-8", "en"}, Case{"", "en"}})
        EXPECT_EQ(Texts::LanguageOfLocale(c.Locale), c.Language) << c.Locale;
}

// Sets the locale variables for one test and puts the old ones back.
class LocaleVariables : public test::EngineFixture {
protected:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        // The old values are copied before anything is unset, and the variables are cleared before
        // the engine starts, so the machine's own locale cannot decide a result.
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(Names[i])) saved[i] = value;
        for (const char* name : Names) unsetenv(name);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // An empty optional means that the variable was not set before, so it is removed again
        // instead of being left as an empty string.
        for (int i = 0; i < 3; ++i) saved[i] ? setenv(Names[i], saved[i]->c_str(), 1) : unsetenv(Names[i]);
    }
    std::optional<std::string> saved[3];
};

TEST_F(LocaleVariables, TheFirstSetOfAllMessagesAndLangNamesTheSystemLanguage) {
    EXPECT_EQ(Texts::SystemLanguage(), "en") << "no locale at all";
    // The variables are added from the weakest to the strongest, so each new one must win over
    // those already set: LANG, then LC_MESSAGES, then LC_ALL.
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(Texts::SystemLanguage(), "es");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Texts::SystemLanguage(), "fr");
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    EXPECT_EQ(Texts::SystemLanguage(), "pt-BR");
    // With LC_ALL empty the search goes on to LC_MESSAGES, which still holds the French locale.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Texts::SystemLanguage(), "fr") << "an empty variable is not set";
}

TEST_F(LocaleVariables, TheSystemLanguageHoldsUntilThePlayerPicksOneWhichIsKeptAcrossRuns) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Texts::Language(), "de");
    int before = Texts::Revision();
    EXPECT_TRUE(Texts::SetLanguage("es"));
    EXPECT_EQ(Texts::Language(), "es");
    EXPECT_NE(Texts::Revision(), before) << "labels learn that they must read again";
    EXPECT_FALSE(Texts::SetLanguage("it")) << "a language not offered is refused";
    EXPECT_EQ(Texts::Language(), "es");

    // LANG still names German here, so reading Spanish after the restart proves that the stored
    // pick was used.
    StartEngine();
    EXPECT_EQ(StoredSettings::GetString(Texts::LANGUAGE_KEY), "es") << "committed at the pick";
    EXPECT_EQ(Texts::Language(), "es") << "the pick beats the system";
}

TEST_F(LocaleVariables, AStoredLanguageNotOfferedIsLoggedAndTheSystemsIsShown) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    // Written past SetLanguage, which would refuse a language that is not offered.
    StoredSettings::SetString(Texts::LANGUAGE_KEY, "klingon");
    LogCapture log;
    EXPECT_EQ(Texts::Language(), "fr");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"klingon\""));
}

TEST(TextsCycle, TheNextLanguageGoesRoundTheOfferedOnes) {
    // The directories are declared before the engine, so they are destroyed after it and stay in
    // place while it shuts down.
    test::TempDirectory data, content;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content.Path();
    Engine engine(std::move(options));
    std::vector<std::string> seen;
    // One read more than there are languages, so the last read must come back to the first,
    // whichever language the system starts with.
    for (size_t i = 0; i <= Texts::Languages.size(); ++i) {
        seen.push_back(Texts::Language());
        Texts::SetLanguage(Texts::NextLanguage());
    }
    EXPECT_EQ(seen.front(), seen.back());
    // The last entry repeats the first and is left out of the sort. After sorting, std::unique
    // returns the end of the range just when no two neighbours are equal.
    std::sort(seen.begin(), seen.end() - 1);
    EXPECT_EQ(std::unique(seen.begin(), seen.end() - 1), seen.end() - 1) << "each offered once";
}

} // namespace
} // namespace hog
