#pragma once

#include "ui/common/UIer.h"

/// The leader's contact for the members, with the award that comes with leaving one: save it, have it announced in
/// the guild channel. Only the saved contact can be announced; each button rests 5 seconds after a press.
class LeagueWxAward : public UIer {
public:
    explicit LeagueWxAward(BaseCom* ctrler);

    void onClose() override;

private:
    std::string input() const;
    void onSave();
    void onBroadcast();
    void updateHorn();

    int64_t m_lastSave = 0;
    int64_t m_lastBroadcast = 0;
};
