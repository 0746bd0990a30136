#pragma once

#include "types/CommType.h"
#include "ui/common/UIer.h"

class Spine;

/// A red warning laid over whatever is shown while an attack is on its way to the player. It stays once made; the
/// world model's begin and end events show and hide its animation.
class CCSlgBeAttack : public UIer {
public:
    explicit CCSlgBeAttack(BaseCom* ctrler = nullptr);

    void onEnter() override;
    void notify(Topic topic, const EventData& data) override;
    void switchBeAckScreenEffect();
    void showBeAckScreenEffect();
    void hideBeAckScreenEffect();
    int defaultZOrder() const override { return UIZorder::Highest; }

    /// Null until first shown.
    Spine* getEffect() const { return m_beAckScreenEffect.get(); }

    static constexpr std::string_view kEffect = "suffer_ack_screen";

private:
    Weak<Spine> m_beAckScreenEffect;
};
