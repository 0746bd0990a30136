/*
 * Sends the requests to load, use and exchange items, and passes the item pushes and the loaded
 * list on to ToolDB. A reply to a use runs in a fixed order: the confirmation if it succeeded,
 * then the caller's callback, then the notification that other views listen to. The last two also
 * follow a refusal.
 */
#include "ui/tool/ToolCom.h"

#include "Game.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "protocol/result_code.h"
#include "ui/equip/EquipDB.h"
#include "ui/tool/ToolDB.h"
#include "util/sound_util.h"

GAME_MODULE(ToolCom)

namespace {

void confirmUse() {
    Game.tipMsg(stringCfgCom.content("tool_tips_3"));
    common_util::playSoundByConfig("all_use_item");
}

/// The equipment bag announces its new slots itself.
bool isUsedSilently(int tid) {
    const std::vector<int> slotItems = Game.equipDB->getToolBuyItemId();
    return !slotItems.empty() && slotItems.front() == tid;
}

/// The bag's function, telling the player what it waits for when it is closed.
bool bagOpen() {
    return Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TOOL, true);
}

}  // namespace

ToolCom::ToolCom() {
    registerNetHandler(cmd::ItemUpdate, [](const s2c_item_update& push) { Game.toolDB->onProtocol(push); });
}

void ToolCom::reqToolList(Task done) {
    request(cmd::ItemList, {0}, [=](const s2c_item_list& reply) {
        if (reply.code == ResultCode::Ok) Game.toolDB->onProtocol(reply);
        done();
    });
}

void ToolCom::reqToUseItemByID(int64_t id, int64_t count, Task done) {
    const ToolData* stack = Game.toolDB->getToolDataById(id);
    if (!stack) return;
    const ItemRow* item = ItemConfig.find(stack->tool_tid);
    // An item without a config row is treated like a bag-only one, and both need the bag function
    // to be open. Other items can be used while it is closed.
    if ((!item || item->isUsedInTheBagOnly()) && !bagOpen()) return;
    request(cmd::UseItemById, {id, count}, [=](const CodeReply& reply) {
        if (reply.code == ResultCode::Ok) confirmUse();
        done();
        Game.notify(cmd::UseItemById);
    });
}

void ToolCom::reqToUseItemByTid(int tid, int64_t count, Done done, bool showTip) {
    request(cmd::UseItemByTid, {tid, count}, [=](const CodeReply& reply) {
        // The toast and sound need a success, a caller that wants them, and an item that is not
        // the first of the slot items.
        if (reply.code == ResultCode::Ok && showTip && !isUsedSilently(tid)) confirmUse();
        done(reply.code);
        Game.notify(cmd::UseItemByTid);
    });
}

void ToolCom::reqToExchange(int tid, int64_t count, E_ROLE_ATTR_TYPE kind, int id) {
    if (!bagOpen()) return;
    request(cmd::ExchangeItem, {tid, count, kind, id}, [] { Game.notify(cmd::ExchangeItem); });
}
