/*
 * Cuts a list of attendants or talismans into pages of cards, shows them in a paged scroll list,
 * and turns touches on the cards into taps, page turns or drags. Data goes from showPages to the
 * list control, which hands pages to onPageUpdate; layPage and updateListItem then place the
 * cards, and virtual hooks fill them. A drag begins in the card's own listener, which stores a
 * copy in m_oCurDragData; the view's touch handlers move that copy, test it against the drop
 * targets and remove it. The list must be attached, as intPanelBase does, before pages are shown.
 */
#include "ui/deploy/CCDeployUIBase.h"

#include <array>
#include <cmath>

#include "engine/input/TouchListener.h"
#include "engine/widget/ScrollView.h"
#include "ui/common/widget_ext.h"
#include "util/string_util.h"

namespace {

// Each name serves twice: as the template widget to clone, and as the prefix of a card on a page,
// so the third attendant card is "itemAtt_3".
constexpr std::array<std::string_view, 3> kCardKinds = {"itemAtt", "itemSkill", "itemTailsman"};

/// Which card of each index a page widget shows now.
struct PageCards : Component {
    using Component::Component;
    // Cards of several kinds can exist for the same index, since switching tabs hides a card and
    // keeps it. This remembers the one to hide next.
    std::array<Weak<Node>, CCDeployUIBase::kPageSize> current;
};

}  // namespace

/// What a card does with the touches it takes.
struct CCDeployUIBase::CardGesture : Component {
    using Component::Component;
    Task onTap;
    // When empty, dragging is allowed.
    DragTest canDrag;
    // Not copied: the list must outlive the binding, and is read at the moment of the drop.
    const DeployDropTargets* targets = nullptr;
    DropHandler onDrop;
    DragStart onDragStart;
    Task onTouchEnd;
    /// This touch has become a drag or a page turn, so its end is no tap.
    bool dragged = false;
};

CCDeployUIBase::CCDeployUIBase(BaseCom* ctrler) : UIer(ctrler) {}

// The first entry of each group of kPageSize opens a page, so 2 * kPageSize + 1 entries give three
// pages, the last with one entry. An empty list gives no pages.
std::vector<DeployPage> CCDeployUIBase::genPageListData(const std::vector<DeployEntry>& list) {
    std::vector<DeployPage> pages;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i % kPageSize == 0) pages.emplace_back();
        pages.back().tDataList.push_back(list[i]);
    }
    return pages;
}

void CCDeployUIBase::intPanelBase() {
    updateViewState();
    initListView();
    bindBtnListFunc();
    initDeployList();
    initClonePanel();
}

// The clone lies exactly over the list, one z-order above it in the same parent. It is made once;
// later calls change nothing.
void CCDeployUIBase::initClonePanel() {
    if (m_oCloneWidgetPan) return;
    Node& list = at("scv");
    const Ref<Node> clone = at("itemPage").deepClone<Node>();
    clone->setName("panClonePage");
    clone->setAnchorPoint(list.getAnchorPoint());
    clone->setPosition(list.getPosition());
    list.getParent()->addChild(clone, list.getLocalZOrder() + 1);
    m_oCloneWidgetPan = clone;
}

// Fills the clone through the same hooks as a real page, so its cards get their own bindings. The
// collected list has kPageSize entries: one is null where no card was ever laid, and a hidden card
// from a fuller page may remain at the end.
void CCDeployUIBase::clonePageViewItem() {
    const DeployPage* current = m_oLvControlor.getCurPageData();
    if (!current || !m_oCloneWidgetPan) return;
    Node& clone = *m_oCloneWidgetPan;
    layPage(clone, *current);
    m_tCurClonePageItem.clear();
    for (const Weak<Node>& card : clone.component<PageCards>().current)
        m_tCurClonePageItem.push_back(Ref<Node>(card.get()));
}

