#pragma once

#include <set>

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "types/SystemFuncType.h"

struct FunctionStanding;
struct GuideCommand;
enum class Opening;

/// Opens a function's screen, with the argument that the caller has for it.
using SystemFunc = Callback<void(std::optional<int> argument)>;

/// A function as the lists of gain ways and previews show it.
struct GameSystemData {
    int id = 0;
    std::string name;
    E_SYSTEM_TYPE m_type{};
    int page = 0;
    std::string desc;
    std::string icon;
    AttrList condition;
    SystemFunc func;
};

/// Decides which functions are open and where a jump leads. A function is a row of `GameSystemConfig`.
///
/// `isOpenBySystemId` reads the remembered state, which only grows during a login; the `check...` operations test the
/// rule now and can toast why it fails. The debug switch `OPEN_ALL_SYS` opens everything.
class GameSystemCom : public BaseCom {
public:
    GameSystemCom();

    // ---- Remembered state
    bool isOpenBySystemId(Code systemId) const;
    /// By entry of the HUD's function list.
    bool isOpenByFuncId(int entryId) const;
    bool isShowEntry(int systemId, int entryId) const;

    /// Opens every function whose rule now holds, then passes `data` on with `on_system_state_update`.
    void onSystemStateUpdate(const EventData& data = {});
    void setSystemOpen(int systemId, bool open);
    /// The server has opened it; false changes nothing.
    void setServerOpen(int systemId, bool open = true);

    void reqSystemOpen();
    /// Activates the function; 0 only asks for those that are activated. `activated` runs on success alone.
    void reqBuildingOpen(int systemId = 0, Task activated = {});

    // ---- Announcements
    /// From now on, a function that opens is announced.
    void sytemUpdateEnable() { announcing_ = true; }
    bool checkTrigger() const { return announcing_; }
    /// Shows the new-function popup once the HUD is seen.
    void showOpenTips(int systemId);
    void openNewFuncTips(int systemId);

    // ---- Live tests
    /// `reachable` hears true for an open function, and false for one that only waits for its activation.
    bool checkSystemOpenBySysId(Code systemId, bool withTips = false, Callback<void(bool open)> reachable = {}) const;
    /// A type without a row is open.
    bool checkSystemOpen(E_SYSTEM_TYPE type, bool withTips = false) const;
    bool checkSystemOpenAndTips(E_SYSTEM_TYPE type, Task ifOpen = {}) const;
    /// Its conditions and its pre-function; toasts the first that fails.
    bool checkSystemCondition(Code systemId, bool withTips = false, Task ifMet = {}) const;
    bool checkPreFuncOpen(Code systemId, bool withTips = false) const;
    /// Toasts every condition that fails.
    bool checkConditionListAndTips(const AttrList& conditions, Task ifMet = {}, bool withTips = true) const;
    /// Whether passing that dungeon is all that the function needs.
    bool checkDupOpen(Code systemId, int lastPassedDungeon) const;

    // ---- Texts
    std::string getConditionStr(const AttrTriple& condition, bool brief = false) const;
    std::string getSystemOpenConditionStr(Code systemId, bool brief = false) const;
    /// Of the first condition that fails; empty when all hold.
    std::string getDissatisfyStr(const AttrList& conditions) const;
    std::string getDissatisfyStrById(Code systemId) const;
    Color getConditionColor(const AttrList& conditions) const;
    std::string getActiveFucnStr(Code systemId) const;

    // ---- Jumps
    /// The jump behind a button: `{id}` or `{id, argument}` goes to the function if it is open, or starts its guide;
    /// `{kind, subtype, num}` shows where that thing can be obtained. An argument decides about the guide itself: one
    /// above 0 skips it.
    void Goto(const std::vector<int>& jump, bool skipGuide = false);
    /// Without any test or guide.
    void gotoById(Code systemId);
    SystemFunc getSystemFunc(Code systemId) const;
    /// With a dungeon, the hard-dungeon function stands for that dungeon.
    GameSystemData getGameSystemData(Code systemId, int dungeonId = 0) const;
    /// Brings up the home city, if it is not shown, and then calls `arrived`.
    void openHomeViewWithcloseSlgMapIfExist(Task arrived = {});

    void clear() override;

private:
    /// What the client knows of the player; without the listing, a function waits for the server as long as it may.
    FunctionStanding standing(bool withListing = true) const;
    /// Toasts the condition or the pre-function that keeps it closed.
    void tipWhyClosed(Code systemId, Opening opening) const;

    bool openDueFunctions();
    void obey(const GuideCommand& command);

    std::set<int> openLst_;
    std::set<int> serverOpen_;
    bool announcing_ = false;
};
