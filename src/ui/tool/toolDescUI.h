#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// Describes any item, currency or value, with the conditions for using it.
class toolDescUI : public UIer {
public:
    explicit toolDescUI(const AttrTriple& thing);

protected:
    int defaultZOrder() const override { return UIZorder::Dialog; }
};
