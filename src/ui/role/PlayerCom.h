#pragma once

#include "lib/BaseCom.h"
#include "protocol/player.h"

struct PrayRow;

/// The network side of the own player, and the opener of the player's views. What it receives goes to `PlayerDB`.
class PlayerCom : public BaseCom {
public:
    PlayerCom();

    /// The player's record has arrived since the last login.
    bool hasGotBaseData() const { return gotBaseData_; }
    void reset() { gotBaseData_ = false; }
    void clear() override { reset(); }

    // ---- Requests; a callback also runs after a refusal, unless it says otherwise
    /// A refusal comes without a card.
    void reqPlayerDataByID(int64_t playerId, Callback<void(const s2c_look_player&)> answered = {});
    /// `flag` is 1 to wear it, and 0 to wear none. `worn` runs on success alone.
    void reqExteriorChange(E_ROLE_SHAPE_TYPE kind, int id, int flag, Task worn = {});
    /// Unlocks the avatar or figure of an attendant that the player owns.
    void reqToActivateRoleShape(int attendantTid, E_ROLE_SHAPE_TYPE kind);
    void reqToChangeName(const std::string& name, Done done = {});
    void c2sCreateRole(int gender, const std::string& name, Done done = {});
    void c2sOpenInterface(int interfaceId);
    void reqToGetRedValue(Done done = {});
    void reqServerOpenTime(Done done = {});
    /// Sets the debug switch `OPEN_ALL_SYS` to what the server says.
    void reqGodMode();
    void reqToGetWorshipList(Task done = {});
    void reqToGetDHWorship(int rankId, Done done = {});
    void reqToPray(int prayerId, Done done = {});
    void reqToDHUpgrade(Done done = {});
    /// The server pushes the player's record unasked, so there is nothing to request after a login.
    void reqPlayerSdkData() {}

    // ---- Views
    void openRoleInfoUI(int page = 1, int subPage = 0);
    void openRoleChangeShapeUI();
    void openRoleChangeFigureUI(std::optional<int> argument = {});
    void openRoleChangeNameUI();
    void openPrayUI();
    /// Role creation; nothing happens while it is open.
    void openSelectSexual(Task created = {});

    /// An appearance's picture or, for an animated one, its skeleton; empty for an unknown id.
    static std::string getRoleResIcon(int id);
    static const std::vector<PrayRow>& getPrayListData();

    // ---- Story texts
    /// Puts the names in place of "#N0" to "#N3".
    std::string decorateStr(std::string text) const;
    /// What "#N1", "#N2" and "#N3" stand for.
    std::string getDefaultNick() const;
    std::string getRemark() const;
    std::string getN3Nick() const;

protected:
    void doDestroy() override { reset(); }

private:
    void onPlayerInfo(const s2c_player_info& record);
    void onExteriorChange(const s2c_exterior_change& push);
    void onGainGoods(const s2c_gain_goods& push);

    bool gotBaseData_ = false;
};
