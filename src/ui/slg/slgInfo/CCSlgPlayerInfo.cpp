/*
 * Shows a castle and its owner, with one of two lower halves: the own castle gets its robbable
 * resources and protection time, another player's gets the social, scouting, attack and garrison
 * buttons. The constructor draws everything once; after that, server topics, the resource event
 * and onSecondEvent redraw just the parts they concern. An attack runs from attack through
 * afterFullResources to openPicker, and each step may stop it or ask first. Actions on a castle
 * that depend on its still being there look it up on the map again, since the panel holds a copy
 * of the record.
 */
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"

#include <algorithm>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/TransSceneCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/friend.h"
#include "protocol/home.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/chat/FriendDB.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/mail/MailCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Thirty days, 30 * 86400 seconds; a longer protection is shown as lasting forever.
constexpr double kForeverSeconds = 2592000;

}  // namespace

CCSlgPlayerInfo::CCSlgPlayerInfo(MirrorPlayer owner, WorldCastleRecord castle)
    : owner_(std::move(owner)), castle_(castle) {
    loadLayout("ui/slg/slgInfo/CCSlgPlayerInfo", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnTips", [] { common_util::openComContentUI({stringCfgCom.content("slg_player_lingqi")}); });
    onClick("btnBuyLingqi", &CCSlgPlayerInfo::buyProsperity);
    onClick("btnOpenShield", [] { Game.ccBuildingCom->openPingZhangPanel(); });
    onClick("btnGoBack", [this] {
        Game.transSceneCom->transToScene(Place::Home);
        destroy();
    });
    onClick("btnFriend", &CCSlgPlayerInfo::toggleFriend);
    onClick("btnMail", &CCSlgPlayerInfo::writeMail);
    onClick("btnChat", &CCSlgPlayerInfo::chat);
    onClick("btnSave", [this] { Game.slgCom->openSlgAddFavoriteUI(castle_.pos, owner_.name); });
    onClick("btnCheck", &CCSlgPlayerInfo::spy);
    onClick("btnAck", &CCSlgPlayerInfo::attack);
    onClick("btnHelp", &CCSlgPlayerInfo::help);
    onClick("btnCancleHelp", &CCSlgPlayerInfo::recallHelp);
    // What can be robbed changes with the resources, so the list is rebuilt on each update.
    listenCustomEvent(GlobalEvent::ON_RESOURCES_UPDATE, [this] { drawRobbable(); });
    drawHead();
    drawInfo();
    drawBottom();
    // Sets the protection time at once instead of leaving it to the first second event.
    stepProtection();
}

bool CCSlgPlayerInfo::isOwnCastle() const {
    return Game.playerDB->isPlayerSelf(owner_.uid);
}

// Follows from the attack rule: a castle that the player's guild may not attack is treated as a
// mate's. It compares the guild in the castle record, not the one in the owner's profile.
bool CCSlgPlayerInfo::isLeagueMate() const {
    return !mayAttackCastle(Game.playerDB->getLeagueID(), castle_.league_id);
}

// Help and friend changes redraw the lower half, because they decide the friend button's caption
// and whether help or recall is shown.
void CCSlgPlayerInfo::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(cmd::HomeProsperity)) drawProsperity();
    if (topic == Topic(cmd::SlgHelpUpdate) || topic == Topic(cmd::FriendUpdate)) drawBottom();
}

// No value tells the caller to hide the time. Exactly 2592000 seconds are still formatted as a
// time; anything above gives the text for forever.
std::optional<std::string> CCSlgPlayerInfo::protectionText(double secondsLeft) {
    if (secondsLeft <= 0) return {};
    if (secondsLeft > kForeverSeconds) return stringCfgCom.content("common_forever");
    return TimeEx::Get24FormatStr(secondsLeft);
}

// ---- Drawing

void CCSlgPlayerInfo::drawHead() {
    at<Text>("labVip").setString(stringCfgCom.contentfmt("chat_tips_1", owner_.vip));
    ComponentRender::renderPanRoleHead(at("panPlayerHead"), RoleHeadParams::of(owner_));
}

