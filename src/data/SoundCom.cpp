/*
 * Remembers the id of the voice line last started, so that the next one can stop it first.
 */
#include "data/SoundCom.h"

#include "util/sound_util.h"

GAME_MODULE(SoundCom)

void SoundCom::playSoundTalk(const std::string& path) {
    if (path.empty()) return;
    stopSoundTalk();
    talkSoundId_ = common_util::playSound(path);
}

void SoundCom::stopSoundTalk() {
    // The id is emptied as it is handed over, so it is not used for a second stop.
    common_util::stopEffect(std::exchange(talkSoundId_, {}));
}
