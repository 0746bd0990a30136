/*
 * Keeps one cloned row per team in step with the world-map team data. The constructor builds the
 * rows once; updateTeamInfo then decides which of them show, stacks them and ends by calling
 * updateTeamTime. An action scheduled in onEnter repeats updateTeamTime so that times and progress
 * keep moving. The two methods share each row's `refresh` flag: updateTeamInfo sets it for open
 * teams, and updateTeamTime leaves all other rows alone.
 */
#include "ui/hud/SlgTeamWidget.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/SlgType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantData.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/deploy/DeployDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/view_util.h"

namespace {
constexpr Color kIdleColor = Color::rgb(0x7ee08a);
constexpr Color kLockedColor = Color::rgb(0xe5705a);
constexpr int kTeamPage = 1;
constexpr int kStatusPage = 2;
}  // namespace

SlgTeamWidget::SlgTeamWidget(Node& panel, Node& rowTemplate)
    : Component(panel),
      rowTemplate_(&rowTemplate),
      list_(panel.find("panTeamList")),
      background_(panel.find("imgSlgTeamBg")) {
    const int count = SlgBaseCom::getMaxTeamNum();
    // One slot more than there are teams, so that a team id can be used as the index directly.
    rows_.resize(size_t(count) + 1);
    // Builds from the highest team down to team 1. With four teams the order is 4, 3, 2, 1, and
    // buildRow gives them the tags 1, 2, 3, 4.
    for (int i = 1; i <= count; ++i) buildRow(count - i + 1);
}

// Clones the template and looks up its parts once. Without a template or a list the row's `root`
// stays empty, and updateTeamInfo skips such a row.
void SlgTeamWidget::buildRow(int team) {
    if (!rowTemplate_ || !list_) return;
    Row& row = rows_[size_t(team)];
    row.root = rowTemplate_->deepClone();
    row.root->setTag(SlgBaseCom::getMaxTeamNum() - team + 1);
    row.root->setName("team" + std::to_string(team));
    row.icon = row.root->find<ImageView>("imgIcon");
    row.red = row.root->find("imgRed");
    row.spineHolder = row.root->find("panSpine");
    row.deploy = row.root->find("imgDeploy");
    row.lock = row.root->find("imgLock");
    row.plate = row.root->find("imgbg2");
    // The time and the status icon are children of the plate, so a row without a plate has
    // neither.
    if (row.plate) {
        row.time = row.plate->find<Text>("txtTime");
        row.status = row.plate->find<ImageView>("imgStatus");
    }
    // The first row's height serves for all, as they are clones of one template.
    if (rowHeight_ == 0) rowHeight_ = row.root->getContentHeight();
    // Taken before any refresh recolours the text, because updateTeamTime needs the layout's own
    // colour for teams that are not idle.
    if (!layoutColor_ && row.time) layoutColor_ = row.time->getTextColor();
    list_->addChild(row.root);
    // The state is read at the tap, not when the row is built. A team known to be idle opens on
    // `kTeamPage`; any other, including one with no known data, opens on `kStatusPage`.
    bindClickFunc(*row.root, ClickHandler(this, [team](Widget&, TouchType) {
        const SlgTeam info = Game.slgCom->getTeamInfo(team);
        const bool idle = info.known && info.state == SLG_TEAM_STATE::Idle;
        Game.slgCom->openSlgTeamMainView(idle ? kTeamPage : kStatusPage, team);
    }));
}

// The check on `ticking_` prevents a second periodic action if one is already running. The full
// update then catches up with changes made while the widget was off stage.
void SlgTeamWidget::onEnter() {
    if (!ticking_) ticking_ = node().schedule(Task(&node(), [this] { updateTeamTime(); }), kRefreshSeconds);
    updateTeamInfo();
}

void SlgTeamWidget::onExit() {
    node().stopAction(ticking_);
    // Cleared so that the next onEnter schedules the refresh again.
    ticking_ = {};
}

// The effect is created at a row's first attack and afterwards only shown or hidden, so a team
// that is never attacked costs nothing.
void SlgTeamWidget::showAttack(Row& row, bool attacked) {
    if (!attacked) {
        if (row.attack) row.attack->setVisible(false);
        return;
    }
    if (!row.attack && row.spineHolder) {
        Spine& effect = row.spineHolder->add(Spine::create(kUnderAttack));
        effect.setLocalZOrder(1);
        effect.fixParentCenterPos();
        row.attack = &effect;
    }
    if (row.attack) row.attack->setVisible(true);
}