void CCSlgPlayerInfo::drawInfo() {
    // The name and the rank label share the colour of the owner's rank.
    const Color rank = Game.playerDB->getDHNameColor(owner_.dh);
    Text& name = at<Text>("labName");
    name.setString(owner_.name);
    name.setColor(rank);
    Text& dh = at<Text>("labDH");
    dh.setString(Game.playerDB->getDHName(owner_.dh));
    dh.setColor(rank);
    at<Text>("labSex").setString(Game.playerDB->getGenderName(owner_.sex));
    at<Text>("labLeague").setString(owner_.league_name.empty() ? "无" : owner_.league_name);
    at<Text>("labPos").setString(stringCfgCom.contentfmt("slg_pos", castle_.pos / 1000, castle_.pos % 1000));
    at<Text>("labLv").setString(std::to_string(castle_.lv));
    drawProsperity();
}

// The own castle's figures come from the building data, which follows changes while the panel is
// open. Another castle's are derived from its record: a total of 500 reduced by 120 shows 380 and
// a bar at 76 percent, and a reduction above the total shows 0.
void CCSlgPlayerInfo::drawProsperity() {
    int64_t total = 0;
    int64_t current = 0;
    int64_t shown = 0;
    if (isOwnCastle()) {
        total = Game.ccBuildingCom->getTotalProsperity();
        current = Game.ccBuildingCom->getCurProsperity();
        // Only the displayed value is capped: 520 of 500 shows as 500, while the ruins check below
        // works from the uncapped value.
        shown = std::min(current, total);
    } else {
        total = castle_.totle_prosperity;
        current = shown = std::max<int64_t>(0, saturatingSub(castle_.totle_prosperity, castle_.reduce_prosperity));
    }
    at<Text>("labProsperity").setString(std::to_string(shown));
    at<Text>("labTotal").setString("/" + std::to_string(total));
    // A total of 0 gives an empty bar instead of a division by zero, and a negative value counts
    // as 0.
    at<LoadingBar>("barProsperity")
        .setPercent(total > 0 ? std::max<double>(0, double(shown)) / double(total) * 100 : 0);
    at("txtReduce").setVisible(checkCastleIsRuins(saturatingSub(total, current), total));
    // This function runs again on each prosperity message; the flag keeps the update from being
    // scheduled more than once. Another player's castle schedules none.
    if (isOwnCastle() && !ticking_) {
        ticking_ = true;
        scheduleUpdate(1);
    }
}

void CCSlgPlayerInfo::drawBottom() {
    const bool own = isOwnCastle();
    at("panSelf").setVisible(own);
    at("panAnther").setVisible(!own);
    if (own) {
        drawRobbable();
        drawNewPlayerRow();
        return;
    }
    // Uses the same test as toggleFriend, so the caption agrees with what a press does.
    at<Text>("btnFriend/txt")
        .setString(stringCfgCom.content(Game.friendDB->isFriendToMine(owner_.uid) ? "chat_tips_2" : "chat_tips_3"));
    const bool mate = isLeagueMate();
    at("btnAck").setVisible(!mate);
    Button& help = at<Button>("btnHelp");
    Button& recall = at<Button>("btnCancleHelp");
    // Garrisons are for guild mates, so for other players both help buttons are hidden and attack
    // remains.
    if (!mate) {
        help.setVisible(false);
        recall.setVisible(false);
        return;
    }
    // The player's help info names the castle owner being helped. If it is this one, recall
    // replaces help, so one of the two is visible at a time; both are disabled while the defence
    // team is not open.
    const bool garrisonHere = castle_.player_id == Game.slgCom->getMyHelpInfo().player_id;
    const bool open = Game.slgCom->checkDefTeamOpen();
    help.setVisible(!garrisonHere);
    recall.setVisible(garrisonHere);
    help.changeEnabled(open);
    recall.changeEnabled(open);
}

void CCSlgPlayerInfo::drawRobbable() {
    // The resource event reaches this panel for other players' castles too, where there is no list
    // to fill.
    if (!isOwnCastle()) return;
    auto& list = at<ListView>("lvRes");
    list.removeAllItems();
    const Node& model = at("itemRes");
    for (const AttrTriple& thing : Game.ccBuildingCom->getCanBeRobRes()) {
        const Ref<Node> cell = model.deepClone();
        decorator::initTinyIconAndTips(cell->at("imgIcon"), thing);
        cell->at<Text>("labNum").setString(common_util::unitConvert(Value(thing.num), true));
        list.addChild(cell);
    }
}

