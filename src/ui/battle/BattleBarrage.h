#pragma once

#include <array>

#include "engine/scene/Node.h"

class CheckBox;
struct BarrageMessage;

/// The comments that scroll over a dungeon fight, right to left on three rows: first the dungeon's own message, then
/// the players' comments, asked for one at a time while there is room. Its lines cross the screen's comment panel; it
/// follows the player's barrage choice, and its button opens the comments page where that choice is made. The node
/// itself carries only the pacing, and may lie anywhere in the screen.
class BattleBarrage : public Node {
public:
    /// Rows of lines, and the requests that may be under way at once.
    static constexpr int kRows = 3;
    /// The height of a row; the comment panel holds all the rows.
    static constexpr double kRowHeight = 60;
    static constexpr int kTokens = 3;

    /// Takes the screen's comment panel, barrage button and its two images.
    BattleBarrage(Node& panel, CheckBox* button, Node* barrageImg, Node* noBarrageImg);

    /// Reads the choice and sets up the button.
    void initBarrage();
    /// The choice applied: once loading has finished, on resumes the line and off pauses it.
    void onBarrage(bool on);
    /// The screen's loading has finished.
    void setLoadingFinished(bool finished) { loadingFinished_ = finished; }
    /// Extra delay before the first request, until the side panels are shown.
    void setCommentAddtime(double seconds) { commentAddtime_ = seconds; }
    void pauseComment();
    void resumeComment();
    void startBarrage(double delay);
    void addComment(const BarrageMessage& message);
    void removeAllComment();

    int getCanShowCommNum() const { return canShowCommNum_; }
    int getCommentIdx() const { return commentIdx_; }

private:
    void onButton();
    void takeToken();
    /// Half a line's crossing after it started: a token comes back, and the next comment is asked for.
    void makeRoom();

    Weak<Node> panel_;
    Weak<CheckBox> button_;
    Weak<Node> barrageImg_;
    Weak<Node> noBarrageImg_;
    /// Carries the barrage's timers, so that they can be paused while the lines go on.
    Ref<Node> pacer_;
    /// The last line of each row, and the units a second at which it moves.
    struct Row {
        Weak<Node> line;
        double pace = 0;
    };
    std::array<Row, kRows> rows_;
    int commentIdx_ = 0;
    int canShowCommNum_ = kTokens;
    double commentAddtime_ = 3;
    bool loadingFinished_ = false;
};
