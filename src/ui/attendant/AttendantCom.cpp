// Requests and pushes.
#include "ui/attendant/AttendantCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/wards/TavernCom.h"
#include "ui/wards/WardsCom.h"

GAME_MODULE(AttendantCom)

namespace {

constexpr double kSpiritTickSeconds = 0.45;
/// Lets the views hear of new records before their asker does.
constexpr double kAfterListSeconds = 0.05;

// The price comes from the attendant's pellet type and the hole, and only the first cost entry's
// amount is named. A hole without a safe cost shows no message.
void tipSafeLockUsed(int tid, int hole) {
    const AttrList& cost =
        PelletRules::getPelletHoleData(BaseAttendantConfig.get(tid).inner_pellet_type, hole).cost_safe;
    if (!cost.empty()) Game.tipMsg(stringCfgCom.contentfmt("attendant_tips_14", cost.front().num));
}

}  // namespace

AttendantCom::AttendantCom() {
    registerListeners();
    scheduleUpdate(kSpiritTickSeconds);
}

// These handlers put what the server sends into the store. Several requests below rely on that and
// store nothing themselves: `reqAttendantsList`, `reqToGetSkinList` and `reqAddAttSpirit` ignore
// the records in their replies because the handler of the same command takes them.
void AttendantCom::registerListeners() {
    const auto onList = [](const s2c_attendant_list& list) { Game.attendantDB->initAttendantsList(list.atts); };
    const auto onSkins = [](const s2c_attendant_skins& skins) { Game.attendantDB->addSkinToList(skins.skin_list); };
    const auto onSpirit = [](const s2c_attendant_spirit& news) {
        if (news.code == 0) Game.attendantDB->updateSpirit(news.id, news.spirit, news.last_recover);
    };
    // Each pair holds an attendant's id and its total experience, not a gain: the store overwrites
    // the old total.
    const auto onExp = [](const s2c_attendant_exp& news) {
        for (const auto& [tid, exp] : news.changed_list) Game.attendantDB->updateExp(tid, exp);
    };
    registerNetHandler(cmd::AttendantList, onList, true, true);
    registerNetHandler(cmd::AttendantSkinList, onSkins);
    registerNetHandler(cmd::AttendantSkinPush, onSkins, true, true);
    registerNetHandler(cmd::AttendantAddSpirit, onSpirit, true, true);
    registerNetHandler(cmd::AttendantExpPush, onExp, true, true);
    // Both commands carry the same payload, so the command's id is captured by value to tell
    // listeners later which of the two came.
    for (const auto& command : {cmd::AttendantRecruit, cmd::AttendantGainedPush}) {
        registerNetHandler(command,
                           [this, id = command.id](const s2c_attendant_gained& news) { onAttendantsGained(id, news); });
    }
    // The guide only sets a flag here. `attendantReqToUpgrade` reads it when it sends, and drops
    // it after the reply.
    registerEventListener(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, [](const Event& event) {
        if (event.data.as<GuideCommand>().cmdKey == GuideCommandKey::one_key_upgrade_attendant) {
            Game.attendantDB->setBatchUpgrade(true);
        }
    });
}

void AttendantCom::clear() {
    otherEquipList_.reset();
}

void AttendantCom::update(double /*dt*/) {
    Game.attendantDB->calcAllAttendentSpriteData();
}

// The gained records are not stored from this message. The whole list is asked for instead, and
// listeners are notified only after it has come, so they find the new attendants in the store.
void AttendantCom::onAttendantsGained(int command, const s2c_attendant_gained& news) {
    if (news.code != 0) return;
    Game.tavernCom->reqTavernData();
    // This runs after the handler has returned, so it keeps its own copies of the command and the
    // message.
    const auto markLineUps = [command, news] {
        for (const rec_attendant& gained : news.att) Game.attendantDB->addAttendantRecommendSatisfy(gained.tid);
        Game.notify(command, news);
    };
    reqAttendantsList(0, {this, markLineUps});
    // A draw shows what it brought by itself.
    if (news.source == E_SOURCE::DRAW_CARD) return;
    // One screen opens for each gained attendant, without waiting for the list asked for above.
    for (const rec_attendant& gained : news.att) Game.wardsCom->openRecruitSucceedUI(gained.tid);
}

// The reply is left unread here because the list handler stores it. Without `arrived`, no delayed
// call is set up.
void AttendantCom::reqAttendantsList(int tid, Task arrived) {
    request(cmd::AttendantList, {tid}, [=, this](const s2c_attendant_list&) {
        if (arrived) doSthDelay(arrived, kAfterListSeconds);
    });
}

