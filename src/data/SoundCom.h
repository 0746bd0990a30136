#pragma once

#include "lib/BaseCom.h"

/// Plays the voice lines of stories and guides, one at a time.
class SoundCom : public BaseCom {
public:
    /// An empty path leaves the current line playing.
    void playSoundTalk(const std::string& path);
    void stopSoundTalk();
    void clear() override { talkSoundId_.reset(); }

private:
    std::optional<int> talkSoundId_;
};
