// The appearance lists, the figure art and their red dots.
#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/EffMgrConfig.h"
#include "data/LocalDB.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr int kWorn = 1;

// Joins what the server sends (id, deadline, state) with the table row that holds name, text,
// type, order and icon. `absentDeadline` is used only when the entry carries no deadline of its
// own; 0 and -1 both mean that the entry never expires.
AppearanceData parseAppearance(const ExteriorEntry& entry, int64_t absentDeadline = 0) {
    const RoleResRow& row = RoleResConfig.get(entry.id);
    return {.id = entry.id,
            .left_time = entry.deadline.value_or(absentDeadline),
            .state = entry.state,
            .name = row.name,
            .desc = row.desc,
            .type = row.type,
            .order = row.sort,
            .icon = PlayerCom::getRoleResIcon(entry.id)};
}

AppearanceList parseAppearances(const std::vector<ExteriorEntry>& entries, int64_t absentDeadline = 0) {
    AppearanceList list;
    for (const ExteriorEntry& entry : entries) list.push_back(parseAppearance(entry, absentDeadline));
    return list;
}

/// A list may hold an id twice, or two worn entries; the later one counts.
const AppearanceData* findLast(const AppearanceList& list, int AppearanceData::*field, int value) {
    // Searches backwards, so the first hit is the last in list order: for id 5 among 5, 7, 5 it is
    // the third entry. The pointer leads into the list itself and must not be kept across a change
    // to the list.
    const auto entry = std::ranges::find(list.rbegin(), list.rend(), value, field);
    return entry == list.rend() ? nullptr : &*entry;
}

// The fallback is the caller's, since each kind of appearance has its own notion of "nothing
// worn".
int wornId(const AppearanceList& list, int withNoneWorn) {
    const AppearanceData* worn = findLast(list, &AppearanceData::state, kWorn);
    return worn ? worn->id : withNoneWorn;
}

bool owns(const AppearanceList& list, int id) {
    return findLast(list, &AppearanceData::id, id) != nullptr;
}

int64_t leftTime(const AppearanceList& list, int id) {
    const AppearanceData* entry = findLast(list, &AppearanceData::id, id);
    return entry ? entry->left_time : 0;
}

// Clears every other entry in the same pass, so no two different ids stay worn. An id that is not
// in the list leaves nothing worn, and the getters then give their fallback.
void markWorn(AppearanceList& list, int id) {
    for (AppearanceData& entry : list) entry.state = entry.id == id ? kWorn : 0;
}

// Changes one list by one pushed entry. With an id held twice, Set rewrites both copies while
// Remove takes only the later, after which the earlier one counts. Set or Remove for an id that is
// not in the list does nothing.
void applyChange(AppearanceList& list, ExteriorOp op, const ExteriorEntry& change) {
    switch (op) {
        case ExteriorOp::Add: list.push_back(parseAppearance(change)); break;
        // The whole entry is rebuilt, not just its state, so a push without a deadline turns the
        // entry into one that never expires. Entries with other ids keep their state.
        case ExteriorOp::Set:
            for (AppearanceData& entry : list) {
                if (entry.id == change.id) entry = parseAppearance(change);
            }
            break;
        case ExteriorOp::Remove:
            // The distance from `data()` turns the pointer into an index, because `erase` needs an
            // iterator.
            if (const auto* last = findLast(list, &AppearanceData::id, change.id))
                list.erase(list.begin() + (last - list.data()));
            break;
    }
}

void announceNewLook() {
    Game.dispatchCustomEvent(GlobalEvent::GAME_PERSON_MODIFY_IMG);
}

}  // namespace

// Replaces all five lists, so nothing from an earlier record survives. The figures come from the
// field `bust`.
void PlayerDB::storeAppearances(const PlayerInfo& info) {
    roleData_.avatar = parseAppearances(info.avatar);
    roleData_.pendant = parseAppearances(info.pendant);
    roleData_.title = parseAppearances(info.title);
    roleData_.figure = parseAppearances(info.bust, -1);
    roleData_.fish_skin = parseAppearances(info.fish_skin);
}

