/*
 * Runs the contest's home page on a local copy of the land records, keyed by land id. showLand
 * sets curLand_, and the drawing methods and button handlers then read curLand_ and look its
 * record up afresh, so a message that replaces records needs only a redraw. A land without a
 * record gets a cleared page with its buttons disabled. Server replies update the copy first and
 * the widgets second, state events redraw marks and options, and the tick each second renews only
 * the contest time.
 */
#include "ui/slg/slgContest/CCSlgContestMain.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/GameSystemConfig.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgContest/ContestBar.h"
#include "util/spine_util.h"

namespace {

constexpr int kPlaces = 3;
constexpr double kBannerStep = 0.33;
constexpr double kFigureScale = 0.76;
constexpr double kFemaleRaise = 10;
constexpr int kMaleFigure = 6001;
constexpr int kFemaleFigure = 6002;
// The tag lets the banner loop be stopped without keeping a pointer to its action.
constexpr int kBannerTag = 3310;
constexpr std::string_view kEmptyPlate = "uires/slg/board_dt06.png";

std::string pageBackground(int landId) {
    return formatText("uires/bg/bg_1%s.png", landId);
}

}  // namespace

CCSlgContestMain::CCSlgContestMain(std::optional<int> landId, const std::vector<SlgCaveInfo>& lands) {
    loadLayout("ui/slg/slgContest/CCSlgContestMain", ViewType::fullScr);
    for (const SlgCaveInfo& land : lands) lands_[land.id] = land;
    // The list items must exist before showLand runs at the end, since it marks the chosen one by
    // name.
    buildLandList();
    for (int place = 1; place <= kPlaces; ++place) {
        Node& slot = at("panShow" + std::to_string(place));
        spine_util::createSpine(EffMgrConfig.file_name("slgtitle" + std::to_string(place)), slot.at("panTitle"));
        // The place is captured by value, because the loop variable is gone when the button is
        // pressed.
        onClick(slot.at("btnPrise"), [this, place] { like(place); });
    }
    onClick("btnGo", &CCSlgContestMain::goToLand);
    onClick("btnPos", &CCSlgContestMain::goToLand);
    onClick("btnTips", [this] {
        if (const SlgCaveInfo* land = findLand(curLand_)) Game.slgCom->openCaveTips(*land);
    });
    onClick("btnPersonRank", [this] {
        const SlgCaveInfo* land = findLand(curLand_);
        if (!land) return;
        const int64_t guild = Game.playerDB->getLeagueID();
        // A land id of 0 for the defending guild never matches. Without that test, a player whose
        // own guild id is 0 would count as a defender of a land nobody defends.
        const bool defending = land->def_league_id != 0 && land->def_league_id == guild;
        Game.slgCom->openCaveRankUi(
            RankBoards::contest(curLand_, defending ? E_SLG_CONTEST_RANK::DEFENDERS : E_SLG_CONTEST_RANK::ATTACKERS));
    });
    onClick("btnLeagueRank", [this] {
        if (findLand(curLand_)) Game.slgCom->openCaveRankUi(RankBoards::contest(curLand_, E_SLG_CONTEST_RANK::GUILDS));
    });
    onClick("btnCollect", [this] {
        if (const SlgCaveInfo* land = findLand(curLand_)) Game.slgCom->openCaveZhengShouUi(*land);
    });
    onClick("btnShop", &CCSlgContestMain::onShop);
    onClick("btnClose", [this] { destroy(); });

    onNotify(cmd::SlgCaveLike, &CCSlgContestMain::onLiked);
    // Only the lands in the message are replaced; the others keep their records. The redraw also
    // revives a page that was cleared because its land had no record until now.
    onNotify(cmd::SlgCaveDetail, [this](const s2c_slg_cave_lands& fresh) {
        for (const SlgCaveInfo& land : fresh.fairy_land_info) lands_[land.id] = land;
        showLand(curLand_);
    });
    onNotify({GlobalEvent::SLG_CAVE_STATE_CHANGE}, [this] {
        drawLandMarks();
        drawOptions();
    });
    onNotify({cmd::SlgCaveMyInfo, cmd::SlgCaveCollect}, [this] { drawRedDots(); });

    showLand(chooseFirstLand(landId));
    scheduleUpdate();
}

