/*
 * Keeps the register of open views in the order of opening, and derives from it two lists sorted
 * front first: the full-screen views and the visible ones. These decide which view is in front and
 * whether the HUD is uncovered. `addLayer` registers a view and `erase` drops it; both bring the
 * lists up to date, see to the commands queued for the class and let the HUD pause or resume. The
 * closers leave the register alone: they destroy the view, which unregisters as it closes.
 */
#include "ui/common/UIManager.h"

#include <ranges>

#include "Game.h"
#include "types/GlobalEvent.h"
#include "util/table_util.h"

GAME_MODULE(UIManager)

namespace {

using table_util::isExist;
using Names = std::initializer_list<std::string_view>;

// These do not count as pop-ups: `getPopUINames` leaves them out, and the closers pass them over
// unless told to take all.
const Names DEFAULT_UI_SET = {
    "BattleResultUI", "BattleView",        "CCHudMysteryView", "CCHudSlgView", "CCMysteryScene", "CCSlgBeAttack",
    "CCSlgLogNotify", "CCStoryEffectView", "CCTranSceneView",  "CCslgMapUI",   "ChapterView",    "GameEntryUI",
    "GuideMask",      "HomeStoryView",     "HomeView",         "HudView",      "LoginFront",     "ModalDialog",
    "MovieView",      "MsgDisplayer",      "PerformView",      "RoleShow",     "SelectSexual",   "StorySel",
    "StoryView",      "TinyMapStoryView",  "TipsView"};
/// These never hide another view.
const Names DRAW_ORDER_EXCLUDED = {"CCSlgBeAttack", "ComTipUI",   "DebugView",    "GmInputUI",   "GuideMask",
                                   "LoadingWait",   "LoginFront", "MsgDisplayer", "PerformView", "TipsView"};
// These belong to the HUD: they stay out of the draw order, and a view held directly by one of
// them does not cover the HUD.
const Names HUD_OVERLAY_VIEWS = {"CCSlgBeAttack", "CCSlgLogNotify"};
constexpr std::string_view kHud = "HudView";

bool isPage(const Weak<UIer>& view) {
    return view && view->getViewType() == ViewType::pageScr;
}

/// The view that holds this one as a part of its own, such as a picker its list or a hub its page; null for a view
/// of its own.
const UIer* hostOf(const UIer& view) {
    for (const Node* above = view.getParent(); above; above = above->getParent()) {
        if (const auto* host = dynamic_cast<const UIer*>(above)) return host;
    }
    return nullptr;
}

auto ofClass(std::string_view className) {
    // The matcher only borrows the name, so it must not outlive the string behind it.
    return [className](const Weak<UIer>& view) { return view && view->getClassName() == className; };
}

}  // namespace

bool UIManager::isDefaultUI(std::string_view className) {
    return isExist(DEFAULT_UI_SET, className);
}

void UIManager::addLayer(UIer& view) {
    const std::string& className = view.getClassName();
    // A class that is not repeatable has its older view closed before the new one is registered;
    // otherwise `removeLayer` would close the newcomer too.
    if (!view.isRepeat()) removeLayer(className);
    view.setViewIndex(nextViewIndex_++);
    views_.push_back(view);
    checkHudVisible();
    fullScreenOrder_ = inDrawOrder([](const UIer& other) { return other.getViewType() == ViewType::fullScr; });
    rebuildVisibleOrder();
    // Open commands run through the view's delay rather than inside this call. The lambda holds a
    // copy of the name, not the reference.
    view.doSthDelay({this, [this, className] { executeOpenCmd(className); }});
    printInfo("=======addLayer layerName is: %s", className);
    onViewsChange();
}

void UIManager::erase(UIer& view) {
    const std::string& className = view.getClassName();
    for (Views* list : {&views_, &fullScreenOrder_, &visibleOrder_}) {
        std::erase_if(*list, [&](const Weak<UIer>& entry) { return !entry || entry.get() == &view; });
    }
    // An older view of a repeatable class stands for the class again.
    if (isOpen(className)) rebuildVisibleOrder();
    checkHudVisible();
    // Each view of a repeatable class that closes releases the waiting close commands, even if an
    // older one is still open.
    executeCloseCmd(className);
    if (!isHasPopUi()) Game.dispatchCustomEvent(GlobalEvent::CLOSE_ALL_LAYER);
    Game.dispatchCustomEvent(GlobalEvent::VIEW_CLOSE_EVENT, className);
    printInfo("=======erase layerName is: %s", className);
    onViewsChange();
}

