#pragma once

#include "ui/common/SpinnerView.h"

/// The spinner that shows while the server is slow; it closes when nobody waits or its time is up.
class LoadingWait : public SpinnerView {
public:
    explicit LoadingWait(BaseCom* ctrler);

    void setRemainTime(double seconds) { remainTime_ = seconds; }
    void addCount() { ++refCount_; }
    void cutCount() { --refCount_; }
    void setRefCount(int count) { refCount_ = count; }
    int refCount() const { return refCount_; }

protected:
    void onEnter() override;
    void updateFunc(double dt) override;
    void onShow() override;
    void onHide() override;

private:
    double remainTime_ = 5;
    int refCount_ = 0;
    Weak<Action> giveUp_;
};
