#pragma once

#include <optional>

#include "protocol/comment.h"
#include "protocol/dungeon.h"
#include "ui/common/EmojiInput.h"
#include "ui/common/UIer.h"

class DungeonCom;
class CheckBox;

/// A section's strategy: on one tab the best clears that other players made, with their line-ups and replays; on the
/// other its comment board, with likes, emoji and the battle barrage's switch.
class StrategyView : public UIer {
public:
    enum Tab { Clears = 1, Comments = 2 };
    StrategyView(DungeonCom* ctrler, const s2c_dungeon_strategy& reply, int kind, int id, int tab = Clears);
    void refresh() override;

    int getTab() const { return tab_; }
    std::string getDraft() const { return input_ ? input_->getText() : std::string(); }

private:
    void onTouchEnded(const Touch& touch) override;
    void selectTab(int tab);
    void fillClears();
    void fillClear(Node& item, const rec_strategy& clear);
    void fillComments();
    void fillComment(Node& item, const rec_comment& comment);
    void like(int64_t commentId, bool liked);
    void initBarrage();
    void send();
    void fitInput();
    /// While a battle plays, its id.
    std::optional<int64_t> battlePlaying() const;

    DungeonCom& dungeon_;
    std::vector<rec_strategy> clears_;
    int kind_;
    int id_;
    int tab_ = Clears;
    std::optional<double> lastSendTime_;
    Weak<EmojiInput> input_;
};
