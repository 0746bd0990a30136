#pragma once

#include "lib/BaseCom.h"

/// The player's sound switches and other device settings.
class SettingCom : public BaseCom {
public:
    /// `G_ON` or `G_OFF`. Static, since sounds also play before the feature modules exist.
    static int getBGMStatus();
    static int getAudioStatus();
    void setBGMStatus(int state);
    void setAudioStatus(int state);
};
