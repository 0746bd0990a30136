#pragma once

#include "engine/widget/Skin.h"
#include "engine/widget/Widget.h"

/// A box that holds other nodes, with an optional colour and picture behind them. Made in code, it is anchored at
/// its bottom-left corner.
class Panel : public Widget {
public:
    explicit Panel(Size size = {});

    void setBackGroundImage(std::string_view path);
    const std::string& getBackGroundImage() const { return background_.getPath(); }
    void setBackGroundImageCapInsets(Insets slices) { background_.slices = slices; }
    /// With its alpha; a transparent colour draws nothing.
    void setBackGroundColor(Color color);
    Color getBackGroundColor() const { return backgroundColor_; }
    /// Shows where the panel is, in light blue.
    void showColor() { setBackGroundColor(Color::rgb(0x96C8FF)); }
    void hideColor() { setBackGroundColor(backgroundColor_.withAlpha(0)); }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;
    void copyPanelOnto(Panel& copy) const;

private:
    Skin background_;
    Color backgroundColor_{0, 0, 0, 0};
};
