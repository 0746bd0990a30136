#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// The settlement of a finished challenge.
class DupJieSuan : public UIer {
public:
    DupJieSuan(const AttrList& goods, const std::string& text, Task closed);
};