// On success the screen opens before `done` runs; a refusal reaches `done` alone.
void AttendantCom::attendantReqToBreach(int tid, int breach, Done done) {
    request(cmd::AttendantBreach, {tid}, [=, this](const CodeReply& reply) {
        if (reply.code == 0) openBreachSucceedUI(tid, breach);
        done(reply.code);
    });
}

// The mode is fixed when the request leaves, so a flag set while waiting affects only a later
// request. A one-key request clears the flag whatever the code, and only after `done`, which can
// therefore still read it.
void AttendantCom::attendantReqToUpgrade(int tid, Done done) {
    const bool oneKey = Game.attendantDB->getBatchUpgrade();
    request(cmd::AttendantUpgrade, {tid, oneKey ? kUpgradeOneKey : kUpgradeOneLevel}, [=](const CodeReply& reply) {
        done(reply.code);
        if (oneKey) Game.attendantDB->clearBatchUpgrade();
    });
}

// Like a `Task`, `arrived` hears only success; a refusal passes silently.
void AttendantCom::reqToGetOtherAttendantList(int64_t playerId, Callback<void(const s2c_attendant_other&)> arrived) {
    request(cmd::AttendantOtherList, {playerId}, [=](const s2c_attendant_other& reply) {
        if (reply.code == 0) arrived(reply);
    });
}

// The record is fetched again whatever the code, so the views are notified after a refusal too.
void AttendantCom::reqToChangeSkin(int tid, int skin, Done done) {
    request(cmd::AttendantChangeSkin, {tid, skin}, [=, this](const CodeReply& reply) {
        reqAttendantsList(tid, {this, [] { Game.notify(cmd::AttendantChangeSkin); }});
        done(reply.code);
    });
}

void AttendantCom::reqToGetSkinList(Task arrived) {
    request(cmd::AttendantSkinList, {0}, arrived);
}

void AttendantCom::reqToUpgradeStar(int tid, Task succeeded) {
    request(cmd::AttendantUpgradeStar, {tid}, [=](const CodeReply& reply) {
        if (reply.code == 0) succeeded();
    });
}

// The reply carries the hole's new state, so it is stored directly without fetching the list. The
// notification follows the store update, so listeners read the new values.
void AttendantCom::reqToActivatePellet(int tid, int hole, Done done) {
    request(cmd::PelletActivate, {tid, hole}, [=](const s2c_attendant_pellet& reply) {
        if (reply.code == 0) {
            Game.attendantDB->updateAttendantPellet(tid, hole, reply);
            Game.notify(cmd::PelletActivate, reply);
        }
        done(reply.code);
    });
}

// Unlike an activation, a wash sends no notification of its own; the caller learns of it through
// `done`. The safe lock's price is named only when the reply says the lock came into play.
void AttendantCom::reqToWashPellet(int tid, int hole, WashKind kind, bool safe, Done done) {
    request(cmd::PelletWash, {tid, hole, kind, safe ? 1 : 0}, [=](const s2c_attendant_pellet& reply) {
        if (reply.code == 0) {
            Game.attendantDB->updateAttendantPellet(tid, hole, reply);
            if (reply.safe_tri == 1) tipSafeLockUsed(tid, hole);
        }
        done(reply.code);
    });
}

// `succeeded` waits for the attendant's fresh record, not just for the reply to the rebirth.
void AttendantCom::reqToReborn(int tid, Task succeeded) {
    request(cmd::AttendantReborn, {tid}, [=, this](const CodeReply& reply) {
        if (reply.code == 0) reqAttendantsList(tid, succeeded);
    });
}

void AttendantCom::reqAddAttSpirit(int tid, int64_t count, Task succeeded) {
    request(cmd::AttendantAddSpirit, {tid, count}, [=](const s2c_attendant_spirit& reply) {
        if (reply.code != 0) return;
        // The gain is worked out from the number of items the reply says were used, not from
        // `count`. If 3 were used at 20 spirit each, the message names 60. Widening first makes
        // the product 64-bit.
        const int64_t gained = int64_t{reply.use_num} * AttendantRules::spiritPerItem();
        Game.tipMsg(stringCfgCom.contentfmt("att_sprite_tips2", gained));
        succeeded();
    });
}

// Only the code is passed on here; `onAttendantsGained` deals with the attendant itself.
void AttendantCom::reqToRecruitAttendant(int tid, Done done) {
    request(cmd::AttendantRecruit, {tid}, [=](const s2c_attendant_gained& reply) { done(reply.code); });
}
