#pragma once

#include <optional>

#include "protocol/dungeon.h"

struct DupFastBattleRow;

/// The client's copy of the player's main-dungeon state: progress, the idle pile, the elite sections and the losses,
/// with the questions that every screen asks of them.
class DungeonDB {
public:
    // ---- Filled from the server's records
    void setData(const s2c_dungeon_data& record) { progress_ = record; }
    void appendBeatId(int sectionId);
    void setHandUpId(int sectionId);
    void setOfflineHandupData(const s2c_dungeon_handup& record) { idle_ = record; }
    void setHardDupList(std::vector<rec_hard_dup> records) { elite_ = std::move(records); }
    /// Replaces the record of its section in place, or appends it.
    void refreshHardDup(const rec_hard_dup& record);
    /// After a bought reset: no challenge of the section used today.
    void refreshHardDupTimes(int sectionId);
    void setLoseNum(int losses) { losses_ = losses; }
    /// Everything but the remembered chapter, which is kept on the device.
    void clear();

    // ---- Progress
    bool hasData() const { return progress_.has_value(); }
    const std::optional<s2c_dungeon_data>& getData() const { return progress_; }
    /// The highest section beaten; 1 while nothing has arrived.
    int getBeatId() const;
    /// 0 while nothing has arrived, 1 while nothing is beaten.
    int getCurSectionId() const;
    /// The next section to fight; at the end of the line, the last one.
    int getSectionId() const;
    /// The section after the last one beaten or, at the end of the line, that one.
    int getShowId() const;
    int getLoseNum() const { return losses_; }

    // ---- Quick fights
    /// Allowed a day at the player's VIP level.
    int getQuickTimes() const;
    /// Left today; none while nothing has arrived.
    std::optional<int> getQFTimes() const;
    /// Whether one can be made now and paid for.
    bool getQuickFightRed() const;
    /// The price of the next one; before anything has arrived, of one past the allowance.
    const DupFastBattleRow* getNextQuickFightCost() const;

    // ---- The idle pile
    bool hasOfflineData() const { return idle_.has_value(); }
    int64_t getOfflineTime() const { return idle_ ? idle_->off_time : 0; }
    /// Seconds of output so far; 0 while nothing has arrived.
    int64_t getElapsedTime() const;
    size_t getOfflineRewardCount() const { return idle_ ? idle_->info.size() : 0; }

    // ---- Elite sections; a section without a record has 0 of everything
    const std::vector<rec_hard_dup>& getHardDupList() const { return elite_; }
    int getHardDupStar(int sectionId) const;
    int getHardDupTimes(int sectionId) const;
    int getResetTimes(int sectionId) const;
    int getTtlEliStar() const;

    // ---- The chapter whose opening was played last, per player on this device
    int getOpenChapId() const;
    void setOpenChapId(int chapterId);

private:
    const rec_hard_dup* findHardDup(int sectionId) const;

    std::optional<s2c_dungeon_data> progress_;
    std::optional<s2c_dungeon_handup> idle_;
    std::vector<rec_hard_dup> elite_;
    int losses_ = 0;
};