// The event goes out once, after the last entry, so listeners see the lists with the whole push
// applied.
void PlayerDB::onProtocol(const s2c_exterior_change& push) {
    for (const ExteriorEntry& entry : push.value) changeAppearance(push.op, entry);
    announceNewLook();
}

// Null for a kind that has no list here; `changeAppearance` then drops the change.
AppearanceList* PlayerDB::findAppearanceList(E_ROLE_SHAPE_TYPE kind) {
    switch (kind) {
        case E_ROLE_SHAPE_TYPE::AVATAR: return &roleData_.avatar;
        case E_ROLE_SHAPE_TYPE::PENDANT: return &roleData_.pendant;
        case E_ROLE_SHAPE_TYPE::TITLE: return &roleData_.title;
        case E_ROLE_SHAPE_TYPE::FIGURE: return &roleData_.figure;
        case E_ROLE_SHAPE_TYPE::QINGHE: return &roleData_.fish_skin;
    }
    return nullptr;
}

// The push does not say which list an entry belongs to; the `sub_type` of its table row decides.
void PlayerDB::changeAppearance(ExteriorOp op, const ExteriorEntry& entry) {
    const RoleResRow& row = RoleResConfig.get(entry.id);
    AppearanceList* list = findAppearanceList(row.sub_type);
    if (!list) return;
    applyChange(*list, op, entry);
    // Has to follow `applyChange`, because the red dot is worked out from the avatars owned now.
    // It runs for Remove as well, so losing an avatar can bring its dot back.
    if (row.sub_type == E_ROLE_SHAPE_TYPE::AVATAR) updateAvatarRedData(row.attendant_tid);
    if (op != ExteriorOp::Add) return;
    // The title mark lives only in memory, while the skin mark below is written to the device.
    if (row.sub_type == E_ROLE_SHAPE_TYPE::TITLE) setTitleMark(true);
    if (row.sub_type == E_ROLE_SHAPE_TYPE::QINGHE) Game.localDB->setBoolForKey(newSkinKey(), true);
}

int PlayerDB::getCurAvatarId() const {
    return wornId(roleData_.avatar, kSystemAvatar);
}

int PlayerDB::getCurPendantId() const {
    return wornId(roleData_.pendant, 0);
}

int PlayerDB::getCurTitleId() const {
    return wornId(roleData_.title, kNoTitle);
}

int PlayerDB::getCurFigureId() const {
    return wornId(roleData_.figure, kBoyFigure);
}

// Searches from the front, so among several worn skins the first counts. `getQingheSkinState`
// searches the same way.
std::optional<int> PlayerDB::getActQingheSkinId() const {
    const auto skin = std::ranges::find(roleData_.fish_skin, kWorn, &AppearanceData::state);
    return skin == roleData_.fish_skin.end() ? std::nullopt : std::optional(skin->id);
}

std::optional<int> PlayerDB::getQingheSkinState(int skinId) const {
    const auto skin = std::ranges::find(roleData_.fish_skin, skinId, &AppearanceData::id);
    return skin == roleData_.fish_skin.end() ? std::nullopt : std::optional(skin->state);
}

bool PlayerDB::isHaveThisAvatar(int id) const {
    return owns(roleData_.avatar, id);
}

bool PlayerDB::isHaveThisPendant(int id) const {
    return owns(roleData_.pendant, id);
}

bool PlayerDB::isHaveThisTitle(int id) const {
    return owns(roleData_.title, id);
}

bool PlayerDB::isHaveThisFigure(int id) const {
    return owns(roleData_.figure, id);
}

int64_t PlayerDB::getAvatarLeftTime(int id) const {
    return leftTime(roleData_.avatar, id);
}

int64_t PlayerDB::getPendantLeftTime(int id) const {
    return leftTime(roleData_.pendant, id);
}

int64_t PlayerDB::getTitleLeftTime(int id) const {
    return leftTime(roleData_.title, id);
}

int64_t PlayerDB::getFigureLeftTime(int id) const {
    return leftTime(roleData_.figure, id);
}