// A new player's protection has its own text, which names the limit, and the shield button is
// disabled meanwhile.
void CCSlgPlayerInfo::drawNewPlayerRow() {
    const auto [newbie, limit] = Game.slgCom->checkIsNewPlayerState();
    at<Button>("btnOpenShield").changeEnabled(!newbie);
    Text& desc = at<Text>("labShieldDesc");
    desc.setString(newbie ? stringCfgCom.contentfmt("slg_building_upgrade16", limit)
                          : stringCfgCom.content("slg_player_shield"));
    at("imgShield").setVisible(true);
    // stepProtection returns early for a new player and would leave the label as it was, so it is
    // hidden here.
    if (newbie) at("labTime").setVisible(false);
}

void CCSlgPlayerInfo::onSecondEvent(double /*dt*/) {
    if (isOwnCastle()) stepProtection();
}

// Leaves the row alone for a new player, as drawNewPlayerRow has set it.
void CCSlgPlayerInfo::stepProtection() {
    if (!isOwnCastle() || Game.slgCom->checkIsNewPlayerState().first) return;
    // The safe time is a point in time, not a duration: 5000 at a current time of 4400 leaves 600
    // seconds. A time already passed turns negative and hides the shield panel.
    const double left = double(Game.ccBuildingCom->getSafeTime()) - TimeUtil.getCurTimeStamp();
    const std::optional<std::string> text = protectionText(left);
    at("panShield").setVisible(text.has_value());
    if (text) at<Text>("labTime").setString(*text);
    at("labTime").setVisible(text.has_value());
}

// ---- Towards another player

void CCSlgPlayerInfo::toggleFriend() {
    // Nothing is redrawn here; the caption changes when the friend update arrives through notify.
    if (Game.friendDB->isFriendToMine(owner_.uid)) return Game.friendCom->confirmDeleteFriend(owner_.uid);
    Game.friendCom->addToFriendlist(owner_.uid);
}

void CCSlgPlayerInfo::writeMail() {
    // Mail, like chat, needs friendship on both sides, which is stricter than the one-sided test
    // behind the friend button.
    if (!Game.friendDB->isFriendToEachOther(owner_.uid)) return Game.tipMsg(stringCfgCom.content("chat_tips_7"));
    Game.mailCom->openWriteMailUI(Contact{owner_.uid, owner_.name});
    destroy();
}

void CCSlgPlayerInfo::chat() {
    if (!Game.friendDB->isFriendToEachOther(owner_.uid)) return Game.tipMsg(stringCfgCom.content("chat_tips_8"));
    Game.chatCom->openPrivateChatUI(owner_.uid);
    destroy();
}

void CCSlgPlayerInfo::spy() {
    Game.slgCom->confirmSpy({this,
                             [this] {
                                 // The castle may have gone while the confirmation was open; the
                                 // panel then closes, as its record no longer matches the map.
                                 if (!Game.slgMapCom->getWorldCastleData(castle_.pos)) {
                                     Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
                                     return destroy();
                                 }
                                 // The panel stays open after the request, so the player can go on
                                 // to attack.
                                 Game.slgCom->reqSpy(castle_.pos);
                             }},
                            false);
}

// The checks run from the player's own state to the target: new-player state, opened systems, then
// whether the castle is still there. The first and last close the panel; a system that is not open
// leaves it.
void CCSlgPlayerInfo::attack() {
    if (const auto [newbie, limit] = Game.slgCom->checkIsNewPlayerState(); newbie) {
        Game.tipMsg(stringCfgCom.contentfmt("slg_ack_tips3", limit));
        return destroy();
    }
    if (!Game.slgCom->checkSystemsOpen(marchSystems(SLG_UNIT_TYPE::Castle, castle_.lv))) return;
    if (!Game.slgMapCom->getWorldCastleData(castle_.pos)) {
        Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
        return destroy();
    }
    // One full resource out of the four is enough to ask first; with none full the attack goes
    // straight on.
    const bool full = std::ranges::any_of(std::array{E_BUILDING_SOURCE::SPRING, E_BUILDING_SOURCE::LEAF,
                                                     E_BUILDING_SOURCE::GRASS, E_BUILDING_SOURCE::CRYSTAL},
                                          [](E_BUILDING_SOURCE res) { return Game.ccBuildingCom->isResFull(res); });
    if (!full) return afterFullResources();
    // callback2 and directCallback lead to the same next step, so the attack continues by either
    // route. callback1 does nothing and leaves the panel open.
    Game.slgCom->tryShowModalDialog({.content = stringCfgCom.content("slg_attack_tips1"),
                                     .callback1 = {this, [] {}},
                                     .callback2 = {this, [this](bool) { afterFullResources(); }},
                                     .directCallback = {this, [this] { afterFullResources(); }}},
                                    "robRes");
}

