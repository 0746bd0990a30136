#pragma once

#include <optional>

#include "lib/BaseCom.h"
#include "protocol/comment.h"
#include "types/AttrTriple.h"
#include "ui/dungeon/DungeonDB.h"

struct DungeonRow;

using HandupDone = Callback<void(const s2c_dungeon_handup&)>;
using WipeOutDone = Callback<void(const s2c_dungeon_wipe_out&)>;
using StrategyDone = Callback<void(const s2c_dungeon_strategy&)>;
using CommentsDone = Callback<void(const s2c_comment_list&)>;

/// An attendant borrowed for a challenge: whose it is and where it stands.
struct DungeonHelper {
    int64_t attendantId = 0;
    int64_t lenderId = 0;
    int pos = 0;
};

/// What a section does not yet allow, and the condition that stands in the way when it is one.
struct DungeonLimit {
    std::string text;
    std::optional<AttrTriple> condition;
    bool open() const { return text.empty(); }
};

/// The main dungeon: progress, challenges, quick fights, the idle pile, elite resets and sweeps, strategies, a
/// section's comments and the protagonist's look; the rules other screens ask of a section by its kind; and the
/// dungeon's views.
class DungeonCom : public BaseCom {
public:
    DungeonCom();
    void clear() override;

    DungeonDB& getDB() { return db_; }
    const DungeonDB& getDB() const { return db_; }

    // ---- Requests
    void reqGetDungeonData(Task done = {});
    void c2sGetRewardData(HandupDone done = {});
    void c2sDrawOfflineReward(Done done = {});
    /// Without a section, the current one. A bag without a free slot for each piece it brings refuses it.
    void reqQuickFight(std::optional<int> section = {}, Done done = {});
    void reqGetBoxReward(int boxId, Done done = {});
    /// Without a section, the next one. A locked section is refused here, with its reason as a tip.
    void reqChallenge(std::optional<int> section = {}, const std::vector<DungeonHelper>& helpers = {},
                      bool skip = false, Done done = {});
    void c2sGetStrategyData(int kind, int id, StrategyDone done = {});
    void c2sQueryRecord(int64_t battleId);
    void c2sWipeOut(int section, WipeOutDone done = {});
    void c2sResetTimes(int section, Task done = {});
    /// Buys challenges as the section's kind allows.
    void c2sCmAddTimes(int section, Task done = {});
    void c2sGetCommentLst(CommentKind kind, int id, CommentsDone done = {});
    void c2sLiked(CommentKind kind, int id, int64_t commentId, bool like, Done done = {});
    void c2sAddComment(CommentKind kind, int id, const std::string& text, Done done = {});
    void c2sQingheSkinUpdate(int skinId, Done done = {});

    // ---- Rules by the kind of section
    bool isPassDup(int section) const;
    int getMaxPassDupId() const;
    DungeonLimit getLimitStr(int section) const;
    /// Challenges left today; none for kinds that count none.
    std::optional<int> getCmRemainTimes(int section) const;
    int getTotalTimes() const;
    int getRemainTimes(int section) const;
    int getHardDupResetTimes() const;
    int getQuickTimes() const;
    int getRemainBuyTimes(int section) const;
    std::string getAddTimesTips(int section) const;
    /// The price of the section's next reset today.
    int64_t getResetPrice(int section) const;
    bool bCanWipeOut(int section) const;
    /// A new list: the base rewards, then the running special drops.
    AttrList getAwardLst(const DungeonRow& section) const;
    int getMonsterId() const;
    std::string getSectionName() const;
    int getRedNum() const;
    bool yongChuangRed() const;
    /// A new protagonist look is flagged, or the summer look waits to be unlocked with its item.
    bool skinRed() const;
    bool isLiked(int64_t commentId) const;
    std::vector<rec_comment> getShowCommentLst(int section) const;
    int getDupIdFinishClose() const { return lastWon_; }
    void setDupIdFinishClose(int section) { lastWon_ = section; }
    bool getNormalRed() const { return newSection_; }
    void setNormalRed(bool flag) { newSection_ = flag; }

    // ---- Views
    void openDungeonView(std::optional<int> section = {}, Task opened = {});
    void openYonchuangView();
    void openPowerManualView(int page = 0);
    void openStrategyView(std::optional<int> kind = {}, std::optional<int> id = {}, int tab = 0);
    void openQuickFightView();
    void openSettleView();
    void openStrategyPreview(const std::vector<rec_strategy_turn>& queue);
    void openWipeOutView(int section, std::optional<AttrTriple> wanted = {});
    void openQingheSkinView();

private:
    void onDungeonData(const s2c_dungeon_data& record);
    void onPass(const s2c_dungeon_pass& push);
    void onHandup(const s2c_dungeon_handup& record);
    void onHardUpdate(const s2c_dungeon_hard_update& push);
    void checkOpenState();
    /// Tells the battle which section is fought and how far the player has come.
    void tellBattleOfSection(int section) const;
    /// Whether the equipment bag has a free slot for each of so many new pieces; otherwise asks, with the tip, whether
    /// to break some up.
    bool bagTakesOrAsks(int64_t pieces, std::string_view tipKey);

    DungeonDB db_;
    int lastWon_ = -1;
    std::optional<int> openStateKey_;
    bool newSection_ = false;
    int strategyKind_ = 0;
    int strategyId_ = 0;
};