// The caller's id is returned unchecked, since showLand copes with a land that has no record. With
// nothing stored yet, the fallback is land 1.
int CCSlgContestMain::chooseFirstLand(std::optional<int> landId) {
    if (landId) return *landId;
    for (const int open : Game.slgCom->getCaveOpenList()) {
        const SLG_CAVE_OPEN_STATE state = Game.slgCom->getCaveOpenState(open);
        if (state == SLG_CAVE_OPEN_STATE::Open || state == SLG_CAVE_OPEN_STATE::Preview) return open;
        break;
    }
    return int(Game.localDB->getIntForKey(kCachedLandKey, 1));
}

// The pointer leads into lands_ and is null for a land without a record, so callers test it. A
// later detail message overwrites the record it points to; look it up again rather than keep it.
const SlgCaveInfo* CCSlgContestMain::findLand(int landId) const {
    const auto found = lands_.find(landId);
    return found == lands_.end() ? nullptr : &found->second;
}

void CCSlgContestMain::buildLandList() {
    Node& list = at("lvLand");
    const Node& model = at("panLand");
    for (const WorldFairyLandRow& row : WorldFairyLandConfig) {
        const Ref<Node> item = model.deepClone();
        // drawLandMarks finds the items by this name, for example "panLand2" for land 2, so both
        // places must build it alike.
        item->setName("panLand" + std::to_string(row.id));
        item->at<Text>("labName").setString(row.sName);
        Game.slgCom->initCaveFigure(item->at<ImageView>("imgIcon"), row.id, false);
        Game.slgCom->initCaveAttackSpine(item->at("panAtk"));
        onClick(item->at("imgIcon"), [this, id = row.id] { showLand(id); });
        list.addChild(item);
    }
    drawLandMarks();
}

// Works from the config rows, not from lands_, so lands without a record are marked too. Each mark
// is set both on and off, which makes a repeated call harmless.
void CCSlgContestMain::drawLandMarks() {
    // Index 2 of the open time is the contest's end, the same entry that drawTime counts down to.
    const double end = Game.slgCom->getCaveOpenTime()[2];
    for (const WorldFairyLandRow& row : WorldFairyLandConfig) {
        Node* item = find("panLand" + std::to_string(row.id));
        if (!item) continue;
        const SLG_CAVE_OPEN_STATE state = Game.slgCom->getCaveOpenState(row.id);
        const bool inRound = Game.slgCom->getCaveOpenList().contains(row.id);
        item->at("panAtk").setVisible(state == SLG_CAVE_OPEN_STATE::Open);
        // Besides a land in Preview, one that belongs to this round but is not open yet carries
        // the mark, until the round's end has passed.
        item->at("imgPre").setVisible(
            state == SLG_CAVE_OPEN_STATE::Preview ||
            (state == SLG_CAVE_OPEN_STATE::NotOpen && inRound && TimeUtil.getCurTimeStamp() < end));
        item->at("imgSel").setVisible(row.id == curLand_);
        item->at("imgRed").setVisible(Game.slgCom->getCaveLevyRedNum(row.id) > 0);
    }
}

