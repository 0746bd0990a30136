/*
 * Turns one fight's record into what the playback and the screens read: cards, HP, fury, card
 * places, rounds and the boss's skills. A record comes in through setReport, or through
 * regetReport from the replay file, and both end in initBattle, which rebuilds the derived state
 * in a fixed order and then announces the HP. While the fight plays, damage moves only the running
 * HP of a side; the record keeps the starting values. Before it, doPreLoad queues figures and
 * skills, and preloadNext works off one entry a tick until it calls the caller back.
 */
#include "ui/battle/BattleDB.h"

#include <set>

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/BaseAttendantConfig.h"
#include "config/BatAttExConfig.h"
#include "config/BattleStars.h"
#include "config/BuffEffectConfig.h"
#include "config/ModelCfg.h"
#include "config/MonsterConfig.h"
#include "config/Settings.h"
#include "config/SkillShowConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "protocol/record_text.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/uiext.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/role/PlayerDB.h"
#include "util/platform_util.h"

GAME_MODULE(BattleDB)

namespace {

/// The leader figure of a side that names none.
constexpr int kDefaultLead = 12;
// Must equal the size of SideState::lines, which is indexed with card - 1.
constexpr int kCardsPerSide = 5;

// Reading, writing and removing the file all go through this path, so they cannot drift apart. The
// desktop folder is used just as it is returned, while the storage folder gets a slash added.
std::string replayPath() {
    const std::string folder = platform().isDesktop() ? files().getWritablePath() : platform_util::getStorageEx() + "/";
    return folder + std::string(BattleDB::kReplayFile);
}

double screenHeight() {
    return display::height();
}

/// What every fight may end with, made ready by the preload.
constexpr std::string_view kDeathEffect = "die";
constexpr std::string_view kFinishLayout = "ui/battle/battle_finish";

/// A figure that a skill can bring on as it stands, so that a fight builds none while it plays.
Ref<Actor> makeBattleActor(const std::string& path) {
    return make<BattleActor>(path, ActorParams{.ani = "idle", .isBattleActor = true});
}

/// The chapter view closes itself on return after some sections won.
void tellDungeonOfWin(int section) {
    if (Game.dungeonCom) Game.dungeonCom->setDupIdFinishClose(section);
}

/// The skill preview fights one test card a side, with the leaders that its data names.
bool inSkillPreview() {
    return settings().DebugCfg.USE_SKILL_TEST;
}

}  // namespace

BattleDB::BattleDB() = default;

void BattleDB::clear() {
    // The next account must not replay this one's fight; the file outlasts restarts, not a logout.
    files().removeFile(replayPath());
    // Empties the queues but leaves the timer running, which is why the next line stops it.
    // Otherwise one more tick would find nothing queued, count the preload as finished and call
    // the old callback.
    resetModelPreload();
    unschedule(preloadTask_);
    report_ = {};
    deployData_.reset();
    lastRead_.reset();
    lastTaken_.reset();
    fileIsCurrent_ = false;
    rounds_.clear();
    params_.clear();
    aHpShare_ = 0;
    me_ = {};
    enemy_ = {};
    isBoss_ = false;
    bossSkills_.clear();
    enemyPlayerOffY_ = 0;
    allPaths_.clear();
    comments_.clear();
    commentDetail_.clear();
    commentIdx_ = 1;
}

// ---- Records

void BattleDB::setReport(BattleReport record) {
    // The record is taken by value, so regetReport can pass in lastTaken_ or lastRead_ although
    // initBattle then assigns lastTaken_ anew.
    if (Game.battleCom) Game.battleCom->initLocalValue();
    // The rules leave the record before it is stored, so neither the file nor lastTaken_ carries
    // them. A replayed record therefore arrives without rules and runs under the ones kept here.
    if (record.deployData) deployData_ = std::move(record.deployData);
    record.deployData.reset();
    report_ = std::move(record);
    initBattle();
}

