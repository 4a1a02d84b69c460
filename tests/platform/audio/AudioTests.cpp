/*
 * Checks what the audio calls pass to their output, what they record, and how they cope with an
 * output that comes late or goes away. The tests of these calls put a RecordingOutput behind Audio
 * and compare the strings it collected. Two others start a second engine on the shipped content
 * and let a MixerOutput play on a silent device. Audio is reached through static functions, so the
 * output pointer is shared state that has to be taken back before the object behind it dies.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetDatabase.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hog {
namespace {

// Keeps what the audio asked of its output.
class RecordingOutput : public AudioOutput {
public:
    void PlayEffect(const std::string& path, float) override { Calls.push_back("effect " + path); }
    void PlayMusic(const std::string& path, float) override { Calls.push_back("music " + path); }
    void StopMusic() override { Calls.push_back("stop"); }
    std::vector<std::string> Calls;
};

class AudioTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // These clips only have to load by name, since RecordingOutput writes down paths and plays
        // nothing.
        for (const char* name : {"a.wav", "b.wav", "loop.wav", "other.wav"})
            content.Write(std::string("sounds/") + name, "");
        Audio::SetOutput(&output);
    }
    void TearDown() override {
        // Audio still points to the fixture's own member here, so the pointer is cleared before
        // the fixture is destroyed.
        Audio::SetOutput(nullptr);
        EngineFixture::TearDown();
    }
    // A run on the game's own content, its sounds going to no output but the mixer.
    void StartOnTheShippedContent() {
        Audio::SetOutput(nullptr);
        EngineOptions options;
        options.DataDirectory = data.Path();
        options.ContentDirectory = HOG_CONTENT_DIR;
        // The old engine goes first; the assignment alone would construct the second while the
        // first still existed.
        engine.reset();
        engine = std::make_unique<Engine>(std::move(options));
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AssetDatabase::Current().Load<AudioClip>("sounds/" + name);
    }
    RecordingOutput output;
};

TEST_F(AudioTest, EffectsPlayAndAreRecordedAlsoWhenSwitchedOff) {
    Audio::PlayEffect(Clip("a.wav"));
    Audio::SetEffectsEnabled(false);
    Audio::PlayEffect(Clip("b.wav"));
    // A null clip reaches neither the output nor the record, so two requests remain.
    Audio::PlayEffect(nullptr);
    EXPECT_EQ(output.Calls, std::vector<std::string>{"effect sounds/a.wav"});
    ASSERT_EQ(Audio::Requests().size(), 2u);
    EXPECT_EQ(Audio::Requests()[0].Clip, "sounds/a.wav");
    EXPECT_FALSE(Audio::Requests()[0].Muted);
    EXPECT_EQ(Audio::Requests()[1].Clip, "sounds/b.wav");
    EXPECT_TRUE(Audio::Requests()[1].Muted);
}

TEST_F(AudioTest, AnOutputSetLaterStartsThePlacesMusicWhereItIsSwitchedOn) {
    struct Case {
        const char* Name;
        bool MusicEnabled;
        std::vector<std::string> Expected;
    };
    for (const Case& c : {Case{"switched on", true, {"music sounds/loop.wav"}}, Case{"switched off", false, {}}}) {
        Audio::SetOutput(nullptr);
        Audio::SetMusicEnabled(c.MusicEnabled);
        Audio::PlayMusic(Clip("loop.wav"), 0.3f);
        Audio::PlayEffect(Clip("a.wav"));
        RecordingOutput late;
        Audio::SetOutput(&late);
        EXPECT_EQ(late.Calls, c.Expected) << c.Name << ": no effect is played late";
        // `late` ends with this turn of the loop, so Audio must drop its pointer first.
        Audio::SetOutput(nullptr);
    }
}

TEST_F(AudioTest, MusicKeepsPlayingForTheSamePlaceAndResumesWhenSwitchedBackOn) {
    Audio::PlayMusic(Clip("loop.wav"), 0.3f);
    // Asking for the clip that is already playing makes no second call, so the loop does not start
    // again.
    Audio::PlayMusic(Clip("loop.wav"), 0.3f);
    Audio::SetMusicEnabled(false);
    // While music is off this changes only the current clip; switching back on then starts
    // other.wav, not loop.wav.
    Audio::PlayMusic(Clip("other.wav"), 0.3f);
    Audio::SetMusicEnabled(true);
    EXPECT_EQ(output.Calls, (std::vector<std::string>{"music sounds/loop.wav", "stop", "music sounds/other.wav"}));
    EXPECT_EQ(Audio::CurrentMusic(), "sounds/other.wav");
}

TEST_F(AudioTest, TheRecordKeepsTheLatestRequests) {
    // The last index is RecordLimit + 9, which is odd when the limit is even, so the newest entry
    // is a.wav. An odd limit would turn the expectation round.
    for (size_t i = 0; i < Audio::RecordLimit + 10; ++i) Audio::PlayEffect(Clip(i % 2 ? "a.wav" : "b.wav"));
    EXPECT_EQ(Audio::Requests().size(), Audio::RecordLimit);
    EXPECT_EQ(Audio::Requests().back().Clip, "sounds/a.wav");
}

TEST_F(AudioTest, AClipThatIsNoFileIsAnAssetError) { EXPECT_THROW(Clip("missing.wav"), AssetError); }

TEST_F(AudioTest, TheMixerPlaysTheShippedSoundsOnTheSilentDriver) {
    StartOnTheShippedContent();
    {
        MixerOutput mixer(MixerOutput::Device::Silent);
        ASSERT_TRUE(mixer.IsOpen());
        EXPECT_EQ(Audio::Output(), &mixer);
        Audio::PlayEffect(AssetDatabase::Current().Load<AudioClip>("sounds/find.ogg"));
        Audio::PlayMusic(AssetDatabase::Current().Load<AudioClip>("sounds/music/library.ogg"), 0.3f);
        Audio::SetMusicEnabled(false);
    }
    EXPECT_EQ(Audio::Output(), nullptr) << "a closed mixer leaves the run silent, not dangling";
    Audio::PlayEffect(AssetDatabase::Current().Load<AudioClip>("sounds/find.ogg"));
    // Two requests come from inside the block and one from after it; switching the music off adds
    // none.
    EXPECT_EQ(Audio::Requests().size(), 3u);
}

TEST_F(AudioTest, EveryShippedSoundDecodes) {
    StartOnTheShippedContent();
    MixerOutput mixer(MixerOutput::Device::Silent);
    ASSERT_TRUE(mixer.IsOpen());
    const std::filesystem::path sounds = std::filesystem::path(HOG_CONTENT_DIR) / "sounds";
    size_t played = 0;
    LogCapture log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (!entry.is_regular_file()) continue;
        // Builds the path the mixer expects from the file found: music/library.ogg below the
        // folder becomes sounds/music/library.ogg, with forward slashes on any platform.
        std::string clip = "sounds/" + entry.path().lexically_relative(sounds).generic_string();
        if (clip.starts_with("sounds/music/"))
            mixer.PlayMusic(clip, 0.3f);
        else
            mixer.PlayEffect(clip, 1.0f);
        ++played;
    }
    // An empty folder would pass the warning check with nothing tried, so the count has to show
    // that sounds were found.
    EXPECT_GT(played, 6u) << "the effects and the places' music";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << (log.Entries().empty() ? "" : log.Entries().front().Text);
}

} // namespace
} // namespace hog
