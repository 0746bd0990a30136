#pragma once

#include <deque>

#include "lib/BaseCom.h"
#include "ui/common/UIer.h"

/// The registry of open views: who is open and who is seen, notifications, the back key and the HUD's pause.
/// A class is named by its type where the code knows it, and by its name where data does.
class UIManager : public BaseCom {
public:
    using Views = std::vector<Weak<UIer>>;

    struct TopView {
        int count = 0;
        std::string className;
    };

    /// A dialog that waits for its turn in front.
    struct FrontDialog {
        Callback<Ref<UIer>()> create;
        int ZOrder = 0;
    };

    // ---- Called by views as they enter and leave
    void addLayer(UIer& view);
    void erase(UIer& view);

    // ---- Queries
    /// The newest view of the class.
    UIer* getLayer(std::string_view className) const;
    template <class View>
    View* getLayer() const {
        return dynamic_cast<View*>(getLayer(classNameOf(typeid(View))));
    }
    bool isOpen(std::string_view className) const { return getLayer(className) != nullptr; }
    template <class View>
    bool isOpen() const {
        return isOpen(classNameOf(typeid(View)));
    }
    UIer* getViewByLayout(std::string_view layoutName) const;
    /// Whether the player sees it.
    bool isShow(std::string_view className) const;
    bool isShow(const UIer& view) const { return isShow(view.getClassName()); }
    /// Every registered view, oldest first.
    const Views& getViews() const { return views_; }
    /// Front first, one view a class: the full-screen ones, and the visible ones.
    const Views& getViewByDrawOrder() const { return fullScreenOrder_; }
    const Views& getShowViewByDrawOrder() const { return visibleOrder_; }
    UIer* getFrontView() const;
    void printViewByDrawOrder() const;
    /// Over the closable views or, with `all`, over every one.
    TopView findTopUILayer(bool all = false) const;
    bool isHasPopUi() const { return !getPopUINames().empty(); }
    std::vector<std::string> getPopUINames() const;
    /// Resident views are no popups, and the back key leaves them alone.
    static bool isDefaultUI(std::string_view className);

    // ---- Closing
    /// Closes the newest view of the class.
    void closeView(std::string_view className);
    template <class View>
    void closeView() {
        closeView(classNameOf(typeid(View)));
    }
    /// Closes every view of the class.
    void removeLayer(std::string_view className);
    /// Closes the top class; answers how many views are left.
    int popShowUILayer(bool all = false);
    /// The back key: closes the top view, and the one below for as long as the closed one was a page.
    int popShowUILayer2();
    void closeAllView(bool all = false);
    bool closeTopViewUntilViewShow(std::string_view className);
    void hideViewExcept(const std::vector<std::string>& classNames = {});
    /// Shows again what `hideViewExcept` hid.
    void showHiddenViews();

    // ---- Story mode hides the HUD from the next opening or closing on
    void lockStoryMode() { ++storyMode_; }
    void unlockStoryMode();
    bool isStorying() const { return storyMode_ > 0; }
    void checkHudVisible();

    /// Tells every open view once, whatever opens or closes meanwhile.
    void notify(Topic topic, const EventData& data = {});

    // ---- Commands that wait for a class ("any": for any view) to open or close
    void pushCmd(Task command, std::string_view className = kAnyClass);
    void pushCloseCmd(Task command, std::string_view className = kAnyClass);
    void executeOpenCmd(std::string_view className);
    void executeCloseCmd(std::string_view className);
    void forceExecute(std::string_view className);

    void addDialogToQueue(FrontDialog dialog) { dialogQueue_.push_back(std::move(dialog)); }
    /// Shows the first waiting dialog; each shows the next as it closes.
    void showFrontDialog();
    bool isHaveFrontDialog() const { return !dialogQueue_.empty(); }

    void clear() override;
    /// True while `clear` closes every view: at logout, a kick or a return to login. A view that would ask the
    /// player before closing closes at once then, since the player who would answer is leaving.
    bool clearing() const { return clearing_; }

protected:
    void doDestroy() override { clear(); }

private:
    using CommandQueues = std::map<std::string, std::deque<Task>, std::less<>>;
    static constexpr std::string_view kAnyClass = "any";

    Views topFirst(bool all) const;
    Views inDrawOrder(FunctionRef<bool(const UIer&)> wanted) const;
    void rebuildVisibleOrder();
    bool isHudUncovered() const;
    void onViewsChange();
    static void runCommands(CommandQueues& queues, std::string_view className);

    Views views_;
    Views fullScreenOrder_;
    Views visibleOrder_;
    Views hiddenViews_;
    CommandQueues openCommands_;
    CommandQueues closeCommands_;
    std::deque<FrontDialog> dialogQueue_;
    int nextViewIndex_ = 0;
    int storyMode_ = 0;
    bool clearing_ = false;
};
