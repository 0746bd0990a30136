#pragma once

#include "ui/common/UIer.h"

/// The card with which a story introduces a character: name, portrait and description slide in, and a tap closes it.
class RoleShow : public UIer {
public:
    /// What it needs of the story's current step.
    struct Step {
        /// The attendant.
        int role_1_res = 0;
        std::string content;
        /// Runs once, when the card leaves the stage for whatever reason.
        Task finishCurStep = {};
    };

    RoleShow(BaseCom* ctrler, const Step& step);

protected:
    int defaultZOrder() const override { return UIZorder::PopWin; }
    void onEnter() override;
    void onExit() override;

private:
    void showName(const std::string& name, const std::string& pinyin);
    void showPortrait(const std::string& skeleton);
    void slideIn(Node& part, Vec2 from);
    void onTap();

    Task finishStep_;
    /// The parts that are on their way, and where to.
    std::vector<std::pair<Weak<Node>, Vec2>> sliding_;
};
