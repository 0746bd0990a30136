/*
 * Draws a castle from its record: plate, prosperity bar, figure, shield, and the troop controls
 * beside the plate. updateInfo drives it all and branches on whether the castle is the player's
 * own, since the controls then edit the defence team, while at a league member's castle they offer
 * help. The state of the teams and helpers is read from the game's shared components at that
 * moment, so a change there shows only after another updateInfo. The plate is laid out last, from
 * the final name.
 */
#include "ui/slg/slgActor/WorldCastel.h"

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "types/AttrType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {
constexpr Vec2 kShieldAt{100, 85};
constexpr double kShieldScale = 0.55;
}  // namespace

void WorldCastel::attachWidget() {
    // The base goes first: it binds the plate and takes the widget's middle, from which the
    // controls are placed later.
    MapActor::attachWidget();
    btnAddtroop_ = node().find<Widget>("btnAddtroop");
    panShowTroop_ = node().find<Widget>("panShowTroop");
    if (btnAddtroop_) {
        btnAddtroop_->setLocalZOrder(kControlsZ);
        btnAddtroop_->setScale(kAddTroopScale);
    }
    if (panShowTroop_) panShowTroop_->setLocalZOrder(kControlsZ);
    // Both stand just right of the plate's end.
    for (Widget* control : {btnAddtroop_.get(), panShowTroop_.get()}) {
        if (control) control->setAnchorPoint({0, 0.5});
    }
}

void WorldCastel::onDestroy() {
    MapActor::onDestroy();
    layout_ = nullptr;
}

void WorldCastel::updateInfo(const WorldCastleRecord* record) {
    if (!record) return;
    setData(*record);
    const WorldCastleRecord& castle = *getData();
    setName(castle.name);
    setLevel(castle.lv);
    drawFigure(castle);
    // A total of 200 reduced by 50 fills 75 percent. A total of 0 gives an empty bar instead of a
    // division by zero.
    setProgressPercent(castle.totle_prosperity > 0
                           ? double(saturatingSub(castle.totle_prosperity, castle.reduce_prosperity)) /
                                 double(castle.totle_prosperity) * 100
                           : 0);
    setProgressVisible(true);
    showShield(castle.safe_state != 0);
    if (Game.playerDB->isPlayerSelf(castle.player_id)) {
        drawOwnControls();
        setName(stringCfgCom.content("slg_my_castle"), kOwnInk);
        node().setName(kOwnCastle);
    } else {
        drawOtherControls(castle);
        setName(castle.name, kOtherInk);
        node().setName("castle");
    }
    // Has to come after the last setName, as the width is measured from the text now in the label.
    adjustNamePosX();
}

void WorldCastel::drawFigure(const WorldCastleRecord& castle) {
    // A level below 1 is drawn as level 1, so the row looked up is the building type times 100
    // plus at least 1. Without a row, the figure and animation stay as they were; the area decal
    // is still set.
    const int level = std::max(1, castle.lv);
    if (const SlgBuildLvRow* row =
            SlgBuildLvConfig.find(clampedTo<int>(int64_t(E_BUILDING_TYPE::DONGFU) * 100 + level))) {
        const bool ruins = checkCastleIsRuins(castle.reduce_prosperity, castle.totle_prosperity);
        // Ruins replace only the figure's frame; the row's animation is set either way.
        setActorSprite(ruins ? SLG_CASTLE_RUINS_NAME : std::string_view(row->map_imgName));
        setActorSpine(row->map_spine);
    }
    showWorldAreaOf(castle.pos, kAreaDecal);
}

void WorldCastel::showShield(bool shown) {
    if (!shown) {
        if (shield_) shield_->setVisible(false);
        return;
    }
    // Made at the first need and then only hidden or shown, so a castle that is never shielded
    // carries no such node.
    if (!shield_) {
        shield_ = Spine::create(kShield);
        shield_->setPosition(kShieldAt);
        shield_->setScale(kShieldScale);
        node().addChild(shield_);
    }
    shield_->setVisible(true);
}

// Null hides the panel and leaves its old icon in place, which is replaced before the panel is
// next used with an attendant.
void WorldCastel::showTroop(const SlgTeamAtt* attendant) {
    if (!panShowTroop_) return;
    panShowTroop_->setVisible(attendant != nullptr);
    if (!attendant) return;
    if (auto* icon = panShowTroop_->find<ImageView>("icon")) {
        icon->loadTexture(Game.attendantDB->getAttendantDataByTid(attendant->att_id).icon);
    }
}

