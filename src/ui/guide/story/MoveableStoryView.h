#pragma once

#include <deque>

#include "ui/common/UIer.h"
#include "ui/guide/operate/GuideSpotlight.h"

class StoryCom;

/// The base of the story's camera tours: the step's texts, taken one by one, a caption, and the highlight of a widget
/// of another view with a hole, a frame and a bubble.
class MoveableStoryView : public UIer {
public:
    explicit MoveableStoryView(StoryCom* owner);

    /// The next of the step's texts; "" once none is left.
    std::string popText();
    /// Shows a caption for `delay` seconds, fades it over `fade` seconds, then hides it and runs `done`.
    void showTxt(const std::string& text, double delay, double fade, Task done = {});
    /// Highlights the widget of another view and puts the next text in the bubble.
    void focusWidget(Node& widget);
    void unFocusWidget();

protected:
    int defaultZOrder() const override { return UIZorder::PopWin; }
    virtual void init() {}
    /// Ends the tour's step, unless the story has moved on.
    void finishStep();

    StoryCom* owner_;

private:
    void bindWidget();
    void initShadow();
    void initStepContent();
    void handleWindow(Node& widget, std::optional<Size> size = {});

    std::deque<std::string> texts_;
    std::optional<int> stepId_;
    GuideSpotlight spotlight_;
};

/// The home city's tour: the city pans from end to end, then the camera moves to each building of the list and
/// highlights it with a bubble.
class HomeStoryView : public MoveableStoryView {
public:
    explicit HomeStoryView(StoryCom* owner);

    void destroy(Task closed = {}) override;

protected:
    void init() override;

private:
    void doStory();
    void showBuildings(size_t index);
    void showBuilding(Node& container, size_t index);
    void moveArround(Task done);

    std::vector<int> buildings_;
    bool ended_ = false;
};

/// The world's tour over the minimap: it pans, draws its area lines one by one, runs the arrows, zooms on the own
/// castle and ends with the step's last text on an unrolling scroll.
class TinyMapStoryView : public MoveableStoryView {
public:
    explicit TinyMapStoryView(StoryCom* owner);

protected:
    void init() override;

private:
    void start();
    void showTitle();
    void moveMapArround();
    void showLineByStep(int line);
    void showLine(int line, Task done);
    void runArrawAction();
    void moveToMyPos();
    void showJuanZhou();
    void panelRollIn(Task done);
    void showJuanZhouTxt();
    void onViewClose(const Event& event);
    /// Closes the minimap and the tour, and ends the step.
    void end();

    bool started_ = false;
    bool ended_ = false;
};
