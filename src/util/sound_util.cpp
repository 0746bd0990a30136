/*
 * Starts, stops and adjusts sounds through the audio engine, with one `SoundState` service as the
 * shared memory. That state remembers the current music file and its track, the levels, and the id
 * of the last effect. The player's settings are read again when a sound is requested, not when
 * they change. Pausing effects separately from music is built from the engine's calls for all
 * sounds, followed by a correction for the music track.
 */
#include "util/sound_util.h"

#include "Game.h"
#include "config/SoundConfig.h"
#include "engine/audio/Audio.h"
#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "types/ViewType.h"
#include "ui/setting/SettingCom.h"

namespace common_util {
namespace {

constexpr int kMusicType = 1;
constexpr double kMusicGain = 0.5;
constexpr double kEffectGain = 2;

struct SoundState {
    std::string currMusic;
    SoundId track;
    double musicSwitch = 1;
    double music = 1;
    double effect = 1;
    int lastEffect = 0;
};

SoundState& state() {
    return service<SoundState>();
}

// An empty name is refused silently, while a name without a file is also recorded as a finding.
bool exists(std::string_view file) {
    if (file.empty()) return false;
    if (files().isFileExist(file)) return true;
    noteUnresolved("sound", file);
    return false;
}

bool isTrack(Audio::State wanted) {
    return state().track && audio().getState(*state().track) == wanted;
}

bool areEffectsOn() {
    return SettingCom::getAudioStatus() != G_OFF;
}

}  // namespace

SoundId playSoundByConfig(std::string_view key) {
    const SoundRow& row = SoundConfig.get(key);
    return (row.type == kMusicType ? playMusic : playSound)(row.filePath(), row.loop == 1);
}

SoundId playMusic(std::string_view file, bool loop) {
    if (!exists(file)) return std::nullopt;
    SoundState& sound = state();
    // The switch is read before the test for the same file, so that a repeated request still
    // refreshes the value that `fadeMusic` falls back on.
    sound.musicSwitch = SettingCom::getBGMStatus() == G_OFF ? 0 : 1;
    if (file == sound.currMusic) return std::nullopt;
    sound.currMusic = file;
    stopEffect(sound.track);
    // With the switch on and a level of 1 the track starts at 1 * 1 * 0.5 = 0.5. With the switch
    // off it starts at 0 but still runs, so a later volume change can make it audible.
    return sound.track = audio().play(file, loop, sound.musicSwitch * sound.music * kMusicGain);
}

SoundId playSound(std::string_view file, bool loop) {
    if (!exists(file)) return std::nullopt;
    // This replaces whatever `setEffectVolume` stored, even if the game is in the background and
    // nothing is played. `playWav` later tests the value left here.
    state().effect = areEffectsOn() ? 1 : 0;
    if (state().effect == 0 || !Game.isFore()) return std::nullopt;
    const SoundId id = audio().play(file, loop, state().effect * kEffectGain);
    if (id) state().lastEffect = *id;
    return id;
}

SoundId playWav(std::string_view file, bool loop) {
    // The stored effect level only decides whether the clip may play; it is not passed on to the
    // engine. The clip's id is not kept either, so `stopPreEffect` does not reach it.
    if (!areEffectsOn() || !Game.isFore() || file.empty() || state().effect <= 0) return std::nullopt;
    return audio().play(file, loop);
}

void stopEffect(SoundId id) {
    if (id) audio().stop(*id);
}

void stopPreEffect() {
    stopEffect(getSoundId());
}

int getSoundId() {
    return state().lastEffect;
}

// A current track takes the level as given, without `kMusicGain`, and the stored level stays as it
// was. Without a track the level is stored, and `playMusic` multiplies it in.
void setMusicVolume(double level) {
    if (state().track) {
        audio().setVolume(*state().track, level);
    } else {
        state().music = level;
    }
}

void setEffectVolume(double level) {
    state().effect = level;
}

void fadeMusic(std::optional<double> level) {
    // The change is immediate. A stored music level of 0 blocks it altogether.
    if (state().music > 0 && state().track) setMusicVolume(level.value_or(state().musicSwitch));
}

void pauseMusic() {
    if (state().track) audio().pause(*state().track);
}

void resumeMusic() {
    if (state().track) audio().resume(*state().track);
}

void pauseEffect() {
    // The state has to be read before everything is paused, since afterwards a playing track could
    // not be told from one that was paused already.
    const bool wasPlaying = isTrack(Audio::State::Playing);
    pauseAllSounds();
    if (wasPlaying) resumeMusic();
}

void resumeEffect() {
    // Music that was paused beforehand is paused again, because resuming all sounds would
    // otherwise start it too.
    const bool wasPaused = isTrack(Audio::State::Paused);
    resumeAllSounds();
    if (wasPaused) pauseMusic();
}

void pauseAllSounds() {
    audio().pauseAll();
}

void resumeAllSounds() {
    audio().resumeAll();
}

void stopAllSounds() {
    audio().stopAll();
    // Without this, `playMusic` would take the stopped file for the current one and refuse to
    // start it again.
    state().currMusic.clear();
}

void preloadMusic(std::string_view file) {
    audio().preload(file);
}

void preloadSound(std::string_view file) {
    audio().preload(file);
}

void unloadSound(std::string_view file) {
    audio().uncache(file);
}

void uncacheSound(std::string_view file) {
    audio().uncache(file);
}

void unloadWav(std::string_view file) {
    audio().uncache(file);
}

void uncacheAllSound() {
    stopAllSounds();
    audio().uncacheAll();
}

}  // namespace common_util