void CCSlgContestMain::showLand(int landId) {
    // Set before any drawing, because the selection mark and the methods below read curLand_. The
    // choice is also stored for chooseFirstLand, even when the land turns out to have no record.
    curLand_ = landId;
    Game.localDB->setIntForKey(kCachedLandKey, landId);
    drawLandMarks();
    const SlgCaveInfo* land = findLand(landId);
    if (!land) return clearPage();
    // Undoes clearPage, which may have disabled these buttons for the land shown before.
    for (const char* button : {"btnGo", "btnPos", "btnTips", "btnPersonRank", "btnLeagueRank", "btnCollect", "btnShop"})
        at<Button>(button).setEnabled(true);
    at<ImageView>("imgBg").loadTexture(pageBackground(landId));
    drawConquerors(*land);
    drawOptions();
    drawTime();
    drawRedDots();
}

/// A land that the server did not list: nothing of the last land stays, and nothing can be asked of this one.
void CCSlgContestMain::clearPage() {
    for (int place = 1; place <= kPlaces; ++place) drawSlot(place, nullptr);
    // The id may come from the caller or from local storage, so a missing config row is allowed
    // here and leaves the title empty.
    const WorldFairyLandRow* row = WorldFairyLandConfig.find(curLand_);
    at<Text>("labTitle").setString(row ? row->sName : "");
    for (const char* text : {"labLv", "labHolder", "labTime", "labTimeTitle"}) at<Text>(text).setString("");
    at<Text>("labRate").setString("");
    at("panFight").setVisible(false);
    at("panOutput").setVisible(false);
    // drawOptions returns early for a land without a record, so a banner still running from the
    // last land has to be stopped here.
    stopActionByTag(kBannerTag);
    for (const char* button : {"btnGo", "btnPos", "btnTips", "btnPersonRank", "btnLeagueRank", "btnCollect", "btnShop"})
        at<Button>(button).setEnabled(false);
    at("btnCollect/imgRed").setVisible(false);
}

void CCSlgContestMain::drawConquerors(const SlgCaveInfo& land) {
    for (int place = 1; place <= kPlaces; ++place) {
        // Matches by place number and not by position in the list: conquerors with places 1 and 3
        // fill those slots and leave slot 2 waiting.
        const auto found = std::ranges::find(land.conquerors, place, &SlgCaveConqueror::id);
        drawSlot(place, found == land.conquerors.end() ? nullptr : &*found);
    }
}

// Draws one slot completely, for a conqueror or, with null, as an empty place. Every widget is set
// in both cases, since the slot still shows whatever the previous land put there.
void CCSlgContestMain::drawSlot(int place, const SlgCaveConqueror* conqueror) {
    Node& slot = at("panShow" + std::to_string(place));
    Node& role = slot.at("panRole");
    // Removes the last land's figure or plate; otherwise the new one would be added on top of it.
    role.removeAllChildren();
    Text& name = slot.at<Text>("labName");
    Button& prise = slot.at<Button>("btnPrise");
    if (!conqueror) {
        name.setString(stringCfgCom.content("slg_cave_wait"));
        // Resets the colour that the last conqueror's name may have left behind.
        name.setTextColor(Color{});
        slot.at<Text>("labLike").setString("0");
        const Ref<ImageView> plate = make<ImageView>(kEmptyPlate);
        plate->setPosition({role.getContentWidth() / 2, role.getContentHeight() / 2});
        role.addChild(plate);
        prise.setEnabled(false);
        return;
    }
    name.setString(conqueror->player_name);
    name.setTextColor(Game.playerDB->getDHNameColor(conqueror->dh));
    slot.at<Text>("labLike").setString(std::to_string(conqueror->liked_num));
    // Sex 1 takes the male figure; any other value takes the female one, which stands 10 higher.
    const bool male = conqueror->sex == 1;
    const RoleResRow& figure = RoleResConfig.get(male ? kMaleFigure : kFemaleFigure);
    const Ref<SkeletonNode> spine = spine_util::createSpine(
        EffMgrConfig.file_name(figure.spine_path),
        {.x = role.getContentWidth() / 2, .y = male ? 0.0 : kFemaleRaise, .scale = kFigureScale}, &role);
    spine_util::changeAnimation(spine, "idle", true);
    // A like can be given only while the player's own mark is 0; onLiked sets it to 1 and disables
    // the button in the same step.
    prise.setEnabled(conqueror->liked <= 0);
}

