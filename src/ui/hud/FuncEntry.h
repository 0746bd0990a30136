#pragma once

#include "engine/scene/Node.h"

struct FuncListRow;

/// A cell of the function list: it shows one entry, keeps its red dot current and opens it.
class FuncEntry : public Component {
public:
    explicit FuncEntry(Node& cell);

    /// Nothing happens when it shows that entry already.
    void refreshCell(int entryId);
    void onEnter() override { checkRed(); }

private:
    void initCell(const FuncListRow& entry);
    void checkRed();
    void onButtonClicked();

    /// 0 until it is filled.
    int entryId_ = 0;
};
