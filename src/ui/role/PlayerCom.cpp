/*
 * Sends the own player's requests and hands what the server answers or pushes to `PlayerDB`.
 * Handlers registered in the constructor take the pushes, while a request brings a callback for
 * its own reply. Such a callback typically stores first, then notifies the views, and last runs
 * the caller's `done` with the result code, so that both find the new state. The rest picks icon
 * paths and fills names into story texts.
 */
#include "ui/role/PlayerCom.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/PrayConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "protocol/account.h"
#include "protocol/result_code.h"
#include "ui/battle/BattleCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "util/sdk_util.h"
#include "util/string_util.h"

GAME_MODULE(PlayerCom)

namespace {

/// A refused reply is blank, and must not replace what the store holds.
template <class Reply>
void storeIfAccepted(const Reply& reply) {
    if (reply.code == ResultCode::Ok) Game.playerDB->onProtocol(reply);
}

// Other kinds change nothing here; titles, for one, are stored through the `ExteriorChange` push.
void markWorn(E_ROLE_SHAPE_TYPE kind, int id) {
    if (kind == E_ROLE_SHAPE_TYPE::AVATAR) Game.playerDB->updateCurRoleAvatar(id);
    if (kind == E_ROLE_SHAPE_TYPE::PENDANT) Game.playerDB->updateCurPendant(id);
    if (kind == E_ROLE_SHAPE_TYPE::FIGURE) Game.playerDB->updateCurFigure(id);
}

// Any other gender value takes the female texts.
bool isMale() {
    return Game.playerDB->getGender() == Gender::Male;
}

}  // namespace

PlayerCom::PlayerCom() {
    registerNetHandler(cmd::PlayerInfo, &PlayerCom::onPlayerInfo);
    registerNetHandler(
        cmd::UpdatePlayerAttr, [](const s2c_update_player_attr& push) { Game.playerDB->onProtocol(push); }, true, true);
    registerNetHandler(cmd::ExteriorChange, &PlayerCom::onExteriorChange, true, true);
    registerNetHandler(
        cmd::DhWorship, [](const s2c_dh_worship& reply) { storeIfAccepted(reply); }, true, true);
    registerNetHandler(cmd::GainGoods, &PlayerCom::onGainGoods);
    // The network layer shows a push's code only when someone listens for it.
    registerNetHandler(cmd::CommonErrorCode, [] {});
}

void PlayerCom::onPlayerInfo(const s2c_player_info& record) {
    Game.playerDB->onProtocol(record);
    // Set after the store, so whoever sees the flag finds the record in `PlayerDB`. The login
    // state turns to `Logined` during the store, when the flag of a first login is still false.
    gotBaseData_ = true;
    Game.battleCom->refreshIsOpenBarrage();
}

void PlayerCom::onExteriorChange(const s2c_exterior_change& push) {
    using enum E_ROLE_SHAPE_TYPE;
    // The kinds listed are those that the store accepts; a push of another kind is dropped.
    for (const auto known : {AVATAR, PENDANT, TITLE, FIGURE, QINGHE}) {
        if (push.type == known) Game.playerDB->onProtocol(push);
    }
}

void PlayerCom::onGainGoods(const s2c_gain_goods& push) {
    // `PlayerDB` decides whether the goods view is shown; the notice and the event below go out
    // for every push.
    Game.playerDB->onProtocol(push);
    Game.notify(cmd::GainGoods, push);
    Game.dispatchCustomEvent(GlobalEvent::GAIN_AWARD_11111, push);
}

void PlayerCom::reqPlayerDataByID(int64_t playerId, Callback<void(const s2c_look_player&)> answered) {
    request(cmd::LookPlayer, {playerId}, [=](const s2c_look_player& reply) { answered(reply); });
}

void PlayerCom::reqExteriorChange(E_ROLE_SHAPE_TYPE kind, int id, int flag, Task worn) {
    request(cmd::ExteriorWear, {kind, id, flag}, [=](const s2c_exterior_wear& reply) {
        const bool accepted = reply.code == ResultCode::Ok;
        if (accepted) {
            // Comes before `worn`, which can then read the new choice from the store.
            markWorn(kind, id);
            worn();
        }
        Game.tipMsg(stringCfgCom.content(accepted ? "common_modify_succ" : "common_modify_fail"));
        // Sent after a refusal too, so a listener must not take it for a success.
        Game.notify(cmd::ExteriorWear);
    });
}

void PlayerCom::reqToActivateRoleShape(int attendantTid, E_ROLE_SHAPE_TYPE kind) {
    request(cmd::ActExterior, {attendantTid, kind}, [](const s2c_act_exterior& reply) {
        if (reply.code == ResultCode::Ok) Game.tipMsg("激活成功");
    });
}

void PlayerCom::reqToChangeName(const std::string& name, Done done) {
    request(cmd::Rename, {name}, [=](const s2c_rename& reply) {
        // The name stored is the one sent. `[=]` copies the string behind the reference, so the
        // caller's need not live until the reply.
        if (reply.code == ResultCode::Ok) Game.playerDB->setPlayerName(name);
        done(reply.code);
    });
}