// updateViewState does not touch these two panels, so a change of tab needs this call as well.
void CCDeployUIBase::initDeployList() {
    at("panDeployAtt").setVisible(m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT);
    at("panDeployTails").setVisible(m_page_type == DEPLOY_PAGE_TYPE::TALISMAN);
}

void CCDeployUIBase::bindBtnListFunc() {
    const auto bindButtons = [this](Node& panel, std::vector<Weak<Node>>& buttons, bool attendants) {
        const size_t count = panel.getChildren().size();
        // Counting from 0 up to and including the child count covers buttons numbered from zero or
        // from one; absent numbers are skipped.
        for (size_t i = 0; i <= count; ++i) {
            Node* button = panel.find(formatText("btn_%d", int(i)));
            if (!button) continue;
            // The tag repeats the number in the name; the update methods compare it with the
            // chosen filter.
            button->setTag(int(i));
            // Held weakly, so the stored callback does not keep the button alive.
            onClick(*button, [this, attendants, button = Weak<Node>(*button)] {
                if (!button) return;
                attendants ? onAttendantBtnClicked(*button) : onTalismanBtnClicked(*button);
            });
            buttons.emplace_back(*button);
        }
    };
    bindButtons(at("panAttendantBtnList"), m_attendant_btn_list, true);
    bindButtons(at("panTalismanBtnList"), m_talisman_btn_list, false);
    // Missing slots are skipped, so a list index need not match a position. Without
    // itemDeployAtt2, itemDeployAtt3 would sit at index 1 with tag 3; the tag is the reliable
    // number.
    const auto bindSlots = [this](std::string_view prefix, int count, std::vector<Weak<Node>>& items) {
        for (int i = 1; i <= count; ++i) {
            Node* item = find(formatText("%s%d", prefix, i));
            if (!item) continue;
            item->setTag(i);
            items.emplace_back(*item);
        }
    };
    bindSlots("itemDeployAtt", 5, m_attendant_deploy_item_list);
    bindSlots("itemDeployTailsman", 3, m_talisman_deploy_item_list);
}

void CCDeployUIBase::initListView() {
    if (listReady_) return;
    listReady_ = true;
    Node& page = at("itemPage");
    const RowSource source{{this, [this] { return at("itemPage").deepClone<Node>(); }}, page.getContentSize()};
    m_oLvControlor.attach(at("scv"), source, {this, &CCDeployUIBase::onPageUpdate});
    m_oLvControlor.setPageModel();
}

void CCDeployUIBase::onPageUpdate(Node& page, const DeployPage& data, int index) {
    std::vector<Ref<Node>> cards = layPage(page, data);
    // SHOW is set just while showPages hands over its data, so the presentation hook runs for the
    // current page then, and not for pages filled later by scrolling.
    if (m_nCurListFlage == DEPLOY_LIST_FLAG::SHOW && index == m_oLvControlor.getCurPage()) showPageItem(cards);
}

std::vector<Ref<Node>> CCDeployUIBase::layPage(Node& page, const DeployPage& data) {
    const int count = std::min(int(data.tDataList.size()), kPageSize);
    // Hides leftovers of a fuller page in all kinds: with three entries, cards numbered 4 and up
    // disappear.
    for (int index = count + 1; index <= kPageSize; ++index) {
        for (const std::string_view kind : kCardKinds) {
            if (Node* card = page.getChildByName(formatText("%s_%d", kind, index))) card->setVisible(false);
        }
    }
    std::vector<Ref<Node>> cards;
    // Under any other flag no card is made or refreshed, and the caller gets an empty list.
    if (m_nCurListFlage != DEPLOY_LIST_FLAG::SHOW && m_nCurListFlage != DEPLOY_LIST_FLAG::REFRESH) return cards;
    for (int index = 1; index <= count; ++index)
        cards.emplace_back(updateListItem(page, data.tDataList[index - 1], index));
    return cards;
}

