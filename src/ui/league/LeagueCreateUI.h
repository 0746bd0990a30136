#pragma once

#include <optional>
#include <string>

#include "types/AttrTriple.h"
#include "types/LeagueType.h"
#include "ui/common/UIer.h"

/// The key of the text that refuses a typed guild or player name, in the order the checks run: empty, any byte of the
/// ASCII range, a blocked word. None when the name may be sent.
std::optional<std::string> leagueNameRefusal(std::string_view text, bool guildMode = true);

/// The dialog in which a player without a guild names a new one and pays for it.
class LeagueCreateUI : public UIer {
public:
    explicit LeagueCreateUI(BaseCom* ctrler);

    static AttrList getCostList();

private:
    void onConfirm();
    void setTip(const std::string& text);
    void showLeaderBuff();
};

/// The join conditions of the own guild; every change is sent at once, with all three values.
class LeagueSettingUI : public UIer {
public:
    explicit LeagueSettingUI(BaseCom* ctrler);

    void onSave();

private:
    struct Conditions {
        int dh = 0;
        int64_t power = 0;
        int autoJoin = 0;
    };
    Conditions m_data;
};

/// The pending applications to the own guild: accept or reject each, a power sort, accept as many as fit, reject all.
class LeagueApplyListUI : public UIer {
public:
    explicit LeagueApplyListUI(BaseCom* ctrler);

    void showView(E_LEAGUE_SORT_TYPE order = E_LEAGUE_SORT_TYPE::DEFAULT);
    void onBtnAutoAcceptClicked();
    void onBtnAutoRejectClicked();
    /// The order the power header sorts by at its next click.
    int getPowerSort() const { return m_power_sort; }

private:
    int m_power_sort = int(E_LEAGUE_SORT_TYPE::POWER);
};
