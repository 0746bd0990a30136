#pragma once

#include "engine/widget/SkinnedWidget.h"

/// A picture as a widget.
class ImageView : public SkinnedWidget {
public:
    explicit ImageView(std::string_view path = {}) { loadTexture(path); }

    void loadTexture(std::string_view path) { loadSkin(path); }
    const std::string& getTexturePath() const { return skin().getPath(); }
    void setContent(const Value& content) override { loadTexture(content.text()); }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    /// Draws the picture as large as fits the box without distortion, instead of stretching it.
    void setKeepAspect(bool keep) { keepsAspect_ = keep; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool keepsAspect_ = false;
};