Node& CCDeployUIBase::updateListItem(Node& page, const DeployEntry& entry, int index) {
    // The index counts from 1: index kColumns is the last column of row 1, and kColumns + 1 is the
    // first column of row 2.
    const int column = (index - 1) % kColumns + 1;
    const int row = (index - 1) / kColumns + 1;
    std::string_view kind = kCardKinds[0];
    // The skill view is tested first because it overrides the tab. The entry's own type picks the
    // filling hook below, so outside the skill view the list must match m_page_type, or a card of
    // one kind would be filled as the other.
    if (m_show_type == DEPLOY_SHOW_TYPE::SKILL) {
        kind = kCardKinds[1];
    } else if (m_page_type == DEPLOY_PAGE_TYPE::TALISMAN) {
        kind = kCardKinds[2];
    }
    const std::string name = formatText("%s_%d", kind, index);
    Node* card = page.getChildByName(name);
    if (!card) {
        const Ref<Node> made = at(kind).deepClone<Node>();
        made->setName(name);
        made->setAnchorPoint({0, 0});
        page.addChild(made);
        card = made.get();
    }
    if (m_show_type == DEPLOY_SHOW_TYPE::SKILL) {
        updateListSkillItem(*card, entry, row, column);
    } else if (const auto* attendant = std::get_if<LeagueHelpAttData>(&entry)) {
        updateListAttItem(*card, *attendant, row, column);
    } else {
        updateListTailsmanItem(*card, std::get<TalismanData>(entry), row, column);
    }
    Weak<Node>& current = page.component<PageCards>().current[size_t(index - 1)];
    // Must come before current is overwritten, or the card shown until now could no longer be
    // found and hidden.
    onChangeShowListItem(current.get(), *card);
    current = *card;
    const Size cell = at("itemAtt").getContentSize();
    // The anchor is the bottom-left corner and y grows upwards, so rows count down from the top:
    // on a page 300 high with cells 100 high, row 1 lies at y 200 and row 2 at y 100. Every kind
    // uses the attendant cell's size.
    card->setPosition({(column - 1) * cell.width, page.getContentHeight() - row * cell.height});
    return *card;
}

void CCDeployUIBase::onChangeShowListItem(Node* previous, Node& card) {
    if (previous && previous != &card) previous->setVisible(false);
    card.setVisible(true);
}

void CCDeployUIBase::setListControlrAttData(const std::vector<DeployEntry>& list, bool rebuild,
                                            std::optional<DEPLOY_LIST_FLAG> flag) {
    showPages(m_tCachLvContrlAttData, list, rebuild, flag);
}

void CCDeployUIBase::setListControlrTailsData(const std::vector<DeployEntry>& list, bool rebuild,
                                              std::optional<DEPLOY_LIST_FLAG> flag) {
    showPages(m_tCachLvContrlTailsData, list, rebuild, flag);
}

void CCDeployUIBase::showPages(std::vector<DeployPage>& pages, const std::vector<DeployEntry>& list, bool rebuild,
                               std::optional<DEPLOY_LIST_FLAG> flag) {
    m_nCurListFlage = flag.value_or(DEPLOY_LIST_FLAG::REFRESH);
    // Without rebuild the list argument is ignored and the cached pages are shown again.
    if (rebuild) pages = genPageListData(list);
    m_oLvControlor.setDataList(pages);
    // Put back at once, so pages filled later are drawn without the one-time flag.
    m_nCurListFlage = DEPLOY_LIST_FLAG::REFRESH;
}

// ---- Tabs and filters

void CCDeployUIBase::onChangeState(Node& tab) {
    // Relies on the tab's tag holding the page type's value. Tapping the tab already open does
    // nothing.
    const auto wanted = DEPLOY_PAGE_TYPE(tab.getTag());
    if (wanted == m_page_type) return;
    onChangePageType(m_page_type, wanted);
    updateViewState();
}

