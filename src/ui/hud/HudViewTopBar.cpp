// The HUD's top bar, player block and chat line.
#include "Game.h"
#include "data/GameSystemCom.h"
#include "engine/widget/LoadingBar.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/hud/HudView.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "util/RichTextUtil.h"
#include "util/common_util.h"

namespace {

using enum E_BUILDING_SOURCE;
// The order in which the panels are refreshed. Which panel belongs to a resource follows from the
// enum value in resourcePanel, not from the position here.
constexpr std::array kResources{SPRING, LEAF, GRASS, CRYSTAL};
constexpr int kPowerManualSystem = 1002;

// `panel` must hold a Text named "txt".
void showAmount(const Node& panel, int64_t amount) {
    panel.at<Text>("txt").setString(common_util::checkMillion(double(amount)));
}

}  // namespace

// Binds the taps and the events of the top bar. It fills in no values itself; fillTopBar does
// that.
void HudView::initTopBar() {
    const auto onPress = [this](Node& panel, auto open) {
        panel.as<Widget>().keepTouchHightLight();
        onClick(panel, open);
    };
    for (const char* panel : {"panGold", "panDiamond", "panVip"})
        onPress(at(panel), [] { Game.rcgCom->openRcgView(); });
    onPress(at("panSeyen"), [] { Game.toolCom->openGainWayUI(E_CURRENCY_ATTR::SEYEN); });
    for (const E_BUILDING_SOURCE resource : kResources) {
        // The resource is captured by value, because the tap comes long after the loop variable is
        // gone.
        onPress(resourcePanel(resource), [resource] { Game.toolCom->openGainWayUI(resource); });
    }
    onPress(at("panPower"), [] {
        // The check is made at each tap, so the panel starts to respond as soon as the system
        // opens, without being bound again.
        if (Game.gameSystemCom->isOpenBySystemId(kPowerManualSystem)) Game.dungeonCom->openPowerManualView();
    });
    onClick("panAvatar", [] { Game.playerCom->openRoleInfoUI(); });
    onClick("panChat", &HudView::onChatClicked);

    using namespace GlobalEvent;
    // Of the four resources only LEAF is redrawn here. Calling updateResource directly also means
    // that checkResourceGains does not run, as it would through updateResources.
    listenCustomEvent(ON_CURRENCY_CHANGE, [this] {
        updateCurrencies();
        updatePower();
        updateResource(LEAF);
    });
    listenCustomEvent(BUILDING_RESOURCE_CHANGE, &HudView::updateResources);
    listenCustomEvent(ON_BUILDING_UPGRADE, &HudView::updateResources);
    listenCustomEvent(ON_GET_PLAYER_DATA, &HudView::updatePlayerData);
    listenCustomEvent(ON_NICK_CHANGE, &HudView::updateName);
    listenCustomEvent(GAME_PERSON_MODIFY_IMG, &HudView::updateAvatar);
    listenCustomEvent(ON_CHAT_REFRESH, &HudView::updateChat);
}

// Draws everything once from the current data. The friend dot comes along with updateChat, and the
// power, the VIP level and the avatar's dot with updatePlayerData.
void HudView::fillTopBar() {
    updateChat();
    updateName();
    updateAvatar();
    updateCurrencies();
    updateResources();
    updatePlayerData();
}

void HudView::updateCurrencies() {
    showAmount(at("panSeyen"), Game.currencyDB->getSeyen());
    showAmount(at("panGold"), Game.currencyDB->getGold());
    at<Text>("panDiamond/txt").setString(Game.getNum(E_CURRENCY_ATTR::DIAMOND));
}

// Relies on the four resources having the values 1 to 4 in the order of `kPanels`: value 2 gives
// index 1, "panLeaf". For any other value `at` throws std::out_of_range, so a new resource needs a
// panel name here.
Node& HudView::resourcePanel(E_BUILDING_SOURCE resource) const {
    static constexpr std::array kPanels{"panSpring", "panLeaf", "panGrass", "panCrystal"};
    return at(kPanels.at(toInt(resource) - 1));
}

