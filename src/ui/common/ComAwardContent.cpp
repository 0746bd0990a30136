#include "ui/common/ComAwardContent.h"

#include "engine/core/Findings.h"

ComAwardContent::ComAwardContent(const AwardFrameParams& /*params*/, const Ref<Node>& /*content*/) {
    notYetBuilt("ComAwardContent::ComAwardContent");
}
