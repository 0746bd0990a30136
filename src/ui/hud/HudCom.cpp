/*
 * Passes requests on to the HUD view, looking it up at each request, so that callers need not hold
 * it. The constructor also listens for the game leaving and returning: the first event stores a
 * time, the second uses it up to decide whether the connection is closed, and then asks for chat
 * data.
 */
#include "ui/hud/HudCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "lib/NetworkManager.h"
#include "types/ChatType.h"
#include "ui/chat/ChatCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/hud/HudView.h"

GAME_MODULE(HudCom)

namespace {

/// After more seconds than this in the background, the connection is not trusted.
constexpr int64_t kLongStay = 300;
constexpr std::string_view kUndefinedFont = "event_undef_font";

int64_t deviceSeconds() {
    return int64_t(service<DeviceClock>().now());
}

}  // namespace

HudCom::HudCom() {
    registerEventListener(EngineEvent::EnterBackground, [this] { lastOnBackTime_ = deviceSeconds(); });
    registerEventListener(EngineEvent::EnterForeground, [this] { onEnterForeground(); });
    registerEventListener(kUndefinedFont, [] { Game.tipMsg(stringCfgCom.content("please_use_chinese_font")); });
    // A story brings back the HUD that the opening dungeon hid, as the home city's first guide begins.
    StoryCom::addStoryCall("HudView", "showHud",
                           [](UIer& hud, const std::vector<std::string>&) { hud.changeVisible(true); });
}

HudView& HudCom::showHudView(E_HUD_VIEW_TYPE kind) {
    return openView<HudView>(this, kind);
}

void HudCom::changeHudShowType(E_HUD_VIEW_TYPE kind) {
    call(&HudView::changeShowType, kind);
}

void HudCom::pushdHudShowType(E_HUD_VIEW_TYPE kind) {
    call(&HudView::pushdShowType, kind);
}

void HudCom::popdHudShowType() {
    call(&HudView::popdShowType);
}

void HudCom::hide(std::initializer_list<std::string_view> bars) {
    for (const std::string_view bar : bars) call(&HudView::hideBar, bar);
}

void HudCom::show() {
    if (auto* hud = getView<HudView>()) hud->changeVisible(true);
}

void HudCom::hideHud() {
    if (auto* hud = getView<HudView>()) hud->changeVisible(false);
}

void HudCom::forSlgViewDebug() {
    call(&HudView::initSLGView);
}

void HudCom::onEnterForeground() {
    // Taking the time also clears it, so each stay is judged once; without a stored time the
    // connection is left alone.
    const std::optional<int64_t> leftAt = std::exchange(lastOnBackTime_, {});
    const SCENCE_ID scene = Game.getScenceIdx();
    // The times are whole seconds and the limit itself still passes: 300 keeps the connection, 301
    // closes it.
    if (scene == SCENCE_ID::PLATEFORM && leftAt && deviceSeconds() - *leftAt > kLongStay) {
        doSthDelay([] { Game.closeNetWork(); });
    }
    // This relies on the order of the scene ids: those below PLATEFORM ask for no chat, while
    // later ones do, though only PLATEFORM itself can close the connection above.
    if (scene < SCENCE_ID::PLATEFORM || Game.networkMgr->getNetBad()) return;
    using enum E_CHAT_CHANNEL;
    for (const E_CHAT_CHANNEL channel : {CN_WORLD, CN_LEAGUE, CN_SYSTEM}) Game.chatCom->reqToUodateChatData(channel);
}
