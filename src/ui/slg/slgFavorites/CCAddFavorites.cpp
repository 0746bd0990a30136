/*
 * Lets the player name a world tile, pick one of three mark types and request a new or changed
 * favourite. The constructor settles whether the request adds or edits, the type buttons set the
 * type, and confirm() checks the name before sending all of it with the tile's key. The dialog
 * stays open after the request and closes when notify() receives the SlgAddFavorite topic.
 */
#include "ui/slg/slgFavorites/CCAddFavorites.h"

#include <algorithm>

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "types/ChatType.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/common_util.h"

namespace {

constexpr int kTypeButtons = 3;

}  // namespace

CCAddFavorites::CCAddFavorites(int key, std::string name, std::optional<int> opt) : key_(key) {
    loadLayout("ui/slg/slgFavorites/CCAddFavorites", ViewType::partScr);
    opt_ = opt.value_or(kAdd);
    // The lookup runs just for callers that passed no operation, so an explicit kAdd stays an add
    // and an explicit kEdit keeps the name it came with.
    if (!opt) {
        const auto& marks = Game.slgCom->getFavoriteList();
        const auto found = std::ranges::find(marks, key, &FavoriteRecord::pos);
        if (found != marks.end()) {
            opt_ = kEdit;
            name = found->mark_name;
        }
    }
    // One integer holds both coordinates, the first times 1000 plus the second: key 123045 shows
    // as 123 and 45.
    at<Text>("labPosition").setString(stringCfgCom.contentfmt("slg_pos", key / 1000, key % 1000));
    at<TextField>("tfName").setString(name);
    // Button names count from 1 and types from 0, so panBtn1 selects MARK (0) and panBtn3 selects
    // ENEMY (2).
    for (int n = 1; n <= kTypeButtons; ++n) {
        onClick("panBtn" + std::to_string(n), [this, n] { selectType(n - 1); });
    }
    selectType(int(FavoriteType::MARK));
    onClick("btnClose", [this] { destroy(); });
    onClick("btnSure", &CCAddFavorites::confirm);
    onClick("btnShare", [this] { share(key_); });
    // The edit button of this dialog has no action of its own.
    onClick("btnEdite", [] {});
}

void CCAddFavorites::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(cmd::SlgAddFavorite)) destroy();
}

void CCAddFavorites::selectType(int type) {
    type_ = type;
    for (int n = 1; n <= kTypeButtons; ++n) at("panBtn" + std::to_string(n) + "/imgSelect").setVisible(n - 1 == type);
}

void CCAddFavorites::confirm() {
    const std::string name = at<TextField>("tfName").getString();
    if (name.empty()) return Game.tipMsg(stringCfgCom.content("slg_add_favorite_empty"));
    if (!common_util::checkAllChinese(name)) return Game.tipMsg(stringCfgCom.content("slg_add_favorite_letter"));
    // The limit concerns new marks alone; with a full list an existing mark can still be edited.
    if (opt_ == kAdd && int(Game.slgCom->getFavoriteList().size()) >= Game.slgCom->getAddFavoriteMax()) {
        return Game.tipMsg(stringCfgCom.content("slg_add_favorite_full"));
    }
    Game.slgCom->reqAddFavorite({.pos = key_, .opt = opt_, .markName = name, .type = type_});
}

void CCAddFavorites::share(int key) {
    if (!Game.playerDB->isInLeague()) return Game.tipMsg(stringCfgCom.content("league_shop_tips"));
    Game.slgCom->reqFavoriteShare(int(E_CHAT_CHANNEL::CN_LEAGUE), key);
}
