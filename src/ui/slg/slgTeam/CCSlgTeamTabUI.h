#pragma once

#include <vector>

#include "ui/common/UIer.h"

/// The troops screen: a tab with the troops and their line-ups, a tab with what each troop is doing and what is
/// coming at the player, and above them the soldiers at home with the way to make more.
class CCSlgTeamTabUI : public UIer {
public:
    enum Tab { Edit = 1, Status = 2 };

    explicit CCSlgTeamTabUI(BaseCom* ctrler, int tab = Edit);

    void notify(Topic topic, const EventData& data) override;
    void updatePanel();
    void updateTab();
    void updateTabRedStatus();
    void onTabClicked(int tab);
    void destroy(Task closed = {}) override;
    int getTab() const { return m_tab_type; }
    /// The view of the tab shown.
    UIer* getPage() const { return p_win_lst.empty() ? nullptr : p_win_lst.front().get(); }

private:
    void onBtnAdd();
    void destroyPages();

    int m_tab_type;
    std::vector<Ref<UIer>> p_win_lst;
};
