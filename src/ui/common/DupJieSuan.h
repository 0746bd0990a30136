#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// The settlement of a finished challenge.
class DupJieSuan : public UIer {
public:
    DupJieSuan(const AttrList& goods, const std::string& text, Task closing);
    void destroy(Task closed = {}) override;

private:
    Task closing_;
    bool holdsExperience_;
};
