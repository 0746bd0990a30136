#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "protocol/friend.h"

/// A relation as the store keeps it.
struct FriendRecord : FriendEntry {
    /// The newest private message, which may have come after the entry.
    int64_t new_msg_id = 0;
    bool is_can_join_league = false;
};

/// Every player with whom the server records a relation. Only the server's list and pushes change a relation.
class FriendDB : public BaseCom {
public:
    using Records = std::vector<FriendRecord>;

    void onProtocol(const s2c_friend_list& reply);
    void onProtocol(const s2c_friend_update& push);
    void clear() override;

    const FriendRecord* getMyFriendData(int64_t uid) const;
    /// Whoever has added the player or has been added.
    Records getFriendList() const;
    Records getMyFriendList() const;
    Records getFriendToEachOtherList() const;
    Records getLeagueCanInvitedList() const;
    Records getBlockList() const;
    /// Those with unread messages, then by presence; within each, the highest rank first.
    Records getSortFriendList() const;
    Records getShowBlessList() const;
    const std::vector<int64_t>& getInteractList() const { return interactList_; }

    bool isFriendToEachOther(int64_t uid) const { return stateOf(uid) == E_FRIEND_STATE::FRIEND_TO_EACH_OTHER; }
    bool isFriendToMine(int64_t uid) const {
        return isFriendToEachOther(uid) || stateOf(uid) == E_FRIEND_STATE::MY_FRIEND;
    }
    bool isInMyBlockList(int64_t uid) const { return stateOf(uid) == E_FRIEND_STATE::BLOCK; }

    int64_t getUnreadMsgNum(int64_t uid) const;
    int64_t getAllFriendMsgUnreadNum() const;
    int64_t getFriendRedNum() const { return getAllFriendMsgUnreadNum() + isCanGetBless(); }
    /// The player has read the conversation up to that message.
    void updateMsgId(int64_t uid, int64_t messageId);
    void updateNewMsgId(int64_t uid, int64_t messageId);

    bool isCanGetBless() const;
    int getGotBlessTimes() const { return gotBlessTimes_; }
    void setGotBlessTimes(int times) { gotBlessTimes_ = times; }

    static std::string getOnlineStateStr(E_ONLINE_STATE presence);
    static Color getOnlineStateColor(E_ONLINE_STATE presence);

    void updateRecommendCD();
    double getRecommendCD() const { return recommendedAt_; }
    bool checkRecommendCDPass() const;
    void updateShareChipCd();
    bool checkShareChipCd() const;
    /// Absent shows the chips of every relation.
    void setLastShowChipType(std::optional<E_FRIEND_STATE> filter) { chipFilter_ = filter; }
    std::optional<E_FRIEND_STATE> getLastShowChipType() const { return chipFilter_; }

private:
    E_FRIEND_STATE stateOf(int64_t uid) const;
    Records select(bool (*wanted)(const FriendRecord&)) const;
    void store(const FriendEntry& entry);
    void setMessageId(int64_t uid, int64_t FriendRecord::*which, int64_t messageId);

    std::map<int64_t, FriendRecord> records_;
    std::vector<int64_t> interactList_;
    int gotBlessTimes_ = 0;
    double recommendedAt_ = 0;
    double chipSharedAt_ = 0;
    std::optional<E_FRIEND_STATE> chipFilter_ = E_FRIEND_STATE::FRIEND_TO_EACH_OTHER;
};