void SlgTeamWidget::updateTeamInfo() {
    const SlgBaseCom& slg = *Game.slgCom;
    // Every row starts hidden and without refresh, because a team that is neither open nor the
    // defence team is passed over below and must not keep its earlier state.
    for (Row& row : rows_) {
        if (row.root) row.root->setVisible(false);
        row.refresh = false;
    }
    std::vector<Row*> shown;
    for (int team = 1; team <= SlgBaseCom::getMaxTeamNum(); ++team) {
        Row& row = rows_[size_t(team)];
        if (!row.root) continue;
        const auto hide = [](const Weak<Node>& part) {
            if (part) part->setVisible(false);
        };
        if (slg.checkTeamOpen(team)) {
            row.root->setVisible(true);
            row.refresh = true;
            // The portrait stays hidden unless the team is deployed, has a leader and that leader
            // has an icon.
            if (row.icon) row.icon->setVisible(false);
            hide(row.red);
            hide(row.deploy);
            hide(row.lock);
            if (row.plate) row.plate->setVisible(true);
            showAttack(row, slg.checkTeamBeAck(team));
            if (row.red) row.red->setVisible(slg.isTeamDeployRed(team));
            if (!slg.checkTeamIsDeployed(team)) {
                if (row.deploy) row.deploy->setVisible(true);
            } else {
                const DeployRecord lineup = Game.deployDB->getDeploySLGList(team);
                // The first position of the line-up counts as the leader. An empty line-up gives
                // 0, which is treated as no leader.
                const int leader = lineup.pos.empty() ? 0 : lineup.pos.front();
                if (leader != 0 && row.icon) {
                    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(leader);
                    if (!attendant.icon.empty()) {
                        row.icon->loadTexture(attendant.icon);
                        row.icon->setVisible(true);
                    }
                }
            }
        } else if (team == SlgBaseCom::getDefTeamId()) {
            // `refresh` stays false for the locked row; otherwise the periodic pass would
            // overwrite the locked text and its colour.
            row.root->setVisible(true);
            if (row.icon) row.icon->setVisible(false);
            hide(row.red);
            hide(row.deploy);
            if (row.lock) row.lock->setVisible(true);
            showAttack(row, false);
            if (row.status) row.status->setVisible(false);
            if (row.time) {
                row.time->setString(std::string(kLocked));
                row.time->setTextColor(kLockedColor);
            }
            // Fitted here because updateTeamTime skips this row.
            fitPlate(row);
        } else {
            continue;
        }
        shown.push_back(&row);
    }
    const double count = double(shown.size());
    // Three rows give a height of 80 * 3 + 3 = 243.
    if (background_) background_->setContentHeight(kRowPitch * count + kBackgroundExtra);
    for (size_t k = 0; k < shown.size(); ++k) {
        // Positions count down to 0 for the last row, so hidden teams leave no gap. With three
        // rows of height 80 they are 160, 80 and 0.
        shown[k]->root->setPositionY((count - double(k + 1)) * rowHeight_);
    }
    updateTeamTime();
}

// Several states share an icon: Team_Atk and Team_Fight use that of Atk, Team_Back that of Back.
// Every other state uses its own number.
int SlgTeamWidget::statusIcon(int state) {
    using enum SLG_TEAM_STATE;
    const SLG_TEAM_STATE kind = SLG_TEAM_STATE(state);
    return kind == Team_Atk || kind == Team_Fight ? int(Atk) : kind == Team_Back ? int(Back) : state;
}

void SlgTeamWidget::fitPlate(Row& row) {
    if (!row.plate || !row.time) return;
    const double width = common_util::getStringPXSize(row.time->getString(), row.time->getFontSize()).width;
    row.plate->setContentWidth(width + kPlatePadding);
}

void SlgTeamWidget::updateTeamTime() {
    for (int team = 1; team < int(rows_.size()); ++team) {
        Row& row = rows_[size_t(team)];
        if (!row.refresh || !row.time) continue;
        const SlgTeam& info = Game.slgCom->getTeamInfo(team);
        // A team without known data is shown as idle.
        const SLG_TEAM_STATE state = info.known ? info.state : SLG_TEAM_STATE::Idle;
        if (row.status) {
            // Each pass shows the same icon and text as the last while the team does not change.
            if (const int icon = statusIcon(int(state)); std::exchange(row.statusShown, icon) != icon)
                row.status->loadTexture("uires/slg/icon_teamst_" + std::to_string(icon) + ".png");
            row.status->setVisible(true);
        }
        std::string text;
        // Tested first, so a state that passes this check shows its description even if a later
        // branch would match too. States that match no branch show their time.
        if (SLG_TEAM_MODIFY_ST(state)) {
            text = stringCfgCom.content("slg_team_desc_" + std::to_string(int(state)));
        } else if (state == SLG_TEAM_STATE::Gatter) {
            text = formatText("%0.1f%%", info.fPassPerCent);
        } else if (state == SLG_TEAM_STATE::FLDef) {
            text = stringCfgCom.content("slg_team_state_tips1");
        } else {
            text = TimeUtil.timeFormatStr(info.nTime);
        }
        // Must be worked out before setString replaces the old text. `plateFitted` forces a first
        // fit even when the text happens to equal the one already there.
        const bool changed = !row.plateFitted || row.time->getString() != text;
        row.time->setString(text);
        row.time->setTextColor(state == SLG_TEAM_STATE::Idle ? kIdleColor
                                                             : layoutColor_.value_or(Color::rgb(0xffffff)));
        if (changed) fitPlate(row);
        row.plateFitted = true;
    }
}
