/*
 * Draws the debug panel and runs what is tapped on it. The table in entries() drives the grid:
 * buildGrid makes one button per entry and stores the entry's index on it, and onBtnClicked reads
 * that index back to run the entry. The text box goes another way, through execute to
 * DebugCommands.
 */
#include "ui/debugger/DebugView.h"

#include "Game.h"
#include "data/TransSceneCom.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/TextField.h"
#include "ui/common/UIManager.h"
#include "ui/common/widget_ext.h"
#include "ui/debugger/DebugCommands.h"
#include "ui/movie/MovieCom.h"
#include "ui/roleShow/RcCom.h"

namespace {

constexpr size_t kPerRow = 5;
constexpr double kButtonGap = 110;
constexpr int kDebugMovie = 4001;
// Key under which a grid button keeps its index into entries().
constexpr std::string_view kEntryKey = "debugEntry";

// Visits nothing when no scene is running. The callback returns true each time so that the
// traversal goes on through the whole tree.
void forEachInScene(const std::function<void(Node&)>& visit) {
    Scene* scene = director().getRunningScene();
    if (!scene) return;
    scene->traverseChildren([&](Node& node) {
        visit(node);
        return true;
    });
}

// Each skeleton flips from its own state, so one that already shows its outlines loses them while
// the others gain them.
void toggleSkeletonOutlines() {
    forEachInScene([](Node& node) {
        if (auto* skeleton = dynamic_cast<SkeletonNode*>(&node)) {
            skeleton->setDebugSlotsEnabled(!skeleton->getDebugSlotsEnabled());
            skeleton->setDebugBonesEnabled(!skeleton->getDebugBonesEnabled());
        }
    });
}

/// The panels that hold skeletal effects of their own.
void forEachEffectPanel(const std::function<void(Panel&)>& visit) {
    forEachInScene([&](Node& node) {
        auto* panel = dynamic_cast<Panel*>(&node);
        if (!panel) return;
        // Only direct children count; a skeleton nested deeper does not mark this panel.
        const bool holdsEffects = std::ranges::any_of(
            panel->getChildren(), [](const Ref<Node>& child) { return dynamic_cast<SkeletonNode*>(child.get()); });
        if (holdsEffects) visit(*panel);
    });
}

void printViews() {
    Game.uiManager->printViewByDrawOrder();
}

void printAllViews() {
    printViews();
    // The list holds weak references, so a view that has gone is skipped.
    for (const Weak<UIer>& view : Game.uiManager->getViewByDrawOrder()) {
        if (view) printInfo("%s", view->getClassName());
    }
}

}  // namespace

DebugView::DebugView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/debug/debugView");
    buildGrid();
    onLayoutClick("onBtnClicked", &DebugView::onBtnClicked);
    onClick("panel/btnExe", [this] { execute(); });
}

// Built once, on the first call. A button finds its entry by position here, so the order must not
// change while a panel is open.
const std::vector<DebugEntry>& DebugView::entries() {
    static const std::vector<DebugEntry> list = {
        {"调试动画", toggleSkeletonOutlines},
        {"调试panel", [] { forEachEffectPanel([](Panel& panel) { panel.showColor(); }); }},
        {"关闭调试panel", [] { forEachEffectPanel([](Panel& panel) { panel.hideColor(); }); }},
        {"调试loadingwait", [] {}},
        {"调试指引", printViews},
        {"调试ui", printAllViews},
        {"调试开场动画", [] { Game.rcCom->play(); }},
        {"调试movie", [] { Game.movieCom->play(kDebugMovie); }},
        {"刷新灵山界面", [] { Game.transSceneCom->transToScene(Place::Home); }},
    };
    return list;
}

// Without an order from the caller the panel goes to UIZorder::Highest.
UIer& DebugView::addToScene(std::optional<int> zOrder, std::optional<bool> repeat) {
    return UIer::addToScene(zOrder.value_or(UIZorder::Highest), repeat);
}

// Nine entries at five a row fill one row of five and one of four, with indexes 0 to 8.
void DebugView::buildGrid() {
    const std::vector<Button*> buttons =
        fillButtonRows(at<ListView>("panel/lv"), at("item"), entries().size(), kPerRow, kButtonGap);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setTitleString(entries()[i].title);
        buttons[i]->setExData(kEntryKey, Value(int64_t(i)));
    }
}

// A button without an index does not belong to the grid and is ignored; an index beyond the table
// would throw from `at`.
void DebugView::onBtnClicked(Widget& button) {
    const Value& entry = button.getExData(kEntryKey);
    if (entry.isNil()) return;
    entries().at(size_t(entry.asInt())).run();
}

// Each failure goes both to the log and to a tip on screen; the commands that succeeded stay
// silent.
void DebugView::execute() {
    for (const std::string& failure : DebugCommands::run(at<TextField>("panel/tf").getString())) {
        printError("debug panel: %s", failure);
        Game.tipMsg(failure);
    }
}