UIer* UIManager::getLayer(std::string_view className) const {
    // The search starts at the end, so the newest view stands for its class; the draw order lists
    // no other view of that class.
    const auto newest = std::find_if(views_.rbegin(), views_.rend(), ofClass(className));
    return newest == views_.rend() ? nullptr : newest->get();
}

UIer* UIManager::getViewByLayout(std::string_view layoutName) const {
    for (const Weak<UIer>& view : std::views::reverse(views_)) {
        if (view && !layoutName.empty() && view->getLayoutName() == layoutName) return view.get();
    }
    return nullptr;
}

UIManager::Views UIManager::inDrawOrder(FunctionRef<bool(const UIer&)> wanted) const {
    Views order;
    for (const Weak<UIer>& view : views_) {
        if (!view || !wanted(*view)) continue;
        const std::string_view name = view->getClassName();
        if (getLayer(name) == view.get() && !isExist(DRAW_ORDER_EXCLUDED, name) && !isExist(HUD_OVERLAY_VIEWS, name)) {
            order.push_back(view);
        }
    }
    // Sorts by z-order, then by arrival, both descending, so the front view comes first: (10, 3),
    // (2, 9) and (10, 5) become (10, 5), (10, 3), (2, 9).
    std::ranges::sort(order, std::greater(), [](const Weak<UIer>& view) {
        return std::pair(view->getLocalZOrder(), view->getOrderOfArrival());
    });
    return order;
}

void UIManager::rebuildVisibleOrder() {
    visibleOrder_ = inDrawOrder([](const UIer& view) { return view.isVisible(); });
}

UIer* UIManager::getFrontView() const {
    return visibleOrder_.empty() ? nullptr : visibleOrder_.front().get();
}

void UIManager::printViewByDrawOrder() const {
    constexpr std::string_view kRule = "----------------------------";
    printInfo(kRule);
    int position = 0;
    for (const Weak<UIer>& view : visibleOrder_) printInfo("%d %s", ++position, view->getClassName());
    printInfo(kRule);
}

// Walks from the front and passes over views whose direct parent is the HUD or one of its
// overlays. Another view met before the HUD covers it. The answer is also false if the HUD is not
// in the visible order.
bool UIManager::isHudUncovered() const {
    for (const Weak<UIer>& view : visibleOrder_) {
        if (view->getClassName() == kHud) return true;
        const auto* host = dynamic_cast<const UIer*>(view->getParent());
        if (!host || (host->getClassName() != kHud && !isExist(HUD_OVERLAY_VIEWS, host->getClassName()))) break;
    }
    return false;
}

bool UIManager::isShow(std::string_view className) const {
    const UIer* view = getLayer(className);
    if (!view) return false;
    const auto place = std::ranges::find_if(visibleOrder_, ofClass(className));
    const bool listed = place != visibleOrder_.end();
    const bool inFront = getFrontView() == view;

    if (className == kHud) return isHudUncovered();
    if (isExist(Names{"HomeView", "CCslgMapUI", "CCMysteryCapterView", "CCMysteryScene"}, className)) {
        // A listed view passes at place 0 or 1, so one view may stand in front of it, but not two.
        return !listed || place - visibleOrder_.begin() < 2;
    }
    if (className == "CCHudMysteryView") return inFront || (ofClass(kHud)(getFrontView()) && view->isVisible());
    if (className == "attendantDetailUI") return !std::ranges::all_of(visibleOrder_, isPage);
    // Only pages may stand in front: behind one page it counts as shown, behind a dialog it does
    // not.
    if (className == "TalismanDetailUI") return listed && std::all_of(visibleOrder_.begin(), place, isPage);
    if (isExist(Names{"CCEquipDeployUI", "EquipToolUI", "CCSlgTeamStatusUI"}, className)) return true;
    return inFront && !(className == "TavernUI" && view->isPlayingSpineAction());
}

