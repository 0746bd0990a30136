#pragma once

#include "engine/widget/SkinnedWidget.h"

class Text;

/// A picture to press. Without a pressed picture it shrinks a little under the finger, and without a disabled one it
/// turns grey. The children "txt", "txtEnable", "txtUnable" and "img" follow `changeEnabled`.
class Button : public SkinnedWidget {
public:
    explicit Button(std::string_view normal = {}, std::string_view pressed = {}, std::string_view disabled = {});

    void loadTextures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    void loadTextureNormal(std::string_view path) { loadSkin(path); }
    void loadTexturePressed(std::string_view path) { pressed_.load(path); }
    void loadTextureDisabled(std::string_view path) { disabled_.load(path); }
    const std::string& getTexturePath() const { return skin().getPath(); }
    /// Turns the pictures but not the children; degrees, clockwise.
    void setImageRotation(double degrees) { imageRotation_ = degrees; }
    double getImageRotation() const { return imageRotation_; }

    /// The button's own centred title, a child that is made on first use.
    Text& getTitleLabel();
    void setTitleText(std::string_view text);
    std::string getTitleText() const;
    /// Shows the text on the button's label child if it has one, and as its own title otherwise.
    void setTitleString(std::string_view text);
    /// What `setTitleString` showed.
    std::string getTitleString() const;
    /// Loads the picture of the child "img".
    void loadTitleRes(std::string_view path);
    void setContent(const Value& content) override { setTitleString(content.toString()); }

    void changeEnabled(bool enabled) override;
    void setEnabledAndScale(bool enabled) { changeEnabled(enabled); }
    /// How much it grows while pressed; negative shrinks.
    void setZoomScale(double zoom) { zoom_ = zoom; }
    std::optional<double> getZoomScale() const { return zoom_; }
    /// The close button's press zoom.
    void handleSpecial() { setZoomScale(0.1); }
    void keepTouchHightLight(bool = false) override { joinHighlight(TouchHighLight::Normal_HL); }
    void setBright(double brightness) override { setOwnBright(brightness); }

    void visit(Renderer& renderer, const DrawState& parentState) override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    void onStateChanged() override { setAnimating(true); }
    void animate(double dt) override;
    Ref<Node> cloneSelf() const override;

private:
    Text* findLabel() const;

    Skin pressed_;
    Skin disabled_;
    std::optional<double> zoom_;
    /// From 0 at rest to 1 when fully pressed.
    double press_ = 0;
    double imageRotation_ = 0;
};
