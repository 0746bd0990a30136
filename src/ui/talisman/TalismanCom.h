#pragma once

#include "engine/scene/Node.h"
#include "lib/BaseCom.h"
#include "ui/talisman/TalismanData.h"

class Actor;
class TalismanPage;
struct SkillData;

/// The tabs of the talisman hub.
enum class TalismanTab { Info = 1, Star = 2, Soul = 3 };

/// The actors that a talisman's drawing made or kept; any may be absent.
struct TalismanSpines {
    Actor* main = nullptr;
    Actor* front = nullptr;
    Actor* back = nullptr;
};

/// How a talisman card was opened; it looks and behaves the same in both.
enum class TalismanShareState { SHARE = 1, GAIN_WAY = 2 };

/// What the award preview of a decomposition or a reset shows, and what its confirm button does.
struct TalismanDecomposeTipsParams {
    AttrList awards;
    /// Returns true when the preview is to close.
    Callback<bool()> callback = {};
    std::string title = {};
    std::string desc = {};
    std::string imgTitle = {};
    std::string okLabel = {};
    double gap = 0;
    double starX = 10;
    double starY = 0;
};

/// Sends every talisman request, hands the pushes to the model, opens the talisman views and draws a talisman
/// wherever the client shows one.
class TalismanCom : public BaseCom {
public:
    TalismanCom();

    // ---- Requests. The model is up to date when a reply's callback runs.
    void reqToGetTalismanList(Task done = {});
    /// `done` hears refusals too.
    /// `lost` runs when the reply will not come.
    void reqToTalismanStreng(int64_t id, Done done = {}, const Task& lost = {});
    /// Success opens the star success view, then runs `done`.
    void reqToTalismanUpStar(int64_t id, const std::vector<int64_t>& sameTemplate,
                             const std::vector<int64_t>& anyTemplate, Task done = {});
    void reqLockTalisman(const std::vector<int64_t>& ids);
    void reqUnlockTalisman(const std::vector<int64_t>& ids);
    /// Of talisman spirit items.
    void reqCombineTalisman(int itemTid, int64_t count);
    void reqTalismanDecompose(const std::vector<int64_t>& ids);
    /// Into the world channel unless another is given; `done` runs whatever the outcome.
    void reqToShareTalisman(std::optional<int64_t> id = {}, std::optional<int> channel = {}, Task done = {});
    void reqResetTalisman(int64_t id);
    void reqActiveSoul(int64_t id);
    /// `done` hears refusals too.
    void reqUpgradeSoul(int64_t id, int type, int cell, Done done = {});

    // ---- Views
    void openTalismanUI();
    /// Without an id, the first of the sorted list; without talismans, the bag.
    void openTalismanDetailUI(int64_t talismanId = 0, int tab = 0);
    void openTalismanUpgradeStarSuccUI(int64_t talismanId);
    void openTalismanDecomposeTipsUI(const TalismanDecomposeTipsParams& params);
    void openGetNewTalismanUI(const TalismanData& talisman);
    /// Without a record, the template at level 0 and star 1.
    void openTalismanShareUI(int tid, std::optional<TalismanData> talisman = {},
                             TalismanShareState state = TalismanShareState::SHARE);
    void openTalismanChipTipsUI(int chipTid);
    void openTalismanBagUI(int mode = 0);
    void openTalismanStarTipsUI(const TalismanData& talisman);
    void openTalismanSoulMasterTipsUI(const TalismanData& talisman, int type);
    void openTalismanSoulMasterUpgradeUI(const TalismanData& talisman, int type);
    /// The hub's page of that tab, for the talisman; null while the page does not exist.
    Ref<TalismanPage> createTalismanPage(TalismanTab tab, const TalismanData& talisman);

    // ---- Drawing
    /// The skeleton with its extra front and back effects; tid 0 clears the panel. A panel that already shows that
    /// template at that star keeps its actors.
    static TalismanSpines createTalismanSpine(Node* panel, int tid, std::optional<int> star = {},
                                              bool forceExtra = false, bool centred = false);
    /// A looping actor named "spine", at the parent's bottom centre, or its centre.
    static Actor& createSpine(Node& parent, std::string_view animation, std::string_view file, bool centred = false,
                              int hue = 0);
    static std::string getStarTexturePath(int64_t stars);
    static std::string getPosBadgePath(int position);
    /// Five images, of which the star's share shows.
    static void updateStarPanel(Node& panel, const std::vector<Node*>& images, int star);
    /// Whichever of `panTalisman`, `labLevel`, `labName` and `imgType` the card has.
    static void updateTailsmanCardWidget(Node& card, const TalismanData& talisman);
    /// Dims the card of a talisman not owned, whose name then stands on its plate.
    static void showCardOwned(Node& card, bool owned);
    static void updateTalismanSKillItem(Node& cell, const SkillData& skill);
    static void updateTalismanSkillWidget(Node& widget, const SkillData& skill);
    /// The rising tips of what a change of level or star gives.
    static void showAttrTips(int tid, int levelBefore, int levelAfter, int starBefore, int starAfter);
    /// Adds the recommended talismans of a line-up to the container, as copies of `slot`: a card `panShow` and a
    /// chip bar `pan`.
    void fillRecommendedTalismans(Node& container, const Node& slot, const std::vector<int>& tids);
    /// One recommended talisman, drawn as fully grown. A tap acts on what was drawn: the detail of the strongest copy
    /// owned, the composition of a talisman whose chips are all held, or else where to get it.
    void fillRecommendedTalisman(Node& slot, const TalismanData& grown);
};
