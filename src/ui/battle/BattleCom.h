#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "lib/BaseCom.h"

class Actor;
class BattleBarrage;
class BattleDB;
class BattleView;
class Buff;
class Clock;
class Node;
class Skill;
class SkillEditorCom;
class Spine;
struct ActorParams;
struct SpineParams;
struct AttendantData;
struct BarrageElement;
struct BarrageMessage;
struct BarragePiece;
struct BattleReport;
struct SkillShow;
struct rec_bat_attack;
struct rec_bat_buff;
struct rec_bat_hit;
struct rec_bat_round;
struct s2c_battle_comments;
enum class EBatSide;
enum class EBatAtkType;

/// The one battle controller: it takes every battle record, enters and leaves the battle scene, owns the battle's
/// clock, walks the rounds step by step, and holds the rules for speeding up and skipping a fight and for its
/// comment barrage. The screen, the skill player, the buff display and the actors reach the model and each other
/// through it.
class BattleCom : public BaseCom {
public:
    BattleCom();
    ~BattleCom() override;
    /// Logout: the next player starts with none of this one's choices or flags.
    void clear() override;

    // ---- Intake and scene
    /// A fight record (17001) or a replay (17000); the fight entry also hands over records built before a fight.
    void revBattleData(const BattleReport& record, int cmd);
    void EnterBattleScene();
    /// The battle scene has every model it needs.
    void onBattleLoadingFinish();
    void onSceneAppear();
    /// The ready panel has faded: the playback starts.
    void battlePrepare();
    /// Leaves the battle: tells the server, releases the tips and returns to the scene below.
    void exitBat();
    /// Plays the last record again.
    void doRePlay();
    bool getIsFastBat() const { return isFastBat_; }
    void setIsFastBat(bool fast) { isFastBat_ = fast; }
    BattleDB& getBattleDB() const;
    BattleView* getBattleView() const;
    void setBattleView(BattleView* view);
    SkillEditorCom* getEditorCom() const;
    /// The `type` of the enemy side's record.
    int getBPlayerType() const;
    /// The screen asks for these while it is built; each is made anew as its child.
    Skill& initSkillNode();
    Buff& initBuffNode();
    Skill* getSkill() const;
    Buff* getBuff() const;
    void doSkill(int skillId, EBatSide side, Task onEnd);
    int getCurrentSkillId() const;
    /// The quick-start flag: false keeps the screen in its pre-fight stage until the fight's record comes.
    bool getAutoStartBatSkipDeploy() const { return autoStartBatSkipDeploy_; }
    void setAutoStartBatSkipDeploy(bool autoStart) { autoStartBatSkipDeploy_ = autoStart; }
    /// The next of the four loading clouds, which go round from fight to fight.
    int takeCloudNumber();

    // ---- Outside control (guide and story)
    void outerPauseBat(Task onResume = {});
    void outerStartBat();
    bool getOuterPauseBat() const { return pauseBat_; }
    void setOuterPauseTaliAtk();
    void outerStartTaliAtk();
    /// Swaps a card in the middle of a fight; the fight resumes when the newcomer's popup closes.
    void replaceAttendant(EBatSide side, int exId, int oldTid);

    // ---- Battle time
    Clock& getScheduler() const { return *clock_; }
    void setTimeScale(double scale);
    /// The time scale cut to two decimals, so that it equals the speed constants.
    double getCurrentSpeed() const;
    /// Puts the node, and with `recursive` its present descendants, on the battle clock.
    void setNodeScheduler(Node* node, bool recursive = false);
    /// Frames of 30 a second; 10 when absent.
    static double timeFromFrame(std::optional<double> frames = {});
    /// Effects and figures on the battle clock.
    Ref<Spine> createSpine(std::string_view effectName);
    Ref<Spine> createSpine(std::string_view effectName, const SpineParams& params);
    Ref<Actor> createActor(std::string_view file, ActorParams params);

