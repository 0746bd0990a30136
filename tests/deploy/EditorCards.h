#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/Node.h"
#include "ui/deploy/CCDeployUI.h"

/// The face of the list card of that attendant or talisman on the line-up editor's page in view.
inline Node& editorListCard(CCDeployUI& editor, int tid) {
    Node& list = editor.at("scv");
    const Rect box = list.getGlobalFixedBoundingBox();
    Node* found = nullptr;
    list.traverseChildren([&](Node& node) {
        if (node.getTag() == tid && node.getChildByName("node") && node.isVisible() &&
            box.contains(node.getGlobalFixedBoundingBox().center()))
            found = &node.at("node");
        return !found;
    });
    if (!found) throw std::runtime_error("no card " + std::to_string(tid));
    return *found;
}
