/*
 * Fills the input with the stored contact, lists the awards, and sends the text to be saved or
 * announced. The contact held by leagueDB is the yardstick throughout: the horn button, the saving
 * and the closing each compare the input with it. Saving and announcing keep separate press times,
 * so neither holds up the other.
 */
#include "ui/league/LeagueWxAward.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "protocol/league.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr size_t kLongestContact = 20;
constexpr int64_t kPressRest = 5;
constexpr double kHornInterval = 0.5;

int64_t now() {
    return int64_t(TimeEx::getCurTimeStamp());
}

}  // namespace

LeagueWxAward::LeagueWxAward(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueWxAward", ViewType::modal);
    at<TextField>("tfWx").setString(Game.leagueDB->getLeaderWx());
    auto& awards = at<ListView>("lvAward");
    for (const AttrTriple& thing : systemParam<AttrList>(LeagueRule::kContactAwardParam)) {
        const Ref<Widget> cell = at("panAward").deepClone<Widget>();
        awards.pushBackCustomItem(cell);
        decorator::addToolAttr(*cell, thing);
    }
    awards.refreshLayout();
    onClick("btnGet", [this] { onSave(); });
    onClick("btnHorn", [this] { onBroadcast(); });
    onClick("btnTips", [] { common_util::openComContentUI({stringCfgCom.content("league_wx_tips")}); });
    // The horn follows the typing by polling twice a second; the direct call below sets it before
    // the first tick.
    schedule([this] { updateHorn(); }, kHornInterval);
    updateHorn();
}

std::string LeagueWxAward::input() const {
    return at<TextField>("tfWx").getString();
}

void LeagueWxAward::updateHorn() {
    at<Button>("btnHorn").changeEnabled(input() == Game.leagueDB->getLeaderWx());
}

void LeagueWxAward::onSave() {
    const std::string contact = input();
    if (contact.empty()) return Game.tipMsg(stringCfgCom.content("league_wx_tips8"));
    // size() counts bytes, so a UTF-8 character of three bytes uses up three of the 20.
    if (contact.size() > kLongestContact)
        return Game.tipMsg(stringCfgCom.contentfmt("league_wx_tips5", kLongestContact));
    if (!common_util::wordValidCheck(contact, true)) return Game.tipMsg(stringCfgCom.content("league_wx_tips3"));
    if (now() - m_lastSave < kPressRest) return Game.tipMsg(stringCfgCom.content("common_busy"));
    // The texts refused above do not start the rest. A press stamped at second 100 blocks the next
    // one until 105, even when the contact turns out to be unchanged.
    m_lastSave = now();
    if (contact == Game.leagueDB->getLeaderWx()) return Game.tipMsg(stringCfgCom.content("league_wx_tips4"));
    Game.leagueCom->reqSendWx(contact, {this, [this](const CodeReply&) {
                                            Game.tipMsg(stringCfgCom.content("league_wx_tips4"));
                                            destroy();
                                        }});
}

void LeagueWxAward::onBroadcast() {
    if (now() - m_lastBroadcast < kPressRest) return Game.tipMsg(stringCfgCom.content("common_busy"));
    const std::string contact = input();
    if (contact.empty()) return Game.tipMsg(stringCfgCom.content("league_wx_tips8"));
    m_lastBroadcast = now();
    Game.leagueCom->reqBroadCast(contact, {this, [] { Game.tipMsg(stringCfgCom.content("league_wx_tips9")); }});
}

// An unchanged input closes at once. Otherwise the first answer drops the edit, and the second
// goes through onSave, which closes the panel only in the reply, so a refused text keeps it open.
void LeagueWxAward::onClose() {
    if (input() == Game.leagueDB->getLeaderWx()) return destroy();
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("league_wx_tips1"),
                                   .callback1 = {this, [this] { destroy(); }},
                                   .callback2 = {this, [this] { onSave(); }}});
}
