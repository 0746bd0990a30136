#pragma once

#include "engine/widget/Widget.h"
#include "protocol/team.h"
#include "ui/common/UIer.h"

/// Chooses the level of team monster that a group team hunts, one level a page: creates a team for it, or changes the
/// level of the team the player leads.
class CCTeamTargetEditView : public UIer {
public:
    enum EditType { Create = 1, Modify = 2 };

    CCTeamTargetEditView(BaseCom* ctrler, E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, int editType = Create);

    void onBtnOk();
    void nextPage();
    void prePage();
    void refreshPageBtnState();
    int getPage() const { return page_; }
    int getMaxPage() const { return maxPage_; }

    void onTouchEnded(const Touch& touch) override;

private:
    void initPageView();
    void initInfo();
    void showPage(int page);
    /// A swipe of more than a unit over the pages turns one.
    void onPageAreaTouch(Widget& area, TouchType type);

    E_TEAM_TYPE teamType_;
    EditType editType_;
    int page_ = 0;
    int maxPage_ = 0;
};
