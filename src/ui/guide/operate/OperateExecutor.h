#pragma once

#include "lib/BaseCom.h"

struct GuideExecParams;
struct GuideRow;
class GuideMask;
class UIer;

/// Carries out a guide step: a command at once, every other kind on the one guide mask.
class OperateExecutor : public BaseCom {
public:
    OperateExecutor();
    ~OperateExecutor() override;

    void executeGuide(int stepId, const GuideExecParams& params);
    void showGuideMask(UIer* host, const GuideExecParams& params, const GuideRow& row);
    /// The guide decides again when the widget leaves the scene, now or later.
    void registerExitEvent(Node& widget);
    /// The mask goes at its next tick.
    void stopExecuteGuide();
    GuideMask& mask() const { return *mask_; }

private:
    Ref<GuideMask> mask_;
};
