#pragma once

#include "ui/role/AppearanceView.h"

/// Where the player dresses the own head: avatar, pendant and title, a tab for each.
class roleChangeShapeUI : public AppearanceView {
public:
    roleChangeShapeUI();

private:
    void onChangeState(E_ROLE_SHAPE_TYPE kind);
    void buildTitleGrid();
    void updateTabMarks();
    void redraw() override;
    void drawPicture(Node& cell, const RoleResRow& row) override;
    void drawPreview() override;
    /// Those owned come first, then those that can be activated.
    static Rows nearestFirst(Rows rows);

    E_ROLE_SHAPE_TYPE tab_ = E_ROLE_SHAPE_TYPE::AVATAR;
    /// What was worn when the tab was opened; the preview shows the selection together with the rest of it.
    std::map<E_ROLE_SHAPE_TYPE, int> outfit_;
};