// Redraws the part of the page that depends on the land's state. An open land shows the fight and
// the way there. A previewed land held by the player's guild shows only the button, with the
// defence text. In all other cases the button goes and the output appears.
void CCSlgContestMain::drawOptions() {
    const SlgCaveInfo* land = findLand(curLand_);
    if (!land) return;
    const WorldFairyLandRow& row = WorldFairyLandConfig.get(curLand_);
    at<Text>("labTitle").setString(row.sName);
    at<Text>("labLv").setString(stringCfgCom.contentfmt("common_lv3", land->fl_level));
    changeString(at<Text>("labRate"), contest_bar::bonusText(curLand_, land->fl_level));
    at<Text>("labHolder").setString(land->league_id == 0 ? stringCfgCom.content("common_none") : land->league_name);
    // As with the defenders above, a land without a holder never counts as the player's, even if
    // the player's guild id is 0 too.
    const bool heldByMe = land->league_id != 0 && land->league_id == Game.playerDB->getLeagueID();

    const SLG_CAVE_OPEN_STATE state = Game.slgCom->getCaveOpenState(curLand_);
    Node& fight = at("panFight");
    Node& output = at("panOutput");
    Button& go = at<Button>("btnGo");
    Button& shop = at<Button>("btnShop");
    // Must come before the state is examined: a redraw of an open land would otherwise add a
    // second loop, both advancing bannerDots_, and a land no longer open would keep the old one.
    stopActionByTag(kBannerTag);
    if (state == SLG_CAVE_OPEN_STATE::Open) {
        fight.setVisible(true);
        output.setVisible(false);
        go.setVisible(true);
        go.at<Text>("txt").setString(stringCfgCom.content("task_goto"));
        startBanner();
    } else if (state == SLG_CAVE_OPEN_STATE::Preview && heldByMe) {
        fight.setVisible(false);
        output.setVisible(false);
        go.setVisible(true);
        go.at<Text>("txt").setString(stringCfgCom.content("slg_cave_setdef"));
    } else {
        fight.setVisible(false);
        go.setVisible(false);
        output.setVisible(true);
        contest_bar::drawOutput(output, curLand_, land->fl_level);
    }
    // The button's two names follow the same test as onShop: the shop outside the fight, the
    // supplies during it.
    shop.at("name1").setVisible(state != SLG_CAVE_OPEN_STATE::Open);
    shop.at("name2").setVisible(state == SLG_CAVE_OPEN_STATE::Open);
}

// Animates the fight text with 0, 1, 2, 3 dots and then 0 again, one step every 0.33 seconds, so a
// full cycle takes about 1.3 seconds.
void CCSlgContestMain::startBanner() {
    bannerDots_ = 0;
    Text& label = at<Text>("panFight/labFight");
    // Capturing the reference label binds the Text itself, not the local name, so the step may run
    // after this method has returned, as long as the page's nodes exist.
    const auto step = [this, &label] {
        label.setString(stringCfgCom.content("slg_cave_desc2") + std::string(size_t(bannerDots_), '.'));
        bannerDots_ = (bannerDots_ + 1) % 4;
    };
    // Draws the first text at once, because the loop begins with a delay.
    step();
    const Weak<Action> run =
        runAction(act::repeatForever(act::sequence({act::delay(kBannerStep), act::call({this, step})})));
    if (run) run->setTag(kBannerTag);
}

