#pragma once

#include "engine/widget/Skin.h"
#include "engine/widget/Widget.h"

/// A widget that is as large as its main picture until it is given a size.
class SkinnedWidget : public Widget {
public:
    void setContentSize(Size size) override;
    /// With one side alone, a plain picture keeps its proportions and a nine-slice its other side.
    void setLayoutSize(std::optional<double> width, std::optional<double> height) override;
    /// True returns to the picture's own size, now and for later pictures.
    void ignoreContentAdaptWithSize(bool ignore);
    void setCapInsets(Insets slices);
    /// Whether it has a picture to draw.
    bool hasSkin() const { return !skin_.getPath().empty(); }

protected:
    void loadSkin(std::string_view path);
    const Skin& skin() const { return skin_; }
    Rect box() const { return {0, 0, getContentWidth(), getContentHeight()}; }
    void copySkinOnto(SkinnedWidget& copy) const;

private:
    void fitSkin();

    Skin skin_;
    std::optional<double> width_;
    std::optional<double> height_;
};
