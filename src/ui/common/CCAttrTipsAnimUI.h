#pragma once

#include "engine/scene/Node.h"
#include "ui/common/SharedViewParams.h"

/// Floats changes of attributes over the screen, a line after another. It is on the scene only meanwhile.
class CCAttrTipsAnimUI : public Node {
public:
    CCAttrTipsAnimUI();
    void playerAttrTip(const std::vector<AttrTip>& tips);

private:
    void onCleanup() override;
    Node& addLine();
    void startLine(const AttrTip& tip);
    void rest(Node& line);

    Weak<Node> model_;
    std::vector<Weak<Node>> idle_;
    std::vector<Weak<Node>> flying_;
};
