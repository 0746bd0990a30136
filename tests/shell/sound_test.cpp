/*
 * Tests the sound helpers and the settings that govern them, judging by the state and volume that
 * audio() reports for each id. Music has one current track, effects are paused apart from it, and
 * voice lines replace one another. A helper that starts nothing returns an empty optional, which
 * the tests read as false.
 */
#include "config/SoundConfig.h"
#include "data/SoundCom.h"
#include "engine/audio/Audio.h"
#include "engine/core/Findings.h"
#include "engine/platform/Files.h"
#include "support/GameTest.h"
#include "types/ViewType.h"
#include "ui/setting/SettingCom.h"
#include "util/sound_util.h"

namespace {

using namespace common_util;
using State = Audio::State;

class SoundTest : public GameTest {
protected:
    SoundTest() {
        // Claims every path under "test/", so these sounds count as present, while "missing.mp3"
        // stays unresolved.
        files().addProvider({this, [](std::string_view path) { return path.starts_with("test/"); }});
    }
};

TEST_F(SoundTest, TheCurrentTrackIsNeverRestartedAndAnotherReplacesIt) {
    const int first = playMusic("test/a.mp3", true).value();
    EXPECT_EQ(audio().getVolume(first), 0.5);
    pauseMusic();
    // Asking for the current track gives no new id and does not wake it from its pause.
    EXPECT_FALSE(playMusic("test/a.mp3", true));
    {
        // The expected finding is declared before the call that causes it, and only for this
        // block.
        const ExpectedFindings missing("unresolved sound", {"missing.mp3"});
        EXPECT_FALSE(playMusic("missing.mp3", true));
        EXPECT_TRUE(missing.allNoted());
    }
    EXPECT_EQ(audio().getState(first), State::Paused);

    EXPECT_TRUE(playMusic("test/b.mp3", true));
    EXPECT_EQ(audio().getState(first), State::Over);
    // Stopping everything also forgets the current track, so the same path may start again.
    stopAllSounds();
    EXPECT_TRUE(playMusic("test/b.mp3", true));
}

TEST_F(SoundTest, TheSwitchesMuteMusicAndKeepEffectsFromStarting) {
    playMusic("test/a.mp3", true);
    Game.settingCom->setBGMStatus(G_OFF);
    const int track = playMusic("test/b.mp3", true).value();
    // With music off the track starts all the same, but at volume 0, so switching it on only has
    // to raise the volume.
    EXPECT_EQ(audio().getVolume(track), 0);
    Game.settingCom->setBGMStatus(G_ON);
    EXPECT_EQ(audio().getVolume(track), 1);

    Game.settingCom->setAudioStatus(G_OFF);
    EXPECT_FALSE(playSound("test/click.mp3"));
    Game.settingCom->setAudioStatus(G_ON);
    // The effects are on again, yet this call starts nothing, while the same call after
    // playSound() does. The order of these lines matters.
    EXPECT_FALSE(playWav("test/voice.wav"));
    EXPECT_TRUE(playSound("test/click.mp3"));
    EXPECT_TRUE(playWav("test/voice.wav"));
}

TEST_F(SoundTest, PausingEffectsLeavesTheMusicAsItIs) {
    const int track = playMusic("test/a.mp3", true).value(), effect = playSound("test/rain.mp3", true).value();
    pauseEffect();
    EXPECT_EQ(std::pair(audio().getState(track), audio().getState(effect)), std::pair(State::Playing, State::Paused));
    // The two pauses are independent: resuming the effects must not bring back the music paused
    // here.
    pauseMusic();
    resumeEffect();
    EXPECT_EQ(std::pair(audio().getState(track), audio().getState(effect)), std::pair(State::Paused, State::Playing));
}

TEST_F(SoundTest, OneVoiceLinePlaysAtATime) {
    Game.soundCom->playSoundTalk("test/one.mp3");
    const int first = getSoundId();
    // An empty path leaves the current line playing. Only another line ends it.
    Game.soundCom->playSoundTalk("");
    EXPECT_EQ(audio().getState(first), State::Playing);
    Game.soundCom->playSoundTalk("test/two.mp3");
    EXPECT_EQ(audio().getState(first), State::Over);
}

TEST_F(SoundTest, EveryKeyIsAudibleButTheSilentOnes) {
    // Goes through the whole table, so a new row without a playable sound fails here and is named
    // by its key. Keys that begin with "none>" must give no sound.
    for (const SoundRow& row : SoundConfig) {
        const bool silent = row.sws.starts_with("none>");
        EXPECT_EQ(playSoundByConfig(row.sws).has_value(), !silent) << row.sws;
    }
    const ExpectedFindings unknown("unresolved table row", {"SoundConfig no such key"});
    EXPECT_FALSE(playSoundByConfig("no such key"));
    EXPECT_TRUE(logged("SoundConfig没有id：no such key"));
    EXPECT_TRUE(unknown.allNoted());
}

}  // namespace
