#pragma once

#include "ui/common/UIer.h"

class LingShanCom;
class Spine;
enum class E_LING_SHAN_STATE;

/// The debate challenge's screen: the run's round and HP, the opponent of the round, the treasure box of a won round
/// and the attempts left. It follows what the server reports through 26040, and plays the start and win animations
/// between the states, during which its controls are locked.
class CCLingShanUI : public UIer {
public:
    explicit CCLingShanUI(LingShanCom* ctrler);

    void onEnter() override;
    void destroy(Task closed = {}) override;

    /// The stored state, except that a won round whose result was not yet shown still reads as fought.
    static E_LING_SHAN_STATE displayedState();
    /// The settlement text of a quit; `lost` after a run whose HP ran out.
    static std::string quitText(bool lost);
    /// A Taoist's line other than `previous` when there are two or more; `draw` picks an index below its argument.
    static int nextTaoistLine(int count, int previous, const std::function<int(int)>& draw);

    void initPanel();
    void onAction();
    void openTreasure();
    void takeTreasure();
    /// Quits the run and shows its settlement; `lost` picks the failure text.
    void quit(bool lost);

    bool isLocked() const { return locked_; }

private:
    /// The walking figure of the gender, made again only when the gender changes.
    void placeWalker(Node& figure, int gender, int& shown);
    void drawOpponent();
    void layStrips();
    /// Moves the scenery's strips on by that much time.
    void scrollStrips(double seconds);
    /// The action button's animation stands out while it is held down.
    void pressAction(bool pressed);
    void playStart();
    void playWin();
    void fight();
    void startRun();
    void buyAttempt();
    void sayTaoistLine();

    bool locked_ = false;
    bool opening_ = false;
    /// Set from the box's opening until the treasure's reply.
    bool treasureAsked_ = false;
    /// The box is taken; the got-items view's closing continues the run.
    bool awaitGoods_ = false;
    int lastLine_ = -1;
    int ownGender_ = -1;
    int oppGender_ = -1;
    Spine* box_ = nullptr;
};
