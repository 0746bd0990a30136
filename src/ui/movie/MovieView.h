#pragma once

#include <map>

#include "config/MovieConfig.h"
#include "ui/common/UIer.h"

class Actor;
class MovieCom;

/// The stage of a movie: shows the controller's current row, its figures, texts, effects, music and call-backs, and
/// ends the row by its time or by the first completion of what it started.
class MovieView : public UIer {
public:
    explicit MovieView(MovieCom* owner);

    void refresh() override;

    /// A stage point for a script pair, in this view's coordinates, and whether a figure standing there looks left.
    struct Target {
        Vec2 pos;
        bool mirrored = false;
    };
    Target getTargetPos(const Value& pair) const;
    /// Half of what the screen exceeds the design size by, in each axis.
    static Vec2 getAdaptOffset();
    /// The figure under a role id; null when none stands.
    Node* getRole(int roleId) const;

protected:
    int defaultZOrder() const override { return UIZorder::PopWin; }
    void onEnter() override;
    void onExit() override;

private:
    void initView();
    void initText(const MovieRow& row);
    void updateRole(const MovieRow& row);
    void handleBg(const MovieRow& row);
    void handleEffect(const MovieRow& row);
    void handleSound(const MovieRow& row);
    void handleCallback(const MovieRow& row);
    Node& createRole(int roleId, const std::string& action, double scale);
    void removeRole(int roleId);
    void delayNext(double seconds);
    /// Ends the current row when it waits for a completion; a timed row goes on.
    void nextAtOnce();
    void onSkip();

    MovieCom* owner_;
    std::map<int, Weak<Node>> roles_;
    std::map<std::string, Weak<Actor>> effects_;
};