void BattleDB::regetReport() {
    // A record whose writing failed is newer than the file, which then holds an older fight.
    if (!fileIsCurrent_ && lastTaken_) {
        setReport(*lastTaken_);
        return;
    }
    if (const std::optional<std::string> text = files().read(replayPath())) {
        const Value data = common_util::unserialize(*text);
        try {
            // When the conversion throws, the assignment does not happen and lastRead_ keeps what
            // an earlier read gave it.
            if (data.isMap()) lastRead_ = fromValue<BattleReport>(data, Reading::Lenient);
        } catch (const std::exception& error) {
            printError("the replay file is damaged: %s", error.what());
        }
    }
    // With nothing ever read back, the current fight simply stays as it is.
    if (lastRead_) setReport(*lastRead_);
}

void BattleDB::writeReplayFile() const {
    const std::string text = common_util::serialize(toValue(report_));
    const bool written = files().write(replayPath(), text);
    if (!written) printError("could not write the replay file %s", replayPath());
    // regetReport relies on this flag: after a failed write it replays lastTaken_ and does not
    // touch the file.
    const_cast<BattleDB*>(this)->fileIsCurrent_ = written;
}

// Rebuilds everything that is derived from report_. The order matters: parseSides sets the head
// counts that findBoss may overwrite, and the events go out last, so that a listener finds both
// sides up to date.
void BattleDB::initBattle() {
    commentIdx_ = 1;
    // Both the copy and the file are made before the fight plays. A card that replaceAttendantData
    // swaps later changes only report_, so a replay starts again with the original line-up.
    lastTaken_ = report_;
    writeReplayFile();
    rounds_ = report_.round_info;
    parseSides();
    params_ = paramSplit(report_.param);
    // Comes from the totals in the record, not from the running HP, so the stars are known from
    // the start and do not change during playback.
    aHpShare_ = hpShareLeft(report_.a_left_hp, report_.a_lose_hp);
    me_.hp = report_.a_bat_info.hp;
    enemy_.hp = report_.b_bat_info.hp;
    me_.fury = report_.a_bat_info.fury;
    enemy_.fury = report_.b_bat_info.fury;
    // The preview sets the boss flag itself through setEnemyIsBoss, and findBoss would reset it.
    if (!inSkillPreview()) findBoss();
    initCardLineInfo();
    for (const EBatSide side : AllSidesTab) Game.dispatchCustomEvent(BattleEvent::BATTLE_HP_EVENT, BatSideEvent{side});
    const bool wonAsAttacker = getResult() && getMyRolePlay() == EBatRolePlay::ATK;
    // Any other outcome, such as a lost fight, a won defence or a fight between others, passes -1
    // instead of a section.
    tellDungeonOfWin(wonAsAttacker ? getSceneId() : -1);
}

void BattleDB::parseSides() {
    for (const EBatSide side : AllSidesTab) {
        SideState& state = sideOf(side);
        state.cards.clear();
        state.byTid.clear();
        for (const rec_bat_card& card : side == EBatSide::ME ? report_.a_atd_info : report_.b_atd_info) {
            BatAttendantData parsed = parseBatAttendantData(card);
            // If two cards share an attendant, the map keeps the later one while the list keeps
            // both. The copy into the map has to come before the move into the list.
            state.byTid.insert_or_assign(card.atd_tid, parsed);
            state.cards.push_back(std::move(parsed));
        }
        state.heads = int(state.cards.size());
    }
}

void BattleDB::findBoss() {
    isBoss_ = false;
    // Cleared before the early returns, so that an ordinary opponent does not inherit the skills
    // of the last boss.
    bossSkills_.clear();
    // An opponent without a monster id is no monster of the tables.
    const int monster = clampedTo<int>(report_.b_bat_info.attend_id);
    if (!checkEnemyIsNPC() || monster == 0) return;
    if (MonsterConfig.get(monster).is_boss != 1) return;
    isBoss_ = true;
    if (!report_.b_atd_info.empty()) bossSkills_ = report_.b_atd_info.front().skill_id;
    // A boss counts one head for each skill of its first card, in place of one for each card. A
    // boss with a single card of four skills gets 4 heads, not 1; without cards it gets 0.
    enemy_.heads = int(bossSkills_.size());
}