// updateViewState reads m_page_type right after this, so an override must set it, directly or by
// calling this one.
void CCDeployUIBase::onChangePageType(DEPLOY_PAGE_TYPE /*oldType*/, DEPLOY_PAGE_TYPE newType) {
    m_page_type = newType;
}

void CCDeployUIBase::updateViewState() {
    if (auto* tab = find<Widget>("btnAttendant")) showAsTab(*tab, m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT);
    if (auto* tab = find<Widget>("btnTalisman")) showAsTab(*tab, m_page_type == DEPLOY_PAGE_TYPE::TALISMAN);
    at("panAttendantBtnList").setVisible(m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT);
    at("panTalismanBtnList").setVisible(m_page_type == DEPLOY_PAGE_TYPE::TALISMAN);
}

void CCDeployUIBase::updateAttendantBtnState() {
    for (const Weak<Node>& button : m_attendant_btn_list) {
        if (button) showAsTab(button->as<Widget>(), button->getTag() == m_attendant_page_type);
    }
}

void CCDeployUIBase::updateTalismanBtnState() {
    for (const Weak<Node>& button : m_talisman_btn_list) {
        if (button) showAsTab(button->as<Widget>(), button->getTag() == m_talisman_page_type);
    }
}

// ---- Taps and drags

void CCDeployUIBase::bindNodeClickAndDragListen(Widget& card, Task onTap, DragTest canDrag,
                                                const DeployDropTargets* targets, DropHandler onDrop,
                                                DragStart onDragStart, Task onTouchEnd) {
    // Binding a reused card again overwrites the earlier actions. The listener looks the component
    // up at each touch, so it acts on the latest ones.
    CardGesture& gesture = card.component<CardGesture>();
    gesture.onTap = onTap;
    gesture.canDrag = canDrag;
    gesture.targets = targets;
    gesture.onDrop = onDrop;
    gesture.onDragStart = onDragStart;
    gesture.onTouchEnd = onTouchEnd;
    card.setTouchEnabled(true);
    card.addTouchEventListener({this, [this](Widget& sender, TouchType type) {
                                    if (auto* found = sender.findComponent<CardGesture>())
                                        onTouchWiget(sender, type, *found);
                                }});
}

void CCDeployUIBase::onTouchWiget(Widget& card, TouchType type, CardGesture& gesture) {
    switch (type) {
        case TouchType::began: break;
        case TouchType::moved: {
            // Paging is held from the first movement, so the list does not slide while it is still
            // unclear whether this is a drag. Each way out of the touch turns it on again.
            m_oLvControlor.setPageMoveEnbled(false);
            const Vec2 travel = card.getTouchMovePosition() - card.getTouchBeganPosition();
            // Reaching the tolerance on one axis is enough to count as movement.
            if (std::abs(travel.x) < kDragTolerance && std::abs(travel.y) < kDragTolerance) return;
            // A refused drag becomes a page turn: the list may move again, and the mark keeps the
            // touch's end from counting as a tap.
            if (gesture.canDrag && !gesture.canDrag()) {
                m_oLvControlor.setPageMoveEnbled(true);
                gesture.dragged = true;
                return;
            }
            gesture.dragged = true;
            // A card without a drop handler still loses its tap here. One copy exists at a time,
            // so further movement does not create another.
            if (!gesture.onDrop || m_oCurDragData) return;
            Node* layer = find("panDragWidget");
            if (!layer) return;
            const Ref<Node> copy = card.deepClone<Node>();
            if (auto* widget = dynamic_cast<Widget*>(copy.get())) widget->setTouchEnabled(false);
            copy->setAnchorPoint({0.5, 0.5});
            copy->setPosition(layer->convertToNodeSpace(card.getTouchBeganPosition()));
            layer->addChild(copy);
            m_oCurDragData = DragData{*copy, gesture.targets, gesture.onDrop};
            if (gesture.onDragStart) gesture.onDragStart(*copy);
            break;
        }
        case TouchType::ended: {
            const bool tap = !gesture.dragged;
            gesture.dragged = false;
            m_oLvControlor.setPageMoveEnbled(true);
            // Copied first because a tap may redraw the list and rebind this very card, replacing
            // the tasks while they run.
            const Task onTap = gesture.onTap;
            const Task onEnd = gesture.onTouchEnd;
            if (tap && onTap) onTap();
            if (onEnd) onEnd();
            break;
        }
        // A cancelled touch is no tap, but the end task still runs so that its clean-up is not
        // missed.
        case TouchType::canceled: {
            gesture.dragged = false;
            m_oLvControlor.setPageMoveEnbled(true);
            const Task onEnd = gesture.onTouchEnd;
            if (onEnd) onEnd();
            break;
        }
    }
}

