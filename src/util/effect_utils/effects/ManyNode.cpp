#include "util/effect_utils/effects/ManyNode.h"

#include "engine/action/Actions.h"
#include "util/common_util.h"
#include "util/effect_utils/effects/NodeAction.h"

namespace {

double around(double centre, double extent) {
    return common_util::rand(centre - extent / 2, centre + extent / 2);
}

void scatter(Node& node, const ManyNodeArgs& args) {
    const Vec2 target{around(args.rect.x, args.rect.width), around(args.rect.y, args.rect.height)};
    const double delay = common_util::rand(0, args.maxDalay) * args.dur;
    const double seconds = std::max(0.0, args.dur - common_util::rand(0, args.maxRemain) * args.dur - delay);
    const auto arrive = [&node, endAction = args.endAction] {
        if (endAction) make<NodeAction>(node, *endAction)->run();
    };
    node.runSeq({act::delay(delay), act::show(), act::moveTo(seconds, target, args.bBack ? ease::backIn : ease::linear),
                 act::call({&node, arrive})});
}

}  // namespace

void ManyNode::execute() {
    for (const Weak<Node>& member : unit().nodes) {
        if (member) scatter(*member, args<ManyNodeArgs>());
    }
    scheduleUpdate();
}
