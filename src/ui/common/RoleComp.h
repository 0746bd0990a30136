#pragma once

#include "engine/scene/Node.h"

class Actor;

struct RoleOptions {
    /// A skeleton's path.
    std::string path;
    std::string action = "idle";
    double scale = 1;
};

/// Makes a panel a character that acts in its "panAnim" and speaks through its "bubble"; see the style `roleFigure`.
class RoleComp : public Component {
public:
    using Component::Component;
    /// A second call replaces the figure.
    static RoleComp& decorate(Node& panel, const RoleOptions& options);

    /// Loops the clip; `done` runs once, after its first pass.
    void playAnim(const std::string& name, Task done = {});
    /// Shows the text for three seconds; an empty one changes nothing.
    void speak(std::string_view text);
    void setFlippedX(bool flipped);
    Actor& getActor() const { return *actor_; }

private:
    void initRole(const RoleOptions& options);
    void initSpine(const RoleOptions& options);

    Weak<Actor> actor_;
    Weak<Action> hiding_;
};