// ---- The record

std::vector<AttrTriple> BattleDB::getReward() const {
    std::vector<AttrTriple> rewards;
    for (const rec_bat_award& award : report_.award)
        rewards.emplace_back(E_ROLE_ATTR_TYPE(award.type), award.subtype, award.value);
    return rewards;
}

int BattleDB::getBatStar() const {
    return starsOfShare(aHpShare_);
}

// The index counts from 1, so round 1 is rounds_[0], and 0 gives null just as a number past the
// end does. The pointer holds only until the next record replaces the rounds.
const rec_bat_round* BattleDB::getRound(int index) const {
    return index >= 1 && index <= getRoundCnt() ? &rounds_[size_t(index - 1)] : nullptr;
}

const rec_bat_side& BattleDB::getBatInfo(EBatSide side) const {
    return side == EBatSide::ME ? report_.a_bat_info : report_.b_bat_info;
}

const std::vector<BatAttendantData>& BattleDB::getAtdList(EBatSide side) const {
    return sideOf(side).cards;
}

const std::map<int, BatAttendantData>& BattleDB::getAtdInfo(EBatSide side) const {
    return sideOf(side).byTid;
}

const BatAttendantData* BattleDB::getAtdDetail(EBatSide side, int tid) const {
    const auto& cards = sideOf(side).byTid;
    const auto entry = cards.find(tid);
    return entry == cards.end() ? nullptr : &entry->second;
}

const std::vector<rec_bat_talisman>& BattleDB::getFabaoInfo(EBatSide side) const {
    return side == EBatSide::ME ? report_.a_ts_info : report_.b_ts_info;
}

// The result points into the list that was passed in, so that list must outlive it. It is null
// when no entry has master 0.
const rec_bat_talisman* BattleDB::getMainTalisman(const std::vector<rec_bat_talisman>& talismans) {
    const rec_bat_talisman* main = nullptr;
    for (const rec_bat_talisman& talisman : talismans) {
        if (talisman.master == 0) main = &talisman;
    }
    return main;
}

// The preview takes the leader from the skill editor's data, a real fight from the record. In both
// cases 0 means that none is named and gives the default figure.
int BattleDB::getPlayerShow(EBatSide side) const {
    const int lead =
        inSkillPreview() && Game.battleCom
            ? Game.battleCom->getSkillEditorData()["battle_info"][side == EBatSide::ME ? "ES_my_lead" : "ES_emy_lead"]
                  .asInt()
            : getBatInfo(side).lead;
    return lead != 0 ? lead : kDefaultLead;
}

int BattleDB::getHeadNum(EBatSide side) const {
    return inSkillPreview() ? 1 : sideOf(side).heads;
}

bool BattleDB::checkEnemyIsNPC() const {
    return report_.b_bat_info.type == toInt(EBatAttendType::NPC);
}

// Compares the type as well as the id, because a monster's id could equal the player's uid.
// Without a known uid neither side matches and the answer is OTHER, as it is when watching a fight
// between others.
EBatRolePlay BattleDB::getMyRolePlay() const {
    const std::optional<int64_t> uid = Game.playerDB ? Game.playerDB->getPlayerUid() : std::nullopt;
    const auto isMe = [&](const rec_bat_side& side) {
        return uid && side.type == toInt(EBatAttendType::PLAYER) && side.attend_id == *uid;
    };
    if (isMe(report_.a_bat_info)) return EBatRolePlay::ATK;
    if (isMe(report_.b_bat_info)) return EBatRolePlay::DEF;
    return EBatRolePlay::OTHER;
}

