#include "ui/mystery/mysteryLogic/MysteryLogicNode.h"

#include "config/MysteryDupData.h"
#include "engine/core/Findings.h"

MysteryLogicNode::MysteryLogicNode(const MysteryProcess& process, bool history, MysteryInstance& instance)
    : process_(process), history_(history), instance_(instance) {}

int64_t MysteryLogicNode::getNodeLogicId() const {
    return process_.logicId;
}

void MysteryLogicNode::onLaunchLogicNode() {
    notYetBuilt("MysteryLogicNode::onLaunchLogicNode");
}

void MysteryLogicNode::jumpToExcInstruct(int /*index*/) {
    notYetBuilt("MysteryLogicNode::jumpToExcInstruct");
}

void MysteryLogicNode::onConditionComplete(int64_t /*conditionId*/) {
    notYetBuilt("MysteryLogicNode::onConditionComplete");
}

void MysteryLogicNode::resumeLogicNode() {
    notYetBuilt("MysteryLogicNode::resumeLogicNode");
}
