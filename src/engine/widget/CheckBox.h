#pragma once

#include "engine/widget/SkinnedWidget.h"

/// A switch that a tap turns over; also a tab. It draws its background, or while selected its selected background,
/// and while selected its cross (the check mark) on top.
class CheckBox : public SkinnedWidget {
public:
    using Handler = Callback<void(CheckBox& box, bool selected)>;

    explicit CheckBox(std::string_view background = {}, std::string_view cross = {});

    void loadTextureBackGround(std::string_view path) { loadSkin(path); }
    void loadTextureBackGroundSelected(std::string_view path) { selectedBackground_.load(path); }
    void loadTextureFrontCross(std::string_view path) { cross_.load(path); }

    bool isSelected() const { return selected_; }
    /// Reports nothing, and leaves the children as they are.
    void setSelected(bool selected) { selected_ = selected; }
    /// The box's one handler of the player's taps. Without one, a tap also calls `showFocus`.
    void addEventListener(Handler handler) { handler_ = handler; }
    /// Selects or unselects, and lets the children follow: "txt" and "txtFocus", "img" (or "imgUnFocus") and
    /// "imgFocus", "imgUnSelected" and "imgSelected", "select".
    void showFocus(bool selected);
    /// Hides the background while `showFocus` has the box selected.
    void setAutoHideBg(bool hides) { autoHidesBackground_ = hides; }
    /// A touch that moved then changes nothing.
    void setMoveIntercepte(bool intercepts) { interceptsMoves_ = intercepts; }

    /// Sets the children "txt" and "txtFocus".
    void setTitleString(std::string_view text);
    void setContent(const Value& content) override { setTitleString(content.toString()); }
    void keepTouchHightLight(bool = false) override { joinHighlight(TouchHighLight::Normal_HL); }
    void setBright(double brightness) override { setOwnBright(brightness); }
    /// Its label counts as part of it, even beside the box.
    bool hitTest(Vec2 worldPoint) const override;

protected:
    void onTouchEvent(const Touch& touch, TouchType type) override;
    void onTapped() override;
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    Skin selectedBackground_;
    Skin cross_;
    Handler handler_;
    bool selected_ = false;
    bool autoHidesBackground_ = false;
    bool backgroundHidden_ = false;
    bool interceptsMoves_ = false;
    bool touchMoved_ = false;
};