void PlayerDB::updateCurRoleAvatar(int id) {
    markWorn(roleData_.avatar, id);
    announceNewLook();
}

void PlayerDB::updateCurPendant(int id) {
    markWorn(roleData_.pendant, id);
    announceNewLook();
}

void PlayerDB::updateCurFigure(int id) {
    markWorn(roleData_.figure, id);
    announceNewLook();
}

// Sends no event, unlike the three setters above.
void PlayerDB::setQingheSkin(int skinId) {
    markWorn(roleData_.fish_skin, skinId);
}

std::string PlayerDB::getFigureSpine(std::optional<int> figureId, std::optional<int> skinId) const {
    const RoleResRow& figure = RoleResConfig.get(figureId.value_or(getCurFigureId()));
    if (figure.type == RoleResType::ATTENDANT_FIGURE) {
        // Tests whether a skin was passed, not its value: a passed 0 stays 0 and asks for the bare
        // figure, while an absent one is looked up. For an attendant's figure, the figure id
        // serves as the attendant's tid.
        const int skin = skinId ? *skinId : Game.attendantDB->getAttendantDataByTid(figure.id).skin_id;
        if (skin != 0) return AttendantSkinConfig.path(skin, &AttendantSkinRow::spinePath);
    }
    // A figure without a skeleton, or one that no table knows, has no effect to ask for.
    return figure.spine_path != 0 ? EffMgrConfig.file_name(figure.spine_path) : "";
}

int PlayerDB::getGenderFigureSpineId() const {
    return RoleResConfig.at(getGender() == Gender::Male ? kBoyFigure : kGirlFigure).spine_path;
}

std::string PlayerDB::getGenderFigure() const {
    return EffMgrConfig.file_name(getGenderFigureSpineId());
}

std::string PlayerDB::getMoveFigureSpineConfigKey(std::optional<int> gender) const {
    return gender.value_or(getGender()) == Gender::Female ? "110" : "120";
}

// The uid in front keeps players on one device apart: uid 42 gives "42new_qinghe_skin". Before the
// record has arrived the uid counts as 0, so reads and writes then go to another key.
std::string PlayerDB::newSkinKey() const {
    return formatText("%snew_qinghe_skin", roleData_.uid.value_or(0));
}

bool PlayerDB::hasNewQingheSkin() const {
    return Game.localDB->getBoolForKey(newSkinKey());
}

void PlayerDB::clearNewSkinTips() {
    // Without a mark there is nothing to write and no event to send.
    if (!hasNewQingheSkin()) return;
    Game.localDB->setBoolForKey(newSkinKey(), false);
    announceNewLook();
}

// Lists the avatars that need activating, by attendant. Each dot starts off, and stays off until
// `updateAvatarRedData` is called for its attendant.
void PlayerDB::resetAvatarRedList() {
    avatarRedList_.clear();
    for (const RoleResRow& row : RoleResConfig) {
        if (row.type == RoleResType::ATTENDANT_AVATAR && row.is_need_activate == 1)
            avatarRedList_[row.attendant_tid] = {.avatar_id = row.id};
    }
}

// Works the dot out afresh from what is owned, so repeated calls do no harm. An attendant without
// an avatar to activate has no entry and is passed over. No event is sent from here.
void PlayerDB::updateAvatarRedData(int attendantTid) {
    const auto entry = avatarRedList_.find(attendantTid);
    if (entry != avatarRedList_.end()) entry->second.is_show_red = !isHaveThisAvatar(entry->second.avatar_id);
}

// One red avatar or ten give 1, so together with the title mark the appearance views count to 2 at
// most.
int PlayerDB::getAvatarRedNum() const {
    return std::ranges::any_of(avatarRedList_, [](const auto& entry) { return entry.second.is_show_red; }) ? 1 : 0;
}

void PlayerDB::setTitleMark(bool marked) {
    titleMark_ = marked;
    Game.dispatchCustomEvent(GlobalEvent::ROLE_RED_NOTIFY);
}