    // ---- Presentation data
    /// The parsed presentation of a skill; null when it has none. Under the skill preview, skill 0 is the preview
    /// file's.
    const SkillShow* getSkillData(int skillId);
    void checkLoadSkillRes(std::string_view prefix);
    void spacialLoadSkillRes();
    void clearLoadSkillRes();
    /// Reads the skill preview's file afresh: its `battle_info` and the presentation that it describes.
    void refreshSkillEditorData();
    void refreshModelData();
    const Value& getSkillEditorData() const { return skillEditor_; }

    // ---- Popups
    void openSkillDescUI(int skillId, EBatSide side);
    void openTalSkillDescUI(int skillId, EBatSide side);
    void openBuffDescUI(int buffId, EBatSide side);
    void openBatAttDesc(const AttendantData& attendant, int exId, Vec2 worldPos, Task onClose);

    // ---- Turn playback
    /// Requests a step; `resumed` only when an outside resume plays a held step again.
    void turnBattleShow(int step, bool resumed = false);
    void nextTurnShow();
    void onSkillFinish();
    void doPlayerAtk(const rec_bat_attack& attack);
    void doFabaoAtk(const rec_bat_attack& attack);
    void resetVar();
    void setBatIsRunning(bool running) { battleRunning_ = running; }
    bool getBatIsRunning() const { return battleRunning_; }
    int getTurnShowStep() const { return battleStep_; }
    int getNowRoundIdx() const { return roundIndex_; }
    const rec_bat_round* getRoundWithIdx(int index) const;

    const rec_bat_round* getCurrentRound() const;
    const rec_bat_attack* getCurrentAtkInfo() const;
    std::optional<EBatSide> getCurrentAtkSide() const;
    EBatAtkType getCurAtkType() const { return curAtkType_; }
    void setCurAtkType(EBatAtkType kind) { curAtkType_ = kind; }
    void setCurrentAtkInfo(const rec_bat_attack* attack, EBatAtkType kind);
    void resetCurrentAtkInfo();
    void clearCurDoubleAtkInfo();
    void clearCurLeadAtkInfo();
    void clearCurFabaoAtkInfo();
    const std::vector<rec_bat_attack>* getCurLeadAtk() const;
    const std::vector<rec_bat_attack>* getCurTalismanAtk() const;
    const std::vector<rec_bat_attack>* getCurDoubleDmgInfo() const;
    const std::vector<rec_bat_attack>* getCurMultyAtkInfo() const;
    std::string getCurAtkParas() const;
    std::optional<std::map<std::string, std::string>> getCurAtkParasArray() const;
    int countCurrentAtk() const;
    const std::vector<rec_bat_buff>* getRoundBuffSettle() const;

    int getDamInfoLenth() const;
    const rec_bat_hit* getCurrentDamInfo() const;
    int getCurAtkDamIdx() const { return attackDamIdx_; }
    void increaseDamIdx() { ++attackDamIdx_; }
    void increaseAtkIdx() { ++attackIdx_; }
    void resetRoundVar();
    void resetAtkerVar() { attackDamIdx_ = 1; }
    void resetForAtkInfo() { attackDamIdx_ = 1; }
    void resetLeadAtkIdx() { leadAtkIdx_ = 0; }
    void resetFabaoAtkIdx() { fabaoAtkIdx_ = 0; }
    void resetDoubleDmgIdx() { doubleDmgIdx_ = 0; }
    void resetMultyAtkIdx() { multyAtkIdx_ = 0; }
    void addOneDoubleDmgIdx() { ++doubleDmgIdx_; }
    void addOndMultyAtkIdx() { ++multyAtkIdx_; }
    int getDoubleDmgIdx() const { return doubleDmgIdx_; }
    int getMultyAtkIdx() const { return multyAtkIdx_; }
    void setAtdChangePos(bool changed) { isAtdChangePos_ = changed; }
    bool getAtdChangePos() const { return isAtdChangePos_; }

