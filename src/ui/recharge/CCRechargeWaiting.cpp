#include "ui/recharge/CCRechargeWaiting.h"

#include "protocol/recharge.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"

CCRechargeWaiting::CCRechargeWaiting(BaseCom* ctrler, int limit) : UIer(ctrler), limit_(limit) {
    loadLayout("ui/recharge/CCRechargeWaiting", ViewType::partScr);
    at("panSpine").add(Spine::create("recharge2")).fixParentCenterPos();
    scheduleUpdate();
}

void CCRechargeWaiting::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(cmd::RechargeDone)) return destroy();
    // The payment's answer keeps the overlay up a while longer, but only once it has been up for two seconds.
    if (topic == Topic(GlobalEvent::ON_SDK_RECHARGE_CALLBACK) && counter_ >= 2) counter_ = 0;
}

void CCRechargeWaiting::onSecondEvent(double /*dt*/) {
    if (++counter_ > limit_) doSthDelay([this] { destroy(); });
}