void WorldCastel::drawOwnControls() {
    setNameBg(kOwnPlate);
    const SlgTeamAtt* first = Game.slgCom->getMyDefTeamAttInfo();
    const bool open = Game.slgCom->checkDefTeamOpen();
    // Button and panel exclude each other: an open team with no attendant shows the button, one
    // with an attendant shows the panel, and a closed team shows neither.
    if (btnAddtroop_) btnAddtroop_->setVisible(open && !first);
    showTroop(open ? first : nullptr);
    const auto editDefence = [owner = &node()](Widget&, TouchType) {
        Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Def,
                                           Callback<bool(int)>{owner, [](int) { return true; }});
    };
    if (btnAddtroop_) bindClickFunc(*btnAddtroop_, ClickHandler(&node(), editDefence));
    if (panShowTroop_) bindClickFunc(*panShowTroop_, ClickHandler(&node(), editDefence));
    node().setVisible(true);
}

void WorldCastel::drawOtherControls(const WorldCastleRecord& castle) {
    setNameBg(kOtherPlate);
    if (btnAddtroop_) btnAddtroop_->setVisible(false);
    if (panShowTroop_) panShowTroop_->setVisible(false);
    // The widget may have shown the player's own castle before, so the handler that edits the
    // defence is replaced by one that does nothing.
    if (panShowTroop_) bindClickFunc(*panShowTroop_, ClickHandler(&node(), [](Widget&, TouchType) {}));
    const int64_t league = Game.playerDB->getLeagueID();
    // League 0 means having none, so two players without a league do not count as allies. Both
    // controls are already hidden at this point.
    if (league == 0 || league != castle.league_id) return;
    const SlgTeamAtt* first = Game.slgCom->getMyDefTeamAttInfo();
    const int helping = Game.slgMapCom->getSelfPlayerHelpPos();
    // The player helps one place at a time: here, the panel shows the team's first attendant; at
    // another castle, neither control shows; at none (0), the button appears if the team is open
    // and manned, a helper's place is free and the castle is near enough.
    if (helping == castle.pos) {
        showTroop(first);
    } else if (Game.slgCom->checkDefTeamOpen() && first &&
               Game.slgMapCom->getHelpersCount(castle.pos) < systemParam<int>(kHelpersParam) && helping == 0 &&
               SlgBaseCom::checkInHelpDistance(castle.pos)) {
        if (btnAddtroop_) btnAddtroop_->setVisible(true);
    }
    if (btnAddtroop_) {
        bindClickFunc(*btnAddtroop_,
                      ClickHandler(&node(), [owner = castle.player_id, pos = castle.pos](Widget&, TouchType) {
                          Game.slgCom->openLeagueHelpUI(owner, pos);
                      }));
    }
}

double WorldCastel::calcNameContentWidth() const {
    double width = levelSlotWidth();
    if (const Text* name = nameLabel()) width += name->getContentWidth() + kNameExtra;
    // A short name does not shrink the plate below the least width, which also keeps the bar's
    // surroundings steady.
    return std::max(kLeastPlateWidth, width);
}

void WorldCastel::adjustNamePosX() {
    Node* plate = namePlate();
    if (!plate) return;
    const double width = calcNameContentWidth();
    if (Node* background = plate->find("ImgNameBg")) background->setContentWidth(width);
    plate->setContentWidth(width);
    plate->setPositionX(namePosX());
    // Must run before the loop below: it sets the name left-aligned after the level, and the
    // castle then overrides that by centring the name with the bar.
    layNameLabels();
    for (Node* part : {progressBar(), progressBg(), static_cast<Node*>(nameLabel())}) {
        // On a plate 120 wide, the bar and the name are centred at 65.
        if (part) part->setPositionX(width / 2 + 5);
    }
    if (Text* name = nameLabel()) name->setAnchorPoint({0.5, 0.5});
    for (Node* control : {static_cast<Node*>(btnAddtroop_.get()), static_cast<Node*>(panShowTroop_.get())}) {
        // With the plate at 100 and 120 wide, the controls begin at 160; their left anchor makes
        // them grow away from the plate.
        if (control) control->setPositionX(namePosX() + width / 2);
    }
}