    /// Applies the current hit; `hurt` is the presentation's hurt action, which places the number.
    void onDamage(const Value& hurt, EBatSide side);
    void setFuryValue();
    static std::map<std::string, std::string> paramSplit(std::string_view text);
    bool isTheEndRound() const;
    bool checkIsLastRnd() const;
    bool checkRndIdxFinish() const;
    bool checkEnemyIsDie() const;
    bool checkSelfIsDie() const;
    /// `state` is an `EBatBuffState`.
    bool checkIsInState(EBatSide side, int state) const;

    bool getIsLastAtk() const { return isLastAtk_; }
    void setTheEndAtk(bool last) { isLastAtk_ = last; }
    bool getIsLastDmgPart() const { return isLastDmgPart_; }
    void setIsLastDmgPart(bool last);
    void setEndHurtStep(std::optional<EBatAtkType> kind) { endHurtStep_ = kind; }
    void checkTheEndAtk(EBatAtkType kind);
    void doSetTheEndAtk();
    void refreshTheEndHurtStep();

    void preRoundBegin();
    void onAfterAtkBuff();
    void onDamAtkBuff();
    void onDie(EBatSide side);
    void playSkill();
    void stopAllSkillAct();
    /// A hurt number of the final round showed the losing side at 0: the finish flash.
    void preFinish();
    void showFinishAct();
    void onGameFinish(std::optional<double> delay = {});
    void onBatRestart();
    void addBattleResultUI();
    bool getIsGameFinish() const { return isGameFinish_; }
    void setGameFinish(bool finished) { isGameFinish_ = finished; }

    // ---- Speed, skip and barrage rules
    bool checkCanSpeedUp(double speed, bool showTip);
    bool getSpeedThreeTipShowed() const { return speedThreeTipShowed_.value_or(false); }
    bool checkCanTiaoguo(bool showTip);
    bool checkSkipCondition(bool showTip);
    /// Finishes the fight now.
    void battleEnd(double delay);
    /// After a challenge reply: once the battle is left, the views that asked hear `cmd`.
    void checkSkipBattle(bool skip, Task then, int cmd);
    void setAlwaysSkipBat(bool always) { alwaysSkipBat_ = always; }
    bool getAlwaysSkipBat() const { return alwaysSkipBat_; }
    void setAlwaysSpeedUp(bool always) { alwaysSpeedUp_ = always; }
    bool getAlwaysSpeedUp() const { return alwaysSpeedUp_; }
    void outerAlwaysSkipBat(bool always) { outerAlwaysSkipBat_ = always; }
    void setDungeonId(std::optional<int> section) { dungeonId_ = section; }
    void setDungeonSectionId(std::optional<int> section) { dungenSectionId_ = section; }
    std::optional<int> getDungeonSectionId() const { return dungenSectionId_; }

    /// The keys of the saved speed and barrage choice, which follow the player.
    void initLocalValue();
    std::string speedKey();
    std::string barrageKey();
    /// The saved speed, when there is one.
    std::optional<double> getSavedSpeed();
    void saveSpeed(double speed);
    void refreshIsOpenBarrage();
    void setOpenBarrageValue(bool on);
    void setIsOpenBarrage(bool on);
    std::optional<bool> getIsOpenBarrage() const { return isOpenBarrage_; }
    /// The barrage line of the open screen, made in its comment panel the first time it is asked for.
    BattleBarrage* getBarrage();

