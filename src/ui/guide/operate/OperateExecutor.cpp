/*
 * Carries out a guide step: a command is completed and sent out at once, while the other types go
 * to a single mask that is reused. Widgets that a step points at get a watch that stops the guide
 * when they leave the scene. Stopping only marks the mask, which then removes itself at its tick,
 * unless a new step takes it over sooner.
 */
#include "ui/guide/operate/OperateExecutor.h"

#include "Game.h"
#include "config/GuideConfig.h"
#include "engine/scene/Director.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"

GAME_MODULE(OperateExecutor)

namespace {

/// Stops whatever step is on screen when its widget leaves the scene.
class GuideExitWatch : public Component {
public:
    using Component::Component;
    // The watch stays on the widget after its step, and the guide may already be gone when the
    // widget leaves, hence the check.
    void onExit() override {
        if (Game.guideCom) Game.guideCom->stopGuide(true);
    }
};

}  // namespace

OperateExecutor::OperateExecutor() : mask_(make<GuideMask>(this)) {}

OperateExecutor::~OperateExecutor() {
    mask_->removeFromParent();
}

void OperateExecutor::executeGuide(int stepId, const GuideExecParams& params) {
    const GuideRow* row = guideRowOf(stepId);
    if (!row) return;
    switch (row->type) {
        case GuideType::COMMAND: {
            const std::string key = row->widget.size() > 1 ? row->widgetText(1) : row->widgetText(0);
            // Completed before the command goes out, so that whatever the command sets off finds
            // this step already finished.
            Game.guideCom->doneCurrentSubGuide();
            if (!key.empty()) {
                Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, GuideCommand{stepId, key});
            }
            return;
        }
        case GuideType::Normal:
        case GuideType::HightLight:
            if (params.first) registerExitEvent(*params.first);
            break;
        case GuideType::DoubleWidget:
            if (params.first) registerExitEvent(*params.first);
            if (params.second) registerExitEvent(*params.second);
            break;
        case GuideType::Delay:
        case GuideType::Content: break;
    }
    showGuideMask(params.host.get(), params, *row);
}

void OperateExecutor::showGuideMask(UIer* /*host*/, const GuideExecParams& params, const GuideRow& row) {
    Scene* scene = director().getRunningScene();
    if (!scene) return;
    // A stopped mask leaves at its next tick, which may come after the next step: it goes now, and once.
    if (mask_->getParent()) mask_->removeFromParent();
    // Both calls come before the mask is added: entering reads the new row, and a flag left from
    // the last stop would remove the mask at its first tick.
    mask_->initData(params, row);
    mask_->setInvalidFlag(false);
    scene->add(mask_, UIZorder::ForceGuidH);
    mask_->show();
}

void OperateExecutor::registerExitEvent(Node& widget) {
    // A widget can be the target of many steps; one watch is enough, and more would stop the guide
    // several times on one exit.
    if (!widget.findComponent<GuideExitWatch>()) widget.addComponent<GuideExitWatch>();
}

void OperateExecutor::stopExecuteGuide() {
    mask_->setInvalidFlag(true);
}
