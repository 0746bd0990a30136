#pragma once

#include "engine/scene/Node.h"

class Actor;

/// Whose figure it is; what is absent is the own player's.
struct PlayerFigureArgs {
    std::optional<int64_t> uid = {};
    /// The cultivation rank, which colours the name.
    std::optional<int> dh = {};
    std::optional<std::string> name = {};
    /// 0, for none chosen yet, hides the figure.
    std::optional<int> sex = {};
    std::optional<int> title = {};
    /// For `onClicked`.
    Task callback = {};
    /// The caller's own.
    Value state = {};
};

/// Makes a panel a player's figure with "txtName" and "title" above it; see the style `playerFigure`. The extension
/// codes of its "panAnim" give the female figure and then the male one. The own player's figure keeps itself current.
class PlayerComp : public Component {
public:
    using Component::Component;
    static PlayerComp& decorate(Node& node, const PlayerFigureArgs& args = {});

    void idle() { changeAnimation("idle"); }
    void move() { changeAnimation("afloat"); }
    /// Loops the clip, unless it is playing already.
    void changeAnimation(std::string_view name);
    Actor& getSpine() const { return *spine_; }
    void onClicked() const { callback_(); }

    void setDh(int dh);
    void setTitle(int title);
    void setPlayerName(const std::string& name);
    void setPlayerState(Value state) { state_ = std::move(state); }
    const std::string& getPlayerName() const { return name_; }
    std::optional<int64_t> getPlayeruid() const { return uid_; }
    const Value& getPlayerState() const { return state_; }

    void onCleanup() override { listening_ = false; }

private:
    void initPlayer(const PlayerFigureArgs& args);
    void initAnim(int sex);
    void registerEvents();
    bool isOwn() const;
    void updateRole();
    void updateSex();

    std::optional<int64_t> uid_;
    std::string name_;
    Task callback_;
    Value state_;
    Weak<Actor> spine_;
    bool listening_ = false;
};