bool BattleDB::checkHasAtkAttendant() const {
    return std::ranges::any_of(me_.cards, [](const BatAttendantData& card) {
        // An attendant missing from the table counts as no attacker.
        const BaseAttendantRow* row = BaseAttendantConfig.find(card.atd_tid());
        return row && (row->type == E_ATTENDENT_TYPE::ATK || row->type == E_ATTENDENT_TYPE::MATK);
    });
}

// ---- HP and fury

void BattleDB::onDamage(const rec_bat_hit& hit) {
    changeHp(hit.damage_part, hit.damage_type, hit.damage, hit.damage_res);
}

void BattleDB::onDamage(const BatBuffDamage& damage) {
    changeHp(damage.damage_part, damage.damage_type, damage.damage, toInt(EDamageResult::NORMAL));
}

void BattleDB::changeHp(int part, int damageType, int64_t damage, int damageRes) {
    const EBatSide side = batSideOf(part);
    // sideOf treats everything but ME as the enemy, so without this check a hit on no side would
    // take HP from the enemy. The events below still go out, carrying NONE.
    if (side != EBatSide::NONE) {
        const int64_t sign = damageType == toInt(EBatDamageType::ADD_HP) ? 1 : -1;
        SideState& state = sideOf(side);
        // HP stops at 0 but has no upper limit here. With 500 HP, damage of 700 leaves 0, and
        // healing of 300 after that gives 300. The arithmetic saturates, so an extreme value
        // cannot wrap round and turn damage into healing.
        state.hp = std::max<int64_t>(0, saturatingAdd(state.hp, saturatingMul(sign, damage)));
    }
    Game.dispatchCustomEvent(BattleEvent::BATTLE_HP_EVENT, BatSideEvent{side});
    if (isCritResult(damageRes)) Game.dispatchCustomEvent(BattleEvent::BATTLE_CRIT_EVENT, BatSideEvent{side});
}

// Sends no event, unlike changeHp: a caller that wants the bar to follow has to refresh it itself.
void BattleDB::setCurHP(EBatSide side, int64_t hp) {
    sideOf(side).hp = std::max<int64_t>(0, hp);
}

int64_t BattleDB::getCurHP(EBatSide side) const {
    return sideOf(side).hp;
}

int64_t BattleDB::getMaxHP(EBatSide side) const {
    return getBatInfo(side).max_hp;
}

int64_t BattleDB::getInitHP(EBatSide side) const {
    return getBatInfo(side).hp;
}

// Runs from 0 to 100 and beyond, where getFuryPercent runs from 0 to 1. With 250 of 1000 HP it
// gives 25. A side without max HP gives 0, which avoids the division by zero.
double BattleDB::getHPPercent(EBatSide side) const {
    if (inSkillPreview()) return 100;
    const int64_t full = getMaxHP(side);
    return full > 0 ? double(getCurHP(side)) * 100 / double(full) : 0;
}

void BattleDB::setCurFury(EBatSide side, int fury) {
    sideOf(side).fury = std::max(0, fury);
}

int BattleDB::getCurFury(EBatSide side) const {
    return sideOf(side).fury;
}

int BattleDB::getMaxFury(EBatSide side) const {
    return getBatInfo(side).max_fury;
}

// A fraction despite the name: 50 of 200 fury gives 0.25, and 250 of 200 gives 1.
double BattleDB::getFuryPercent(EBatSide side) const {
    const int full = getMaxFury(side);
    return full > 0 ? std::min(1.0, double(getCurFury(side)) / full) : 0;
}

// ---- Cards and models