void HudView::updateResource(E_BUILDING_SOURCE resource) {
    const Node& panel = resourcePanel(resource);
    const int64_t amount = Game.ccBuildingCom->getResourceNum(resource);
    const int64_t capacity = Game.ccBuildingCom->getResCapacity(resource);
    showAmount(panel, amount);
    // The division is done in double, so 30 of 120 gives 25 rather than a truncated 0. A capacity
    // of 0 gives an empty bar instead of a division by zero.
    panel.at<LoadingBar>("bar").setPercent(capacity > 0 ? 100.0 * double(amount) / double(capacity) : 0);
}

void HudView::updateResources() {
    for (const E_BUILDING_SOURCE resource : kResources) updateResource(resource);
    // Runs after the loop, when all four panels already show their new amounts.
    checkResourceGains();
}

void HudView::updatePlayerData() {
    updatePower();
    at<Text>("txtVip").setString(Game.playerDB->getVip());
    changeColor(at<Text>("txtName"), Game.playerDB->getDHNameColor(), ColorScheme::C2);
    updateAvatarRed();
}

void HudView::updateName() {
    at<Text>("txtName").setString("  " + Game.playerDB->getPlayerName() + "   ");
}

void HudView::updateAvatar() {
    ComponentRender::renderPanRoleHead(
        at("panRole"), {.avatar_id = Game.playerDB->getCurAvatarId(), .pendant_id = Game.playerDB->getCurPendantId()});
}

// Does nothing while checkVisible refuses the node, and hides the panel when the power is zero or
// negative.
void HudView::updatePower() {
    if (!checkVisible(E_HUD_NODE::TopPlayerFightAb)) return;
    Node& panel = at("panPower");
    const int64_t power = Game.playerDB->getRoleFightPower();
    if (power <= 0) return panel.hide();
    // A panel hidden on request stays hidden, but its number is still updated below, so it is
    // current when the panel is shown again.
    if (!powerHiddenOnRequest_) panel.show();
    Node& glow = panel.at("panAnim");
    // The effect is added only to an empty holder; otherwise each update would stack another one
    // on it.
    if (glow.getChildren().empty()) glow.add(Spine::create("hudpower")).fixParentCenterPos();
    showAmount(panel, power);
}

// The friend dot comes first because it must be refreshed even when the message is unchanged and
// the method returns early.
void HudView::updateChat() {
    updateFriendRed();
    const ChatMessage* message = Game.chatDB->getNewMsgData();
    // Without a message the line keeps its content, and a message already shown is not built
    // again. `shownMsgId_` is what makes frequent refreshes cheap.
    if (!message || shownMsgId_ == message->msg_id) return;
    shownMsgId_ = message->msg_id;
    using enum E_CONTENT_TYPE;
    Game.richTextUtil->createByParams({.content = message->content,
                                       .param = message->param,
                                       .richtext_type = CONTENT_FOR_HUD,
                                       .content_seq = {CHANNEL_FOR_HUD, NAME_FOR_HUD, CONTENT_FOR_HUD},
                                       .channel = message->channel,
                                       .msg_type = message->msg_type,
                                       .nick = message->nick,
                                       .dh = message->dh,
                                       .parentNode = at("panChat/panContent"),
                                       .max_height = at("panChat").getContentHeight(),
                                       .is_one_line = true});
}

// Records the newest message as checked and opens the chat on that message's channel. With no
// message it opens the chat without naming a channel.
void HudView::onChatClicked() {
    if (const ChatMessage* message = Game.chatDB->getNewMsgData()) {
        Game.chatDB->setCurCheckMsgId(message->msg_id);
        Game.chatCom->openChatUI(toInt(message->channel));
    } else {
        Game.chatCom->openChatUI();
    }
    // Refreshes the friend dot after the chat was opened; the line itself is rebuilt only if a
    // newer message has come in.
    updateChat();
}