// Goes by the order of opening, not by the draw order, so its first view need not be
// `getFrontView`. `all` also takes in dirty views, default ones and parts of other views.
UIManager::Views UIManager::topFirst(bool all) const {
    Views found;
    for (const Weak<UIer>& view : std::views::reverse(views_)) {
        // A part closes with its host, so the back key and the closers that walk down the views take the host.
        if (view && (all || (!view->isDirty() && !isDefaultUI(view->getClassName()) && !hostOf(*view)))) {
            found.push_back(view);
        }
    }
    return found;
}

UIManager::TopView UIManager::findTopUILayer(bool all) const {
    const Views found = topFirst(all);
    return found.empty() ? TopView{} : TopView{int(found.size()), found.front()->getClassName()};
}

std::vector<std::string> UIManager::getPopUINames() const {
    std::vector<std::string> names;
    for (const Weak<UIer>& view : views_) {
        if (view && !isDefaultUI(view->getClassName()) && !isExist(names, view->getClassName())) {
            names.push_back(view->getClassName());
        }
    }
    return names;
}

void UIManager::closeView(std::string_view className) {
    // Closes the newest view of the class only, where `removeLayer` closes all of them.
    if (UIer* view = getLayer(className)) view->destroy();
}

void UIManager::removeLayer(std::string_view className) {
    // Walks a copy, because a closing view takes itself out of `views_`. It may take others with
    // it, hence the second look at the register before each close.
    for (const Weak<UIer>& view : Views(views_)) {
        if (ofClass(className)(view) && isExist(views_, view)) view->destroy();
    }
}

int UIManager::popShowUILayer(bool all) {
    const TopView top = findTopUILayer(all);
    if (top.count == 0) return 0;
    removeLayer(top.className);
    // Counted before the close, so views that went along with the top one are still included. The
    // result tells whether to go on, not exactly how many are left.
    return top.count - 1;
}

int UIManager::popShowUILayer2() {
    // Read first, since closing one view may take others with it.
    std::vector<std::pair<std::string, bool>> open;
    for (const Weak<UIer>& view : topFirst(false)) open.emplace_back(view->getClassName(), isPage(view));
    int left = int(open.size());
    // Closes pages from the newest down, and the first view that is not a page with them. With
    // page, page, dialog, page open, three close and 1 is returned.
    for (const auto& [className, page] : open) {
        removeLayer(className);
        --left;
        if (!page) break;
    }
    return left;
}

namespace {
/// A view that refuses to close must not hang the game.
constexpr int kMostCloses = 1024;
}  // namespace

void UIManager::closeAllView(bool all) {
    for (int closes = 0; closes < kMostCloses && popShowUILayer(all) > 0;) ++closes;
}

// True once the wanted view is on top. If it is not among the views that `findTopUILayer` offers,
// all of those are closed on the way and the answer is false.
bool UIManager::closeTopViewUntilViewShow(std::string_view className) {
    for (int closes = 0; closes < kMostCloses; ++closes) {
        const TopView top = findTopUILayer();
        if (top.count == 0 || top.className == className) return top.count > 0;
        removeLayer(top.className);
    }
    return false;
}

void UIManager::hideViewExcept(const std::vector<std::string>& classNames) {
    for (const Weak<UIer>& view : views_) {
        // Views already hidden are passed over, so `showHiddenViews` brings back only what was
        // hidden here. Several calls add up in `hiddenViews_` until then.
        if (!view || !view->isVisible() || getLayer(view->getClassName()) != view.get()) continue;
        if (isExist(classNames, view->getClassName())) continue;
        view->hide();
        hiddenViews_.push_back(view);
    }
}

void UIManager::showHiddenViews() {
    for (const Weak<UIer>& view : std::exchange(hiddenViews_, {})) {
        if (view) view->show();
    }
}

void UIManager::unlockStoryMode() {
    if (storyMode_ <= 0 && debugLevel() >= 1) fail("story mode should not less than 0");
    --storyMode_;
}