BatAttendantData BattleDB::parseBatAttendantData(const rec_bat_card& card) {
    BatAttendantData parsed;
    // Assigns only the attendant part of the struct. It overwrites all of that part, so the card's
    // own values have to be set after it.
    static_cast<AttendantData&>(parsed) =
        AttendantDB::getAttendantInitDataByTid(card.atd_tid, std::max(1, card.lv), card.star_lv, card.breach);
    parsed.id = parsed.tid = card.atd_tid;
    parsed.level = std::max(1, card.lv);
    parsed.star = card.star_lv;
    parsed.breach = card.breach;
    parsed.skin_id = card.skin_id;
    parsed.race = E_ATTENDANT_RACE(card.race);
    if (!card.skill_id.empty()) parsed.skill = card.skill_id.front();
    // Keeps the card as it came: a level of 0 stays 0 in here, while the parsed level above is
    // raised to 1.
    parsed.card = card;
    parsed.spine_path = getAtdSpinePath(card.atd_tid, card);
    return parsed;
}

// Changes the record's card first and then parses it again, so that report_, the map and the list
// agree on the newcomer. Level and star stay those of the replaced card; attendant, breach and
// skill come from the table row. The side's HP and head count are left alone.
void BattleDB::replaceAttendantData(EBatSide side, int swapId, int replacedTid) {
    std::vector<rec_bat_card>& cards = side == EBatSide::ME ? report_.a_atd_info : report_.b_atd_info;
    const auto card = std::ranges::find(cards, replacedTid, &rec_bat_card::atd_tid);
    const BatAttExRow* swap = BatAttExConfig.find(swapId);
    if (card == cards.end() || !swap) {
        if (!swap) noteUnresolved("table row", formatText("BatAttExConfig %s", swapId));
        return;
    }
    card->atd_tid = swap->att_id;
    card->breach = swap->breach;
    card->skill_id = {swap->skill_id};
    // The newcomer wears its own look, not the one of the card that it replaces.
    card->skin_id = 0;
    BatAttendantData parsed = parseBatAttendantData(*card);
    SideState& state = sideOf(side);
    // The map is keyed by attendant, so the old key has to go; assigning the new one alone would
    // leave both cards in it.
    state.byTid.erase(replacedTid);
    state.byTid.insert_or_assign(swap->att_id, parsed);
    const auto place = std::ranges::find(state.cards, replacedTid, &BatAttendantData::atd_tid);
    // Takes over the old card's place, so that the card order, and with it the place on screen, is
    // kept.
    if (place != state.cards.end()) *place = std::move(parsed);
}

// The leader's table row picks the layout, and a leader without a row gets layout 1. The places
// are worked out for the screen height at this moment, so a changed height needs another call.
void BattleDB::initCardLineInfo() {
    const double height = screenHeight();
    for (const EBatSide side : AllSidesTab) {
        const BaseAttendantRow* leader = BaseAttendantConfig.find(getPlayerShow(side));
        const int layout = leader ? leader->bat_card_pos : 1;
        const BattleCardPosRow* places = BattleCardPosConfig.find(layout);
        if (!places) noteUnresolved("table row", formatText("BattleCardPosConfig %s", layout));
        for (int card = 1; card <= kCardsPerSide; ++card) {
            BatCardLine& line = sideOf(side).lines[size_t(card - 1)];
            // The enemy's cards go on counting after the own five: in layout 1 the own third card
            // is "1-3" and the enemy's third is "1-8".
            line.aniName = formatText("%s-%s", layout, side == EBatSide::ME ? card : card + kCardsPerSide);
            line.pos = places ? places->place(side, card, height).value_or(BattleCardPoint{}) : BattleCardPoint{};
        }
    }
    enemyPlayerOffY_ = modelOf(getPlayerShow(EBatSide::ENEMY)).EM_fight_offY;
}

const BatCardLine* BattleDB::getCardLine(EBatSide side, int card) const {
    return card >= 1 && card <= kCardsPerSide ? &sideOf(side).lines[size_t(card - 1)] : nullptr;
}

