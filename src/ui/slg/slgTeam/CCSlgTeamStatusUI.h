#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "ui/slg/SlgTeam.h"
#include "util/component/ScrollViewGridControlorV.h"

/// The Status page of the troops screen: a card for each attack coming at the player, each troop that is out, the
/// own garrison and the members garrisoning the castle, a placeholder inviting a defence and one for each idle troop,
/// two to a row. Each card offers what fits it: recall, speed up, add soldiers, cancel a garrison, set the defence,
/// and locate on the map. The cards read the world model's records as they are at each draw; what the view marks it
/// keeps in its own entries.
class CCSlgTeamStatusUI : public UIer {
public:
    struct Entry {
        enum class Kind { BeAck, LeagueBeAck, Troop, SetDef, HelpOther, HelpMe, Idle };
        Kind kind = Kind::Idle;
        /// The attacked unit of an attack, the troop of a troop or an idle placeholder.
        int id = 0;
        /// The garrisoning member of `HelpMe`.
        int64_t playerId = 0;
        bool operator==(const Entry&) const = default;
    };

    explicit CCSlgTeamStatusUI(BaseCom* ctrler = nullptr);

    void notify(Topic topic, const EventData& data) override;
    void updateView() { resetTeamList(); }
    const std::vector<Entry>& getList() const { return m_tTeamList; }
    /// The card of the entry at that position, counted from 1, while it is in view.
    Node* getCard(int index) const { return grid_.getRow(index); }

    static constexpr double kTickSeconds = 0.2;
    static constexpr double kButtonPitch = 50;
    static constexpr std::string_view kCardEffect = "suffer_ack_team";

protected:
    void onEnter() override;
    void updateFunc(double dt) override;

private:
    void resetTeamList();
    void updateTeamItemList();
    void drawCard(Node& card, const Entry& entry);
    void advanceDots();
    std::string withDots(std::string_view key) const;

    // Drawing parts
    void updateBtoInfo(Node& card, int line, const std::string& text, const std::string& icon = {},
                       std::optional<double> scale = {}, std::optional<double> percent = {});
    void showCountdown(Node& card, int line, int seconds, double percent);
    void showSoldiers(Node& card, int line, int64_t soldiers, int64_t most);
    void showPower(Node& card, int line, int64_t power);
    /// The troop's name with the icon of a state, its power and its soldiers.
    void drawStrength(Node& card, const std::string& name, SLG_TEAM_STATE icon, const SlgTeamInfo& troop);
    /// A single-figure card of a troop's target, with the troop's name.
    void drawTroopFigure(Node& card, const SlgTeam& troop, SLG_TEAM_STATE icon);
    static void setShowItemBtnList(Node& card, const std::vector<std::string>& buttons);
    void createBeAttackEffect(Node& card);
    void blindFigureLocationFunction(Node& figure, int tileKey, bool single);
    static void showLayout(Node& card, bool single, bool bottom);

    // One painter per kind of card
    void updateIdleTeamItem(Node& card);
    void updateSetDefTeamItem(Node& card);
    void updateAtkTeamItem(Node& card, const SlgTeam& troop);
    void updateBackTeamItem(Node& card, const SlgTeam& troop);
    void updateGatterTeamItem(Node& card, const SlgTeam& troop);
    void updateDefTeamItem(Node& card, const SlgTeam& troop);
    void updateFairyLandDefItem(Node& card, const SlgTeam& troop);
    void updateMKTeamAtkItem(Node& card, const SlgTeam& troop);
    void updataBeAckTeamInfo(Node& card, const SlgBeAckEntry& attack);
    void updateLeagueBeAckTeamInfo(Node& card, const SlgBeAckEntry& attack);
    void updateLeagueHelpOther(Node& card);
    void updateLeagueHelpMe(Node& card, const SlgHelper& helper);

    // Actions
    void onClickBack(int troopId);
    void onClickCancle(const Entry& entry);
    void onClickSpeed(const Entry& entry);
    void onClickAddSoldier(const Entry& entry);
    void onClickBtnSetDef();
    void onClickLocation(int tileKey);
    void bindButtons(Node& card, const Entry& entry);
    /// A confirmation the player may silence for the rest of the day.
    void askOncePerDay(std::string_view key, const Value& suffix, Task confirmed);

    UnitInfo garrisonedCastle() const;

    std::vector<Entry> m_tTeamList;
    bool m_bResetInfo = true;
    std::string dots_ = ".";
    double dotsAt_ = 0;
    double sinceTick_ = 0;
    ScrollViewGridControlorV<Entry> grid_;
};
