/*
 * Shows or hides one full-screen animation according to whether the player is under attack. The
 * state is asked from slgCom once on entering, and from then on the begin and end events drive it.
 * The animation is made on the first show and only switched visible or hidden afterwards.
 */
#include "ui/slg/CCSlgBeAttack.h"

#include "Game.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/uiext.h"
#include "ui/slg/SlgBaseCom.h"

namespace {
constexpr int kEffectZOrder = 100;
}  // namespace

CCSlgBeAttack::CCSlgBeAttack(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/slg/CCSlgBeAttack");
    storeViewType(ViewType::partScr);
    ignoreGuideUpdate();
}

// Events sent before the layer entered never reached it, so an attack already under way has to be
// asked for here.
void CCSlgBeAttack::onEnter() {
    UIer::onEnter();
    switchBeAckScreenEffect();
}

void CCSlgBeAttack::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic.name == GlobalEvent::SLG_BE_ACK_BEGIN) showBeAckScreenEffect();
    if (topic.name == GlobalEvent::SLG_BE_ACK_END) hideBeAckScreenEffect();
}

void CCSlgBeAttack::switchBeAckScreenEffect() {
    if (Game.slgCom->isBeAttack()) return showBeAckScreenEffect();
    hideBeAckScreenEffect();
}

// Safe to repeat: a second begin event finds the animation made and just makes it visible again.
void CCSlgBeAttack::showBeAckScreenEffect() {
    if (!m_beAckScreenEffect) {
        Spine& effect = at("panEffect").add(Spine::create(kEffect));
        effect.setLocalZOrder(kEffectZOrder);
        effect.setPosition(display::width() / 2, display::height() / 2);
        // The border is drawn for the design's screen: it stretches to the edges of a wider or taller one.
        const AdaptScale screen = getAdaptSpaceScale();
        effect.setScaleX(screen.wScale);
        effect.setScaleY(screen.hScale);
        m_beAckScreenEffect = &effect;
    }
    m_beAckScreenEffect->setVisible(true);
}

// Before the first show there is nothing to hide, and none is created for it.
void CCSlgBeAttack::hideBeAckScreenEffect() {
    if (m_beAckScreenEffect) m_beAckScreenEffect->setVisible(false);
}