void CCDeployUIBase::checkCurDragNodeToTarget() {
    if (!m_oCurDragData || !m_oCurDragData->moveItem || !m_oCurDragData->tDragToTargetList) return;
    // The copy is anchored at its centre, so its own origin, the drop point, is its bottom-left corner.
    const Vec2 point = m_oCurDragData->moveItem->getWorldPosition();
    // Copied because the drop handler may redraw the view and change the stored data during the
    // call.
    const DeployDropTargets targets = *m_oCurDragData->tDragToTargetList;
    const DropHandler onDrop = m_oCurDragData->funcDragCallBack;
    for (const DeployDropTarget& target : targets) {
        if (!target.targetItem) continue;
        Node& item = *target.targetItem;
        const Vec2 local = item.convertToNodeSpace(point);
        const Size size = item.getContentSize();
        // Edges count as inside, and the search stops at the first hit, so where targets touch or
        // overlap the earlier one in the list wins.
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
            onDrop(item, target.targetData);
            return;
        }
    }
}

void CCDeployUIBase::clearCurDragData() {
    if (m_oCurDragData && m_oCurDragData->moveItem) m_oCurDragData->moveItem->removeFromParent();
    m_oCurDragData.reset();
}

void CCDeployUIBase::moveDragNode(const Touch& touch) {
    if (!m_oCurDragData || !m_oCurDragData->moveItem) return;
    Node& copy = *m_oCurDragData->moveItem;
    const Vec2 point = copy.getParent()->convertToNodeSpace(touch.location);
    // Taken at the first move after the copy appears, so it does not jump to the finger. With the
    // copy at x 100 and the finger at 112 the offset is 12; a finger at 150 then puts the copy at
    // 138.
    if (!m_dropDiff) m_dropDiff = point - copy.getPosition();
    const Vec2 place = point - *m_dropDiff;
    copy.setPosition({std::ceil(place.x), std::ceil(place.y)});
}

// The drag starts in a card's listener but is followed by this view's handlers, so the view's
// listener must also watch touches on its descendants. It has to be added before the loop can find
// it.
void CCDeployUIBase::addDeployTouchListener() {
    addTouchListener(false);
    for (const Ref<Component>& component : getComponents()) {
        if (auto* listener = dynamic_cast<TouchListener*>(component.get())) listener->watchesDescendants = true;
    }
}

bool CCDeployUIBase::onTouchBegan(const Touch& touch) {
    m_ptBeginTouch = touch.location;
    m_ptLastMove = touch.location;
    return true;
}

void CCDeployUIBase::onTouchMoved(const Touch& touch) {
    m_ptLastMove = touch.location;
    moveDragNode(touch);
}

void CCDeployUIBase::onTouchEnded(const Touch& /*touch*/) {
    // The drop is tested first, since it needs the copy's position and the data cleared below.
    checkCurDragNodeToTarget();
    m_dropDiff.reset();
    clearCurDragData();
}

// Removes the copy without testing targets, so the line-up stays as it was.
void CCDeployUIBase::onTouchCanceled(const Touch& /*touch*/) {
    m_dropDiff.reset();
    clearCurDragData();
}
