#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Node.h"

class ImageView;
class Spine;
class Text;

/// Makes a panel of the HUD the list of the player's world-map teams: a row a team, with its leader's portrait or a
/// mark that it has no line-up, a red dot, an effect while it is attacked, and its state, gathering progress or march
/// time. A tap opens the team's view. Of the locked teams only the defence team shows, as a locked row.
class SlgTeamWidget : public Component {
public:
    /// `rowTemplate` is the HUD's hidden `panTeamIcon`.
    static SlgTeamWidget& decorate(Node& panel, Node& rowTemplate) {
        return panel.addComponent<SlgTeamWidget>(rowTemplate);
    }
    SlgTeamWidget(Node& panel, Node& rowTemplate);

    /// Decides which rows show and what they hold, then refreshes their texts.
    void updateTeamInfo();
    /// The status icon and text of every open team's row.
    void updateTeamTime();
    void onEnter() override;
    void onExit() override;

    /// The list's background grows by this a row.
    static constexpr double kRowPitch = 80;
    static constexpr double kBackgroundExtra = 3;
    /// The time plate is this much wider than its text.
    static constexpr double kPlatePadding = 30;
    static constexpr double kRefreshSeconds = 1;
    static constexpr std::string_view kLocked = "未解锁";
    static constexpr std::string_view kUnderAttack = "suffer_ack_head";

private:
    struct Row {
        Ref<Node> root;
        Weak<ImageView> icon;
        Weak<Node> red;
        Weak<Node> spineHolder;
        Weak<Node> deploy;
        Weak<Node> lock;
        Weak<Node> plate;
        Weak<Text> time;
        Weak<ImageView> status;
        Weak<Spine> attack;
        bool refresh = false;
        /// The status icon's number that `status` shows, -1 before the first.
        int statusShown = -1;
        /// Whether the plate has been fitted to a text of the periodic refresh.
        bool plateFitted = false;
    };
    void buildRow(int team);
    void showAttack(Row& row, bool attacked);
    void fitPlate(Row& row);
    /// The number of the icon that shows a team's state.
    static int statusIcon(int state);

    Weak<Node> rowTemplate_;
    Weak<Node> list_;
    Weak<Node> background_;
    /// By team id, from 1; index 0 is unused.
    std::vector<Row> rows_;
    double rowHeight_ = 0;
    std::optional<Color> layoutColor_;
    Weak<Action> ticking_;
};
