#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "ui/common/UIer.h"
#include "ui/league/LeagueHelpAttData.h"
#include "ui/talisman/TalismanData.h"
#include "util/component/ScrollViewListControlorH.h"

/// Which collection the list shows, and which slot panel is visible.
enum class DEPLOY_PAGE_TYPE { ATTENDANT = 1, TALISMAN = 2 };
/// Whether the cards show the attendant or talisman, or its skill.
enum class DEPLOY_SHOW_TYPE { ATTENDANT = 1, SKILL = 2 };
/// How the list redraws: SHOW also plays the arrival of the current page's cards.
enum class DEPLOY_LIST_FLAG { SHOW = 1, HIDE = 2, REFRESH = 3 };

/// One entry of the editor's list: an attendant (the player's own or a guild member's) or a talisman.
using DeployEntry = std::variant<LeagueHelpAttData, TalismanData>;

/// One page of the list: up to fifteen entries, five to a row.
struct DeployPage {
    std::vector<DeployEntry> tDataList;
};

/// A slot that a dragged card may be dropped on, and the position or slot number handed to the drop handler.
struct DeployDropTarget {
    Weak<Node> targetItem;
    int targetData = 0;
};
using DeployDropTargets = std::vector<DeployDropTarget>;

/// Base of the line-up editor: a full-screen view with a horizontally paged grid of attendant or talisman cards, the
/// tabs between the two collections, their filter buttons, and the touches through which a card is tapped or dragged
/// onto a slot. What a tap or a drop does, and which slots take a drop, is the subclass's to decide.
class CCDeployUIBase : public UIer {
public:
    static constexpr int kPageSize = 15;
    static constexpr int kColumns = 5;
    /// A touch that stays this close to where it began, along both axes, is still a tap.
    static constexpr double kDragTolerance = 16;

    explicit CCDeployUIBase(BaseCom* ctrler);

    /// Cuts the list into pages of fifteen; an empty list gives none.
    static std::vector<DeployPage> genPageListData(const std::vector<DeployEntry>& list);

    DEPLOY_PAGE_TYPE getPageType() const { return m_page_type; }
    DEPLOY_SHOW_TYPE getShowType() const { return m_show_type; }
    bool isDragging() const { return m_oCurDragData.has_value(); }

protected:
    using DragTest = Callback<bool()>;
    using DropHandler = Callback<void(Node& target, int targetData)>;
    using DragStart = Callback<void(Node& copy)>;

    /// The set-up, once the subclass has bound its widgets.
    void intPanelBase();
    void initClonePanel();
    /// Lays the current page into the clone page; nothing without a current page.
    void clonePageViewItem();
    void initDeployList();
    void bindBtnListFunc();
    void initListView();
    void setListControlrAttData(const std::vector<DeployEntry>& list, bool rebuild,
                                std::optional<DEPLOY_LIST_FLAG> flag = {});
    void setListControlrTailsData(const std::vector<DeployEntry>& list, bool rebuild,
                                  std::optional<DEPLOY_LIST_FLAG> flag = {});
    /// Fills the card of that index (1 to 15) on a page, and places it.
    Node& updateListItem(Node& page, const DeployEntry& entry, int index);
    void onChangeShowListItem(Node* previous, Node& card);

    virtual void updateListAttItem(Node& card, const LeagueHelpAttData& entry, int row, int column) = 0;
    virtual void updateListSkillItem(Node& card, const DeployEntry& entry, int row, int column) = 0;
    virtual void updateListTailsmanItem(Node& card, const TalismanData& entry, int row, int column) = 0;
    /// The cards just laid out on the current page of a SHOW redraw, by index.
    virtual void showPageItem(const std::vector<Ref<Node>>& cards) = 0;
    virtual void onAttendantBtnClicked(Node& /*button*/) {}
    virtual void onTalismanBtnClicked(Node& /*button*/) {}

    /// A tab was pressed: its tag is the wanted collection.
    void onChangeState(Node& tab);
    virtual void onChangePageType(DEPLOY_PAGE_TYPE oldType, DEPLOY_PAGE_TYPE newType);
    void updateViewState();
    void updateAttendantBtnState();
    void updateTalismanBtnState();

    /// Any handler may be absent: without a tap handler taps are ignored, without a drop handler nothing is dragged.
    void bindNodeClickAndDragListen(Widget& card, Task onTap, DragTest canDrag, const DeployDropTargets* targets,
                                    DropHandler onDrop, DragStart onDragStart = {}, Task onTouchEnd = {});
    void checkCurDragNodeToTarget();
    void clearCurDragData();
    void moveDragNode(const Touch& touch);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;
    /// The view's own listener, which also hears the touches that its cards take.
    void addDeployTouchListener();

    DEPLOY_PAGE_TYPE m_page_type = DEPLOY_PAGE_TYPE::ATTENDANT;
    DEPLOY_SHOW_TYPE m_show_type = DEPLOY_SHOW_TYPE::ATTENDANT;
    int m_attendant_page_type = 0;
    int m_talisman_page_type = 0;
    std::vector<Weak<Node>> m_attendant_btn_list;
    std::vector<Weak<Node>> m_talisman_btn_list;
    std::vector<Weak<Node>> m_attendant_deploy_item_list;
    std::vector<Weak<Node>> m_talisman_deploy_item_list;
    ScrollViewListControlorH<DeployPage> m_oLvControlor;
    std::vector<DeployPage> m_tCachLvContrlAttData;
    std::vector<DeployPage> m_tCachLvContrlTailsData;
    DEPLOY_LIST_FLAG m_nCurListFlage = DEPLOY_LIST_FLAG::REFRESH;
    Weak<Node> m_oCloneWidgetPan;
    std::vector<Ref<Node>> m_tCurClonePageItem;

private:
    struct DragData {
        Weak<Node> moveItem;
        const DeployDropTargets* tDragToTargetList = nullptr;
        DropHandler funcDragCallBack;
    };
    struct CardGesture;

    void onTouchWiget(Widget& card, TouchType type, CardGesture& gesture);
    void onPageUpdate(Node& page, const DeployPage& data, int index);
    /// Hands a collection's pages to the list, cut anew from `list` when `rebuild`.
    void showPages(std::vector<DeployPage>& pages, const std::vector<DeployEntry>& list, bool rebuild,
                   std::optional<DEPLOY_LIST_FLAG> flag);
    /// The cards of a page, by index, that the last layout showed.
    std::vector<Ref<Node>> layPage(Node& page, const DeployPage& data);

    Vec2 m_ptBeginTouch;
    Vec2 m_ptLastMove;
    std::optional<DragData> m_oCurDragData;
    std::optional<Vec2> m_dropDiff;
    bool listReady_ = false;
};