std::string BattleDB::getAtdSpinePath(int tid, const rec_bat_card& card) {
    // A skin goes before the attendant's own model, but a skin that the table lacks falls through
    // to that model.
    if (card.skin_id > 0) {
        if (const AttendantSkinRow* skin = AttendantSkinConfig.find(card.skin_id))
            return GetBatModelSpinePath(skin->spine_path);
    }
    // An attendant that no table knows has no figure to ask for: its actor shows the stand-in.
    const int model = BaseAttendantConfig.get(tid).spine_ani;
    return model != 0 ? GetBatModelSpinePath(model) : "";
}

// Rebuilds and returns one shared list, the same that getAllAtdsPath reads, so a reference from an
// earlier call sees the new content. A model used twice is listed twice.
const std::vector<std::string>& BattleDB::getAllAtdSpine() {
    allPaths_.clear();
    for (const EBatSide side : AllSidesTab) {
        for (const BatAttendantData& card : sideOf(side).cards) {
            if (!card.spine_path.empty()) allPaths_.push_back(card.spine_path);
        }
        allPaths_.push_back(GetBatModelSpinePath(getPlayerShow(side)));
    }
    return allPaths_;
}

// ---- Barrage comments

void BattleDB::clearCommentShorts() {
    comments_.clear();
    commentIdx_ = 1;
}

// Replaces the list but not the read position; resetCommentIdx or clearCommentShorts starts again
// from the first comment.
void BattleDB::onRecvCommentShorts(const std::vector<rec_comment>& comments) {
    comments_ = comments;
}

// The position counts from 1. With the ids 11 and 12, two calls give 11 and 12 and the third gives
// nothing. A call with advance false gives the same id again next time.
std::optional<int64_t> BattleDB::getNextCid(bool advance) {
    if (commentIdx_ < 1 || commentIdx_ > comments_.size()) return std::nullopt;
    const int64_t id = comments_[commentIdx_ - 1].id;
    if (advance) ++commentIdx_;
    return id;
}

void BattleDB::onRecvCommentDetail(const std::vector<rec_comment>& comments) {
    commentDetail_ = comments;
}

const rec_comment* BattleDB::getCommentDetail() const {
    return commentDetail_.empty() ? nullptr : &commentDetail_.front();
}

// ---- The model preload

void BattleDB::resetModelPreload() {
    preloadQueue_.clear();
    preloadSkills_.clear();
    clearAllPreloadModel();
    preloadFinished_ = false;
}

void BattleDB::clearAllPreloadModel() {
    preloaded_.clear();
    warmed_.clear();
}

// The preload keeps ownership: the pointer is good until clearAllPreloadModel or the next
// doPreLoad, unless the caller holds its own reference.
Actor* BattleDB::getPreloadModel(EBatSide side, int tid) const {
    const auto sideModels = preloaded_.find(side);
    if (sideModels == preloaded_.end()) return nullptr;
    const auto model = sideModels->second.find(tid);
    return model == sideModels->second.end() ? nullptr : model->second.get();
}

void BattleDB::doPreLoad(Task onDone) {
    resetModelPreload();
    // The preview loads nothing ahead, so the callback runs right here, before doPreLoad returns.
    if (inSkillPreview()) {
        preloadFinished_ = true;
        onDone();
        return;
    }
    prepareAtdSpine();
    prepareSkillShows();
    preloadCount_ = 0;
    preloadTotal_ = int(preloadQueue_.size() + preloadSkills_.size());
    preloadDone_ = std::move(onDone);
    // Stops a preload that is still running, or two timers would work on the same queues.
    unschedule(preloadTask_);
    preloadTask_ = schedule([this](double) { preloadNext(); });
}

void BattleDB::prepareAtdSpine() {
    for (const EBatSide side : AllSidesTab) {
        // Goes through the map, so an attendant is queued once for each side. The same attendant
        // on both sides is queued twice, because each side needs a figure of its own.
        for (const auto& [tid, card] : sideOf(side).byTid) preloadQueue_.push_back({tid, card.spine_path, side});
    }
}

