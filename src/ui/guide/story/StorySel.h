#pragma once

#include "ui/common/UIer.h"

/// The GM tools' story picker: every story of the table, five a row; a tap plays one.
class StorySel : public UIer {
public:
    explicit StorySel(BaseCom* ctrler = nullptr);

private:
    void onBtnClicked(int storyId);
};
