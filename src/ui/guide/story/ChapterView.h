#pragma once

#include "ui/common/UIer.h"

class StoryCom;

/// The title card of a story's new chapter; a tap or eight seconds close it, and its closing ends the step.
class ChapterView : public UIer {
public:
    explicit ChapterView(StoryCom* owner);

    void onClose() override;

protected:
    int defaultZOrder() const override { return UIZorder::PopWin; }
    void onEnter() override;
    void onExit() override;

private:
    void draw();

    StoryCom* owner_;
    std::optional<int> stepId_;
};