void PlayerCom::c2sCreateRole(int gender, const std::string& name, Done done) {
    request(cmd::CreateRole, {gender, name}, [=](const s2c_create_role& reply) {
        // Name and gender are stored before `done` runs; after a refusal the store keeps its
        // values and `done` gets the code.
        if (reply.code == ResultCode::Ok) {
            sdk_util::setExtDataStateCreateRole(true);
            Game.playerDB->setPlayerName(name);
            Game.playerDB->setGender(gender);
        }
        done(reply.code);
    });
}

void PlayerCom::c2sOpenInterface(int interfaceId) {
    request(cmd::OpenInterface, {interfaceId});
}

void PlayerCom::reqToGetRedValue(Done done) {
    request(cmd::KvInfo, {0}, [=](const s2c_kv_info& reply) {
        storeIfAccepted(reply);
        // The marks are stored by now, so a view can redraw from them. After a refusal it redraws
        // from the old ones.
        Game.notify(cmd::KvInfo);
        done(reply.code);
    });
}

void PlayerCom::reqServerOpenTime(Done done) {
    request(cmd::ServerInfo, {0}, [=](const s2c_server_info& reply) {
        storeIfAccepted(reply);
        done(reply.code);
    });
}

void PlayerCom::reqGodMode() {
    request(cmd::IsGod, {0}, [](const s2c_is_god& reply) {
        // A refusal leaves the switch as it was.
        if (reply.code == ResultCode::Ok) settings().DebugCfg.OPEN_ALL_SYS = reply.flag;
    });
}

void PlayerCom::reqToGetWorshipList(Task done) {
    // The list itself is stored by the `DhWorship` handler from the constructor, so nothing but
    // `done` is left to run here.
    request(cmd::DhWorship, {0}, [=] { done(); });
}

void PlayerCom::reqToGetDHWorship(int rankId, Done done) {
    request(cmd::GetWorship, {rankId}, [=, this](const s2c_get_worship& reply) {
        // Fetches the red marks anew whatever the code was. `done` does not wait for them and may
        // still see the old ones.
        reqToGetRedValue();
        Game.notify(cmd::GetWorship);
        done(reply.code);
    });
}

void PlayerCom::reqToPray(int prayerId, Done done) {
    request(cmd::Pray, {prayerId}, [=](const s2c_pray& reply) {
        // The mark is taken off locally, without asking the server, and before the notice, so that
        // a redraw no longer finds it.
        if (reply.code == ResultCode::Ok) Game.playerDB->cancelNotify(E_PLAYER_RED_TYPE::PRAY);
        Game.notify(cmd::Pray);
        done(reply.code);
    });
}

void PlayerCom::reqToDHUpgrade(Done done) {
    request(cmd::UpDh, {0}, [=](const s2c_up_dh& reply) {
        Game.notify(cmd::UpDh);
        // The finished list is requested after a refusal as well.
        Game.dhCom->reqFinishedList();
        done(reply.code);
    });
}

std::string PlayerCom::getRoleResIcon(int id) {
    const RoleResRow* row = RoleResConfig.find(id);
    if (!row) return "";
    // The type decides both the folder and the name: id 305 of type `NAMED_BY_ID` gives
    // "uires/icon/attr/305.png", whatever its `icon` says. An `ANIMATED` row gives a skeleton,
    // which the caller must not load as a picture.
    switch (row->type) {
        case RoleResType::ATTENDANT_AVATAR:
        case RoleResType::ATTENDANT_FIGURE: return formatText("uires/icon/monster/%s.png", row->icon);
        case RoleResType::ANIMATED: return EffMgrConfig.file_name(row->spine_path);
        case RoleResType::NAMED_BY_ID: return formatText("uires/icon/attr/%s.png", id);
        default: return formatText("uires/icon/attr/%s.png", row->icon);
    }
}

const std::vector<PrayRow>& PlayerCom::getPrayListData() {
    return PrayConfig.rows();
}

std::string PlayerCom::decorateStr(std::string text) const {
    using string_util::replaceAll;
    // The passes run one after another over the whole text, so a name that itself held "#N1" would
    // be replaced in turn. For a male player "#N1" becomes the text of "zone_father" and "#N3"
    // that of "zone_boy".
    text = replaceAll(text, "#N0", stringCfgCom.content("zone_qinghe"));
    text = replaceAll(text, "#N1", getDefaultNick());
    text = replaceAll(text, "#N2", getRemark());
    return replaceAll(text, "#N3", getN3Nick());
}

std::string PlayerCom::getDefaultNick() const {
    return stringCfgCom.content(isMale() ? "zone_father" : "zone_mother");
}

std::string PlayerCom::getRemark() const {
    return stringCfgCom.content("zone_luoqinghe");
}

std::string PlayerCom::getN3Nick() const {
    return stringCfgCom.content(isMale() ? "zone_boy" : "zone_girl");
}