void UIManager::checkHudVisible() {
    UIer* hud = getLayer(kHud);
    // The HUD is to be visible exactly when no story runs. Nothing is done if that holds already;
    // after a change the visible order has to be built anew.
    if (!hud || hud->isVisible() == !isStorying()) return;
    hud->changeVisible(!isStorying());
    rebuildVisibleOrder();
}

void UIManager::onViewsChange() {
    if (isOpen("StoryView") || isOpen("MovieView") || isOpen("StorySel")) return;
    // A HUD in the full-screen list also means that `getLayer` below finds one, so its result can
    // be used without a test.
    if (visibleOrder_.empty() || std::ranges::none_of(fullScreenOrder_, ofClass(kHud))) return;
    UIer& hud = *getLayer(kHud);
    // Runs after each change of the views, so the HUD may be told to resume or pause several times
    // in a row.
    getFrontView() == &hud ? hud.onResume() : hud.onPause();
}

void UIManager::notify(Topic topic, const EventData& data) {
    // A handler may open or close views, so the loop walks a copy and skips those that have left
    // the register meanwhile. Each view gets a `trap` of its own.
    for (const Weak<UIer>& view : Views(views_)) {
        if (view && isExist(views_, view)) trap([&] { view->notify(topic, data); });
    }
}

void UIManager::pushCmd(Task command, std::string_view className) {
    // The command is queued even when the class is open, so that it runs after those already
    // waiting.
    openCommands_[std::string(className)].push_back(command);
    if (isOpen(className)) executeOpenCmd(className);
}

void UIManager::pushCloseCmd(Task command, std::string_view className) {
    closeCommands_[std::string(className)].push_back(command);
    if (!isOpen(className)) executeCloseCmd(className);
}

void UIManager::runCommands(CommandQueues& queues, std::string_view className) {
    for (const std::string_view name : {className, kAnyClass}) {
        // The queue is looked up again after each command, since a command may push more or clear
        // the queues, which would leave the old iterator dangling. The class's own commands run
        // before those for any class.
        for (auto queue = queues.find(name); queue != queues.end() && !queue->second.empty();
             queue = queues.find(name)) {
            const Task command = queue->second.front();
            // Taken out before it runs, so that a command which sets off the same queue does not
            // run itself again.
            queue->second.pop_front();
            command();
        }
    }
}

void UIManager::executeOpenCmd(std::string_view className) {
    runCommands(openCommands_, className);
}
void UIManager::executeCloseCmd(std::string_view className) {
    runCommands(closeCommands_, className);
}

void UIManager::forceExecute(std::string_view className) {
    executeOpenCmd(className);
    executeCloseCmd(className);
}

void UIManager::showFrontDialog() {
    if (dialogQueue_.empty()) return;
    const FrontDialog dialog = dialogQueue_.front();
    dialogQueue_.pop_front();
    const Ref<UIer> view = dialog.create();
    // A dialog that turns out not to be needed yields null, and the next in the queue gets its
    // chance at once.
    if (!view) return showFrontDialog();
    // Closing this dialog opens the next one, so the queue moves on without anyone watching it.
    view->onDestroy = {this, &UIManager::showFrontDialog};
    Game.addLayer(*view, dialog.ZOrder);
}

void UIManager::clear() {
    // Only the outermost call resets the flag, so a `clear` set off by a closing view does not end
    // the state early.
    const bool outer = !std::exchange(clearing_, true);
    // What still waits was meant for the account that is leaving.
    dialogQueue_.clear();
    openCommands_.clear();
    // The dialog queue has to be empty by now, for a closing front dialog calls `showFrontDialog`,
    // which would open the next one. Close commands are not dropped beforehand: the closing views
    // still run them.
    trap([this] { closeAllView(true); });
    if (outer) clearing_ = false;
    // Every view unregisters as it closes, so what is left here is a view that outlived its close.
    std::string left;
    for (Views* list : {&views_, &fullScreenOrder_, &visibleOrder_, &hiddenViews_}) {
        for (const Weak<UIer>& view : *list) {
            if (view) left += " " + view->getClassName();
        }
        list->clear();
    }
    if (!left.empty() && debugLevel() >= 1) fail("closing every view left views registered:%s", left);
}
