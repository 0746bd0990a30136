#pragma once

#include <array>
#include <map>

#include "config/BattleCardPosConfig.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scheduler.h"
#include "lib/BaseCom.h"
#include "protocol/battle.h"
#include "types/AttrTriple.h"
#include "types/BattleUtil.h"
#include "ui/attendant/AttendantData.h"

struct SkillEffect;

class Actor;

/// A card as the battle shows it: the attendant that the card makes, with the card's own values over it and the
/// quality that the attendant derives.
struct BatAttendantData : AttendantData {
    rec_bat_card card;
    /// Its model's skeleton.
    std::string spine_path;

    int atd_tid() const { return card.atd_tid; }
};

/// What the battle model's HP and crit events carry.
struct BatSideEvent {
    EBatSide side = EBatSide::NONE;
};

/// What the loading event carries: how much of the preload is done, out of 100.
struct BatLoadingEvent {
    double percent = 0;
};

/// Where a card stands, and the name of its card-line animation ("1-3").
struct BatCardLine {
    std::string aniName;
    BattleCardPoint pos;
};

/// The current fight: the record, and what the playback and the screens derive from it. It writes every record to a
/// file, so that the last fight can be replayed after a restart.
class BattleDB : public BaseCom {
public:
    /// The file that keeps the last record, in the writable folder.
    static constexpr std::string_view kReplayFile = "testbattle";

    BattleDB();
    void clear() override;

    // ---- Records
    /// Takes the record; a record with line-up rules replaces the kept ones, and one without keeps them.
    void setReport(BattleReport record);
    /// Never holds the line-up rules.
    const BattleReport& getReport() const { return report_; }
    const std::shared_ptr<BattleDeployData>& getDeployData() const { return deployData_; }
    /// Plays the last record again: the one in the file when it can be read, else the last one taken.
    void regetReport();
    void testReport() { regetReport(); }
    void initBattle();

    // ---- The record
    bool getResult() const { return report_.result == 1; }
    int getSceneId() const { return report_.scene_id.value_or(BatSceneID::DFT); }
    int64_t getBattleId() const { return report_.id.value_or(BatSceneID::DFT); }
    const std::map<std::string, std::string>& getBatParams() const { return params_; }
    std::vector<AttrTriple> getReward() const;
    const std::vector<rec_bat_exp>& getAttExpChanges() const { return report_.att_exp_changes; }
    double getAHpPer() const { return aHpShare_; }
    /// 1 to 3, by side a's HP left.
    int getBatStar() const;
    const std::vector<rec_bat_round>& getRound() const { return rounds_; }
    /// Round 1 to `getRoundCnt()`; null beyond.
    const rec_bat_round* getRound(int index) const;
    int getRoundCnt() const { return int(rounds_.size()); }
    const rec_bat_side& getABatInfo() const { return report_.a_bat_info; }
    const rec_bat_side& getBBatInfo() const { return report_.b_bat_info; }
    const rec_bat_side& getBatInfo(EBatSide side) const;
    /// The side's cards in card order.
    const std::vector<BatAttendantData>& getAtdList(EBatSide side) const;
    /// The side's cards by attendant.
    const std::map<int, BatAttendantData>& getAtdInfo(EBatSide side) const;
    const BatAttendantData* getAtdDetail(EBatSide side, int tid) const;
    const std::vector<rec_bat_talisman>& getFabaoInfo(EBatSide side) const;
    /// The last talisman whose `master` is 0.
    static const rec_bat_talisman* getMainTalisman(const std::vector<rec_bat_talisman>& talismans);
    /// The model of the side's leader figure.
    int getPlayerShow(EBatSide side) const;
    int getHeadNum(EBatSide side) const;
    bool checkEnemyIsNPC() const;
    bool checkEnemyIsBoss() const { return isBoss_; }
    /// The skill preview says itself whether its enemy is a boss.
    void setEnemyIsBoss(bool boss) { isBoss_ = boss; }
    const std::vector<int>& getEnemyBossSkillList() const { return bossSkills_; }
    EBatRolePlay getMyRolePlay() const;
    /// Whether an own card is a physical or magic attacker.
    bool checkHasAtkAttendant() const;

