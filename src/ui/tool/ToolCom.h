#pragma once

#include "lib/BaseCom.h"
#include "protocol/item.h"
#include "types/ToolType.h"
#include "ui/tool/GainWayTopic.h"

struct ToolData;

/// What the count picker needs besides the stack; each mode reads its own fields.
struct UseToolParams {
    std::optional<int64_t> nMaxUseNum = {};
    /// `EXCHANGE` and `ADDSPITE`: the attendant.
    int attendant_id = 0;
    /// `UNIVERSAL`: the choice, with the count that is missing. `ACTECHANGE`: the reward.
    AttrTriple award = {};
    /// `ACTECHANGE`: the activity's content.
    int contentId = 0;
};

/// Asks the server to load, use and exchange items, and opens the item views. The bag itself is `ToolDB`, and changes
/// by pushes alone: the replies to uses and exchanges carry only their code.
class ToolCom : public BaseCom {
public:
    ToolCom();

    // ---- Requests; a callback also runs after a refusal
    void reqToolList(Task done = {});
    /// For chips, the count is that of the compositions. Nothing happens for a stack that is not held.
    void reqToUseItemByID(int64_t id, int64_t count, Task done = {});
    void reqToUseItemByTid(int tid, int64_t count, Done done = {}, bool showTip = true);
    /// Turns that many choose-one items into one of their choices.
    void reqToExchange(int tid, int64_t count, E_ROLE_ATTR_TYPE kind, int id);

    // ---- Views
    /// Loads the bag, then shows an `E_BAG_PAGE`.
    void openToolUI(Code page = E_BAG_PAGE::ATTENDANT);
    void openToolDetailUI(const ToolData& stack);
    void openToolDescUI(const AttrTriple& thing);
    /// The count picker; `ACTECHANGE` takes no stack.
    void openUseToolUI(std::optional<int64_t> id, std::optional<E_USE_TOOL_MODE> mode = {},
                       const UseToolParams& params = {});
    /// Where to obtain it; the number is how many are wanted. For a building's level it offers the way there instead.
    /// True when the view has opened; while one is open, a toast names what is lacking.
    bool openGainWayUI(const AttrTriple& wanted);
    void openToolExchangeUI(int tid);
    bool openGainWayUI(const GainWayTopic& topic);
};
