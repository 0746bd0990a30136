#pragma once

#include "ui/common/SharedViewParams.h"
#include "ui/common/UIer.h"

/// The animated frame around a reward.
class ComAwardContent : public UIer {
public:
    ComAwardContent(const AwardFrameParams& params, const Ref<Node>& content);
};
