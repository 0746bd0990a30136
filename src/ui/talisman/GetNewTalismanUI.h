#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

/// The reveal of a talisman whose template the player has never owned. The get-goods popup waits while one is open.
class GetNewTalismanUI : public UIer {
public:
    /// Before the looping light starts behind and in front of the talisman.
    static constexpr double kGlowDelay = 0.5;

    GetNewTalismanUI(BaseCom* ctrler, const TalismanData& talisman);
    const TalismanData& getData() const { return m_talisman; }
    void onClose() override;
    /// Every command passes it by.
    void notify(Topic, const EventData&) override {}

private:
    void playReveal();

    TalismanData m_talisman;
};
