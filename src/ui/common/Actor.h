#pragma once

#include <array>

#include "engine/widget/Widget.h"
#include "types/ActorType.h"
#include "ui/common/Animated.h"
#include "util/spine_util.h"

/// Where an actor's speech bubble comes from and where it stands.
struct ActorChat {
    /// By default the layout "ui/common/role_chat".
    Ref<Node> widget = {};
    /// The name of the bubble's text.
    std::string wcontent = "Text_content";
    double x = 0;
    double y = 300;
    int z = 10;
};

struct ActorParams {
    std::string ani = {};
    bool isLoop = true;
    /// Of the skeleton; for the other kinds, of the widget.
    double scale = 1;
    double x = 0;
    double y = 0;
    int zorder = 0;
    int tag = -1;
    /// Measures the skeleton again after its first frame.
    bool initPos = true;
    ActorType animType = ActorType::spine;
    /// Seconds before a particle system starts.
    double animDelayTime = 0;
    std::optional<ActorChat> chat = {};
    /// For the constructor that takes no path.
    std::string file = {};
    SkeletonHandlers handle = {};
    bool isBattleActor = false;
};

/// A widget around a skeleton, an image or a particle system. It is as large as the skeleton, whose origin (a figure's
/// feet) lies at its centre: `panel.emplace<Actor>(path, ActorParams{.ani = "idle", .scale = 0.6})`.
class Actor : public Widget, public Animated {
public:
    /// Red, green, blue and strength, from 0 to 1.
    using Rgba = std::array<float, 4>;

    /// `state` is a clip to loop when `params.ani` names none.
    explicit Actor(std::string_view file, ActorParams params = {}, std::string_view state = {});
    explicit Actor(const ActorParams& params, std::string_view state = {}) : Actor(params.file, params, state) {}
    /// Takes only the file from the effect's row.
    static Ref<Actor> create(std::string_view effectName, ActorParams params = {}, std::string_view state = {});
    static Ref<Actor> create(int effectName, ActorParams params = {}, std::string_view state = {});

    // ---- Animation
    /// Does nothing when the actor is already in that state, unless forced.
    void changeAnimation(std::string_view name, bool loop = false, std::string_view thenName = {},
                         bool force = false) override;
    void playAnimation(std::string_view name, bool loop = false, std::string_view thenName = {}, bool force = false) {
        changeAnimation(name, loop, thenName, force);
    }
    void addAnimation(std::string_view name, bool loop);
    /// An image's picture, or a skeleton's skin.
    void changeTexture(std::string_view name);
    void removeActor();

    /// Null until there is one.
    Node* getDisplayNode() const { return actor_.get(); }
    /// The display node of a skeleton actor; throws for the other kinds.
    SkeletonNode& getSkeleton() const { return actor_->as<SkeletonNode>(); }
    const std::string& getFile() const { return file_; }

    // ---- Size and opacity
    /// Measures the display node first, unless `keep`.
    Size getBoundSize(bool keep = false);
    void refreshInfo(bool force = false);
    /// Both act on the display node and the shadow, not on the widget.
    void setOpacity(double opacity);
    void doActOpacity(double seconds, double opacity);
    /// From now on `doActOpacity` fades that actor too, for as long as it lives.
    void fadeAlongWith(Actor& companion) { fadeCompanions_.push_back(companion); }

    // ---- Shader effects
    /// Darkens: 1 is normal.
    void setGrayNum(double factor);
    double getGrayNum() const { return currentGray_; }
    void setBright(double brightness) override;
    void setBrightColorShader(Rgba color = {0, 0, 0, 1});
    /// Starts or refreshes a flash, which the owner steps with `updateBright` while `isBrighting`.
    void setBrightColor(Rgba color, double speed = -0.1, double endIntensity = 1.2);
    void updateBright();
    bool isBrighting() const { return isBrighting_; }
    /// What a flash returns to.
    void setCurColor(Rgba color = {}) { curColor_ = color; }
    void changeWhite();
    bool isChangeWhite() const { return isChangeWhite_; }
    /// A black silhouette.
    void setDark(bool dark);
    /// Tints the figure as ice; with no colour, clears the tint, and creates no shader state for it.
    void setFreezeColorShader(std::optional<Rgba> color = {});
    /// Turns every hue: 120 degrees makes red green.
    void changeSpineColor(double degrees);
    void clearChangeSpineColor();
    void setTwoColorTint(bool enabled);
    /// Throws when the actor has its shader state already.
    void createProgramState();
    /// Null until the first shader effect.
    const Ref<ProgramState>& getShaderState() const { return shaderState_; }

    // ---- Extras
    /// Only the first call adds a bubble.
    void addChatWidget(const ActorChat& bubble = {});
    /// Pops the text up for `hold` seconds; `anim` plays once meanwhile.
    void chat(std::string_view text, double hold = 2, double delay = 0.05, std::string_view anim = {}, Task done = {});
    /// Replaces the panel that takes touches for the figure; an unset listener only removes it.
    void onTouch(TouchHandler listener, Rect rect = {-200, -80, 400, 300}, std::optional<bool> swallow = {});

protected:
    SkeletonNode* findSkeleton() override { return dynamic_cast<SkeletonNode*>(actor_.get()); }
    Ref<Node> cloneSelf() const override { return nullptr; }
    /// The shader state, made when there is none; `u_freeze` tints the figure as ice.
    ProgramState& shader();
    /// Makes the skeleton anew from its file, as when the file has arrived since, and plays the clip it played.
    void rebuildSkeleton(const ActorParams& params);

    Weak<Node> actor_;
    bool isChangeWhite_ = false;

private:
    void createDisplayNode(const ActorParams& params);
    void createSkeleton(const ActorParams& params);
    void showBrightColor(Rgba color);

    std::string file_;
    ActorType animType_;
    Ref<ProgramState> shaderState_;
    double currentGray_ = 1;
    Rgba curColor_{};
    Rgba brightColor_{};
    double brightIntensityCur_ = 0;
    double brightIntensitySpeed_ = -0.03;
    double brightEndIntensity_ = 1.2;
    bool isBrighting_ = false;
    Weak<Node> widgetChat_;
    std::vector<Weak<Actor>> fadeCompanions_;
    std::string widgetChatContent_;
    Weak<Node> touchPanel_;
};
