#pragma once

#include <optional>
#include <string_view>

/// One track of music at a time and any number of effects, under the player's two switches.
namespace common_util {

/// Absent when nothing was started.
using SoundId = std::optional<int>;

/// Plays a `SoundConfig` row, as music or as an effect.
SoundId playSoundByConfig(std::string_view key);
/// A request for the current track never restarts it. With the music switched off it plays at volume 0.
SoundId playMusic(std::string_view file, bool loop = false);
SoundId playSound(std::string_view file, bool loop = false);
/// A recorded clip, at the level that the last effect or `setEffectVolume` left.
SoundId playWav(std::string_view file, bool loop = false);

void stopEffect(SoundId id);
/// Stops the last effect that `playSound` started, which `getSoundId` names.
void stopPreEffect();
int getSoundId();

/// Of the current track; before the first one, the level of those to come.
void setMusicVolume(double level);
void setEffectVolume(double level);
/// By default, back to what the music switch says.
void fadeMusic(std::optional<double> level = {});

void pauseMusic();
void resumeMusic();
/// These two leave the music as it is.
void pauseEffect();
void resumeEffect();
void pauseAllSounds();
void resumeAllSounds();
void stopAllSounds();

void preloadMusic(std::string_view file);
void preloadSound(std::string_view file);
void unloadSound(std::string_view file);
void uncacheSound(std::string_view file);
void unloadWav(std::string_view file);
void uncacheAllSound();

}  // namespace common_util
