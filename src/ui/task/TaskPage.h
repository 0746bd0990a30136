#pragma once

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "ui/common/Topic.h"

class TaskCom;

/// One page of the task view: it owns the widgets of its panel, builds the page on `init` (whenever its tab is
/// selected or the view refreshes) and hears the view's notifications.
class TaskPage : public Owner {
public:
    TaskPage(Node& panel, TaskCom* ctrler) : panel_(panel), ctrler_(ctrler) {}
    ~TaskPage() override = default;

    virtual void init() = 0;
    virtual void notify(Topic /*topic*/, const EventData& /*data*/) {}

protected:
    Node& panel() const { return *panel_; }
    /// A row's go button "btn2" and claim button "btn2_", with their texts and what they do.
    void bindTaskButtons(Node& row, bool showGo, bool showClaim, Task go, Task claim);

    Weak<Node> panel_;
    TaskCom* ctrler_ = nullptr;
};