// Attacks nest: one can carry follow-up attacks in four lists, which may carry more, so the walk
// goes down to the last of them. The set drops repeats: the skills 30, 10 and 30 leave 10 and 30
// to warm.
void BattleDB::prepareSkillShows() {
    std::set<int> skills;
    // A lambda cannot call itself by name, so it is handed to itself as the first argument.
    const auto gather = [&skills](const auto& self, const rec_bat_attack& attack) -> void {
        if (attack.skill_id != 0) skills.insert(attack.skill_id);
        for (const auto* more : {&attack.multi_skill, &attack.double_dam, &attack.lead_ack, &attack.talisman_settle}) {
            for (const rec_bat_attack& next : *more) self(self, next);
        }
    };
    for (const rec_bat_round& round : report_.round_info) {
        for (const rec_bat_attack& attack : round.dam_settle) gather(gather, attack);
    }
    preloadSkills_.assign(skills.begin(), skills.end());
}

// One tick makes one figure or warms one skill, with all figures first. Two cards and one skill
// report about 33, 67 and 100 percent, and the third tick goes on to the finish below. With
// nothing queued, the first tick finishes straight away without a percentage.
void BattleDB::preloadNext() {
    ++preloadCount_;
    if (preloadCount_ <= preloadTotal_ && !(preloadQueue_.empty() && preloadSkills_.empty())) {
        if (!preloadQueue_.empty()) {
            const PreloadEntry entry = preloadQueue_.front();
            preloadQueue_.erase(preloadQueue_.begin());
            preloaded_[entry.side][entry.id] = makeBattleActor(entry.path);
        } else {
            const int skill = preloadSkills_.front();
            preloadSkills_.erase(preloadSkills_.begin());
            warmSkill(skill);
        }
        Game.dispatchCustomEvent(BattleEvent::LOADING_PERCENT_EVENT,
                                 BatLoadingEvent{double(preloadCount_) * 100 / preloadTotal_});
        if (!(preloadQueue_.empty() && preloadSkills_.empty())) return;
    }
    readyFightWidePieces();
    // The timer stops and the flag is set before the callback, which may ask getIsFinishPreload or
    // start another preload. Stopping the timer afterwards would stop the new one.
    unschedule(preloadTask_);
    preloadFinished_ = true;
    // Empties the member before the call, so that a callback stored during the call is not lost.
    std::exchange(preloadDone_, {})();
}

// What any fight may show at its end: a lead's death, the fading of buff effects and the finish overlay.
void BattleDB::readyFightWidePieces() {
    if (!warmed_.contains(kDeathEffect)) {
        warmed_.emplace(kDeathEffect, Spine::create(kDeathEffect, {.ani = "animation", .isLoop = false}));
    }
    BuffEffectCfg.size();
    layoutLoader().load(kFinishLayout);
}

void BattleDB::warmSkill(int skillId) {
    // A skill without show data has nothing to warm and still counts as one step of the preload.
    const SkillShow* show = Game.battleCom->getSkillData(skillId);
    if (!show) return;
    for (const auto* timeline : {&show->self_timelines, &show->enemy_timelines}) {
        for (const SkillAction& act : *timeline) {
            for (const auto* effects :
                 {&act.role_effct, &act.role_effct_back, &act.enemy_effct, &act.enemy_effct_back, &act.scene_effect}) {
                for (const SkillEffect& effect : *effects) warmEffect(effect);
            }
        }
    }
}

void BattleDB::warmEffect(const SkillEffect& effect) {
    if (effect.effname.empty()) return;
    const std::string path = effect.filePath();
    // Effects are kept by file. Two skills that show the same file share one entry, even if they
    // name different animations in it; the first one met decides which is made.
    if (warmed_.contains(path)) return;
    warmed_[path] = effect.isParticle()
                        ? make<Actor>(path, ActorParams{.animType = ActorType::particle})
                        : Ref<Actor>(make<BattleActor>(path, ActorParams{.ani = effect.ani, .isLoop = false}));
}
