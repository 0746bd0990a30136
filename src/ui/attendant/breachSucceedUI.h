#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"

/// Celebrates a breakthrough from the step `breach`; a tap closes it.
class breachSucceedUI : public UIer {
public:
    breachSucceedUI(BaseCom* ctrler, int tid, int breach);
    /// The back key must tell the hub too.
    void destroy(Task closed = {}) override;

private:
    void showContents(int breach);
    void playEntrance();
    void showInfo();
    void addEffect(std::string_view host, std::string_view path, const std::string& clip, bool loops, int zOrder);

    AttendantData data_;
};