    void queryCommentShortInfo();
    void queryNextCommentDetail();
    void showComment(const BarrageMessage& comment);
    std::vector<BarrageElement> parseMsgContentForCommen(const BarrageMessage& comment) const;
    static BarrageElement parseElementByType(int fontSize, int kind, std::string content, Color color);
    static bool checkIsEmoji(std::string_view text);
    /// Text, and the emoji codes in brackets; a code outside brackets stays text.
    static std::vector<BarragePiece> splitContentToTable(std::string_view text);

private:
    // Playback
    void trueBattlePlay();
    void startNewPlay();
    void unlockBatSvrLock();
    void takeRecord(const BattleReport& record, int cmd);
    /// Stops the playback and drops what it holds of the current record's attacks.
    void forgetAttacks();
    void onGuideCommand(std::string_view key);
    void preloadTexture(const std::string& path);
    /// Loading has finished on the screen: the barrage may start.
    void applyBarrageAtLoadingFinish();
    void runStep(int step);
    /// A mid-fight swap, when the current attack asks for one: the fight pauses with the step held.
    bool startSwap(int step);
    void stopPlaybackActions();
    /// The finish puts away the skill plates and talisman banners, which a move cut short leaves on the field.
    void hideSkillBanners();
    // What the playback asks of the screen; without one it goes on by itself.
    void screenCardFlyOut(EBatSide side);
    void screenCardBack(EBatSide side);
    void screenHurt(const Value& hurt, const rec_bat_hit& hit);
    void screenRefreshFury(EBatSide side);
    void screenPlayerDie(EBatSide side);
    void roundBegin();
    void attackBegin();
    void skillStep();
    void cardBackStep();
    void leaderStep();
    void talismanStep();
    void increaseRound();
    /// A delay on the screen's skill panel, in battle time.
    void afterOnSkillPanel(double seconds, Task task);
    const rec_bat_attack* baseAttack() const;
    // Comments
    void onCommentShorts(const s2c_battle_comments& reply);
    void onCommentDetail(const s2c_battle_comments& reply);
    int commentSceneId() const;
    bool commentsAllowed() const;

    Ref<Clock> clock_;
    Weak<BattleBarrage> barrage_;
    Weak<BattleView> battleView_;
    Weak<Skill> skill_;
    Weak<Buff> buff_;
    std::map<std::string, Ref<class Picture>> preloadSkill_;
    Value skillEditor_;
    std::shared_ptr<const SkillShow> previewShow_;

    bool autoStartBatSkipDeploy_ = true;
    bool isFastBat_ = false;
    bool isGameFinish_ = true;
    bool pauseBat_ = false;
    std::optional<int> pauseBatStopStored_;
    Task pauseBatCallback_;
    bool pauseTaliAtk_ = false;
    const rec_bat_attack* pauseTaliFabaoInfo_ = nullptr;

    bool battleRunning_ = false;
    int battleStep_ = 0;
    int roundIndex_ = 1;
    int attackIdx_ = 1;
    int attackDamIdx_ = 1;
    int leadAtkIdx_ = 0;
    int fabaoAtkIdx_ = 0;
    int doubleDmgIdx_ = 0;
    int multyAtkIdx_ = 0;
    const rec_bat_attack* curDoubleAtkInfo_ = nullptr;
    const rec_bat_attack* curLeadAtkInfo_ = nullptr;
    const rec_bat_attack* curFabaoAtkInfo_ = nullptr;
    EBatAtkType curAtkType_{};
    bool isLastDmgPart_ = false;
    std::optional<EBatAtkType> endHurtStep_;
    bool isLastAtk_ = false;
    std::optional<double> preFinishEndTime_;
    bool isAtdChangePos_ = false;
    std::set<const rec_bat_attack*> swapsDone_;

    bool alwaysSkipBat_ = false;
    bool alwaysSpeedUp_ = false;
    bool outerAlwaysSkipBat_ = false;
    std::optional<bool> speedThreeTipShowed_;
    std::optional<int> dungeonId_;
    std::optional<int> dungenSectionId_;
    std::optional<bool> isOpenBarrage_;
    bool hasShowSysMsg_ = false;
    int cloudNumber_ = 1;
    std::string speedKey_;
    std::string barrageKey_;
};