void CCSlgContestMain::drawTime() {
    const SlgCaveInfo* land = findLand(curLand_);
    if (!land) return;
    if (Game.slgCom->checkCaveInTimeOpen(curLand_)) {
        // The end may pass before the state changes, so the remaining time is kept from going
        // below 0.
        const double left = Game.slgCom->getCaveOpenTime()[2] - TimeUtil.getCurTimeStamp();
        at<Text>("labTime").setString(TimeUtil.Get24FormatStr(std::max(left, 0.0)));
        at<Text>("labTimeTitle").setString(stringCfgCom.content("slg_cave_time0"));
    } else {
        at<Text>("labTime").setString(Game.slgCom->getCaveOpenTimeDesc(land->state));
        at<Text>("labTimeTitle").setString(stringCfgCom.content("slg_open_time0"));
    }
}

void CCSlgContestMain::drawRedDots() {
    drawLandMarks();
    at("btnCollect/imgRed").setVisible(findLand(curLand_) && Game.slgCom->getCaveLevyRedNum(curLand_) > 0);
}

// Only the countdown changes by itself; everything else is redrawn by messages and events.
void CCSlgContestMain::onSecondEvent(double /*dt*/) {
    drawTime();
}

// Checks the player's own count before asking the server: with a limit of 3 and 3 likes given,
// only the tip appears. The page itself changes later, in onLiked.
void CCSlgContestMain::like(int place) {
    const int limit = systemParam<int>(kLikeLimitParam);
    if (limit <= Game.slgCom->getCaveMyInfo().liked)
        return Game.tipMsg(stringCfgCom.contentfmt("slg_cave_like_limit", limit));
    Game.slgCom->reqPrise(curLand_, place);
}

// Updates the record of whichever land was liked, so its page is right when opened later, but
// touches the widgets only if that land is the current one. A reply for an unknown land is
// ignored.
void CCSlgContestMain::onLiked(const s2c_slg_cave_like& reply) {
    const auto found = lands_.find(reply.id);
    if (found == lands_.end()) return;
    for (SlgCaveConqueror& conqueror : found->second.conquerors) {
        if (conqueror.id != reply.conqueror_id) continue;
        conqueror.liked = 1;
        conqueror.liked_num = saturatingAdd(conqueror.liked_num, int64_t(1));
        if (reply.id != curLand_) return;
        Node& slot = at("panShow" + std::to_string(conqueror.id));
        slot.at<Text>("labLike").setString(std::to_string(conqueror.liked_num));
        slot.at<Button>("btnPrise").setEnabled(false);
    }
}

// Answers whether the player may join in and, if not, has already told them why. A closed guild
// system gives a short tip; failing the guild test opens a dialog whose second choice leads to the
// guild window. That dialog is answered later, so the result is false either way.
bool CCSlgContestMain::guildCheck() const {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::LEAGUE)) {
        Game.tipMsg(stringCfgCom.content("slg_cave_open_tips"));
        return false;
    }
    if (mayContestFairyLand(Game.playerDB->getLeagueID())) return true;
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_cavv_onin_league"),
                                   .callback1 = {Game.leagueCom.get(), [](bool) {}},
                                   .callback2 = {Game.leagueCom.get(), [](bool) { Game.leagueCom->openLeagueUI(); }}});
    return false;
}

void CCSlgContestMain::onShop() {
    const SlgCaveInfo* land = findLand(curLand_);
    if (!land) return;
    // Outside the fight the shop opens without a guild check; only the supplies of an open contest
    // need one.
    if (Game.slgCom->getCaveOpenState(curLand_) != SLG_CAVE_OPEN_STATE::Open) return Game.slgCom->openCaveShop(*land);
    if (guildCheck()) Game.slgCom->openCaveSupply(curLand_);
}

void CCSlgContestMain::goToLand() {
    const WorldFairyLandRow& row = WorldFairyLandConfig.get(curLand_);
    // Closing the views is left to the jump's callback. It captures nothing from this page, which
    // is one of the views that may be closed.
    Game.slgMapCom->jumpToSlgMapPos(row.pos.x, row.pos.y,
                                    {Game.slgMapCom.get(), [] { Game.uiManager->closeAllView(); }});
}