    // ---- HP and fury
    void onDamage(const rec_bat_hit& hit);
    void onDamage(const BatBuffDamage& damage);
    void setCurHP(EBatSide side, int64_t hp);
    int64_t getCurHP(EBatSide side) const;
    int64_t getMaxHP(EBatSide side) const;
    int64_t getInitHP(EBatSide side) const;
    /// Not capped: healing may pass the full bar.
    double getHPPercent(EBatSide side) const;
    void setCurFury(EBatSide side, int fury);
    int getCurFury(EBatSide side) const;
    int getMaxFury(EBatSide side) const;
    /// Up to 1.
    double getFuryPercent(EBatSide side) const;

    // ---- Cards and models
    static BatAttendantData parseBatAttendantData(const rec_bat_card& card);
    /// Swaps the card of `replacedTid` for the newcomer of a scripted fight; nothing when the side has no such card.
    void replaceAttendantData(EBatSide side, int swapId, int replacedTid);
    void initCardLineInfo();
    /// Card 1 to 5 of a side.
    const BatCardLine* getCardLine(EBatSide side, int card) const;
    double getEnemyPlayerOffY() const { return enemyPlayerOffY_; }
    static std::string getAtdSpinePath(int tid, const rec_bat_card& card);
    /// Every model path of the fight: each side's cards, then its leader.
    const std::vector<std::string>& getAllAtdSpine();
    const std::vector<std::string>& getAllAtdsPath() const { return allPaths_; }
    /// Makes one card's figure a frame on the battle clock, then reads one skill's timelines a frame and makes their
    /// effects once, so that the fight itself finds them ready; `onDone` follows the last.
    void doPreLoad(Task onDone = {});
    int getPreloadNum() const { return preloadTotal_; }
    Actor* getPreloadModel(EBatSide side, int tid) const;
    bool getIsFinishPreload() const { return preloadFinished_; }
    void resetModelPreload();
    void clearAllPreloadModel();

    // ---- Barrage comments
    void clearCommentShorts();
    void resetCommentIdx() { commentIdx_ = 1; }
    void onRecvCommentShorts(const std::vector<rec_comment>& comments);
    /// The next comment's id, and unless `advance` is false the read moves on; nothing past the end.
    std::optional<int64_t> getNextCid(bool advance = true);
    void onRecvCommentDetail(const std::vector<rec_comment>& comments);
    const rec_comment* getCommentDetail() const;

private:
    struct SideState {
        std::vector<BatAttendantData> cards;
        std::map<int, BatAttendantData> byTid;
        int64_t hp = 0;
        int fury = 0;
        int heads = 0;
        std::array<BatCardLine, 5> lines;
    };
    struct PreloadEntry {
        int id = 0;
        std::string path;
        EBatSide side = EBatSide::ME;
    };

    SideState& sideOf(EBatSide side) { return side == EBatSide::ME ? me_ : enemy_; }
    const SideState& sideOf(EBatSide side) const { return side == EBatSide::ME ? me_ : enemy_; }
    void writeReplayFile() const;
    void parseSides();
    void findBoss();
    void changeHp(int part, int damageType, int64_t damage, int damageRes);
    /// Queues every card's model for the preload.
    void prepareAtdSpine();
    /// Queues every skill that the record plays.
    void prepareSkillShows();
    void preloadNext();
    void warmSkill(int skillId);
    void warmEffect(const SkillEffect& effect);
    void readyFightWidePieces();

    BattleReport report_;
    std::shared_ptr<BattleDeployData> deployData_;
    /// What was last read back from the file, for a replay when it cannot be read.
    std::optional<BattleReport> lastRead_;
    /// The last record taken, for a replay when the file missed it.
    std::optional<BattleReport> lastTaken_;
    bool fileIsCurrent_ = false;
    std::vector<rec_bat_round> rounds_;
    std::map<std::string, std::string> params_;
    double aHpShare_ = 0;
    SideState me_, enemy_;
    bool isBoss_ = false;
    std::vector<int> bossSkills_;
    double enemyPlayerOffY_ = 0;
    std::vector<std::string> allPaths_;

    std::vector<rec_comment> comments_;
    std::vector<rec_comment> commentDetail_;
    size_t commentIdx_ = 1;

    std::vector<PreloadEntry> preloadQueue_;
    std::map<EBatSide, std::map<int, Ref<Actor>>> preloaded_;
    std::vector<int> preloadSkills_;
    /// An effect of each path that the skills show, kept so that its pictures stay found until the fight ends.
    std::map<std::string, Ref<Node>, std::less<>> warmed_;
    int preloadCount_ = 0;
    int preloadTotal_ = 0;
    bool preloadFinished_ = false;
    TimerId preloadTask_;
    Task preloadDone_;
};