void CCSlgPlayerInfo::afterFullResources() {
    // More than one second of own protection left asks for another confirmation; with one second
    // or less the picker opens directly.
    if (Game.ccBuildingCom->getSafeLeftTime() <= 1) return openPicker();
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_ack_tips1"),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, [this](bool) { openPicker(); }}});
}

void CCSlgPlayerInfo::openPicker() {
    // The panel stays under the picker, for a player who closes it without a troop, and closes once one is chosen.
    Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Atk,
                                       {Game.slgCom.get(),
                                        [pos = castle_.pos, panel = Weak<CCSlgPlayerInfo>(this)](int troop) {
                                            // The panel may be gone by the time a troop is chosen.
                                            // The position is therefore a copy and the panel a
                                            // weak reference, so the march is sent either way and
                                            // only a living panel is closed.
                                            Game.slgCom->marchTo(pos, troop);
                                            if (panel) panel->destroy();
                                            return true;
                                        }},
                                       std::nullopt, castle_.pos);
}

// ---- A guild mate's castle

void CCSlgPlayerInfo::help() {
    // A castle that is gone closes the panel; the refusals after it only show a message and leave
    // it open.
    if (!Game.slgMapCom->getWorldCastleData(castle_.pos)) {
        Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
        return destroy();
    }
    // Tested again although the button is hidden in this case, since the help info can change
    // between drawing and pressing.
    if (castle_.player_id == Game.slgCom->getMyHelpInfo().player_id) {
        return Game.tipMsg(stringCfgCom.content("slg_help_tips3"));
    }
    if (!Game.slgCom->getMyDefTeamAttInfo()) return Game.tipMsg(stringCfgCom.content("slg_help_tips5"));
    const int cap = mostGarrisons();
    // The limit itself is refused: with a cap of 5, four helpers let the player in and five do
    // not.
    if (Game.slgMapCom->getHelpersCount(castle_.pos) >= cap) {
        return Game.tipMsg(stringCfgCom.contentfmt("slg_help_tips6", cap));
    }
    Game.slgCom->openLeagueHelpUI(castle_.player_id, castle_.pos);
}

void CCSlgPlayerInfo::recallHelp() {
    if (castle_.player_id != Game.slgCom->getMyHelpInfo().player_id) {
        return Game.tipMsg(stringCfgCom.content("slg_help_tips9"));
    }
    // Captures just the owner's id and binds the reply to slgCom, so the success message does not
    // depend on this panel still being open.
    const auto recall = [owner = castle_.player_id] {
        Game.slgCom->reqHelpLeagueBack(owner, {Game.slgCom.get(), [](const CodeReply& reply) {
                                                   if (reply.code == 0) {
                                                       Game.tipMsg(stringCfgCom.content("slg_help_tips11"));
                                                   }
                                               }});
    };
    // The recall is sent by callback2 or by directCallback, so both are given the same function.
    Game.slgCom->tryShowModalDialog({.content = stringCfgCom.content("slg_team_cancle_help"),
                                     .callback1 = {this, [] {}},
                                     .callback2 = {this, [recall](bool) { recall(); }},
                                     .directCallback = {this, recall}},
                                    "helpOther");
}

// ---- The own castle

void CCSlgPlayerInfo::buyProsperity() {
    if (castle_.reduce_prosperity == 0) return Game.tipMsg(stringCfgCom.content("slg_buy_prosperity1"));
    Game.slgCom->reqBuyProsperity(
        0, {this, [this](const s2c_slg_prosperity& quote) {
                if (quote.code != 0) return;
                const int64_t restored = quote.add_num;
                // The quote can still say that there is nothing to restore; no dialog is shown
                // then.
                if (restored == 0) return Game.tipMsg(stringCfgCom.content("slg_buy_prosperity1"));
                Game.tinyCom->showModalDialog(
                    {.content = stringCfgCom.contentfmt("slg_buy_prosperity2", quote.cost_gold, restored),
                     .callback1 = {this, [] {}},
                     .callback2 = {this, [this](bool) {
                                       Game.slgCom->reqBuyProsperity(1, {this, [this](const s2c_slg_prosperity& reply) {
                                                                             // A refused purchase leaves the figures as they are.
                                                                             if (reply.code != 0) return;
                                                                             drawProsperity();
                                                                         }});
                                   }}});
            }});
}
