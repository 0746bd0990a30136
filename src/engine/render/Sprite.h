#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Node.h"

/// Shows a picture over its content size, anchored at the centre: stretched, as a nine-slice, or repeated.
class Sprite : public Node {
public:
    Sprite();
    explicit Sprite(std::string_view path);
    explicit Sprite(const Ref<Picture>& picture);

    /// Both take on the picture's size, unless the sprite is a nine-slice or repeats. An empty path shows nothing.
    void setTexture(std::string_view path);
    void setPicture(const Ref<Picture>& picture);
    const Ref<Picture>& getPicture() const { return picture_; }
    /// The picture's own size; 0 × 0 without one.
    Size getPictureSize() const;

    bool isScale9Enabled() const { return looks_.fill == Fill::NineSlice; }
    void setScale9Enabled(bool enabled) { looks_.fill = enabled ? Fill::NineSlice : Fill::Stretch; }
    /// The borders of the nine-slice: those given here, or else the picture's, or else a third of it on each side.
    Insets getCapInsets() const;
    void setCapInsets(std::optional<Insets> insets) { insets_ = insets; }

    void setTiled(bool tiled) { looks_.fill = tiled ? Fill::Tile : Fill::Stretch; }
    Vec2 getTileOffset() const { return tileOffset_; }
    void setTileOffset(Vec2 offset) { tileOffset_ = offset; }
    /// Repeats the picture and lets it drift by that many units a second.
    void setScrollSpeed(Vec2 speed);

    /// Mirrors the picture, but not the children.
    bool isFlippedX() const { return looks_.flippedX; }
    bool isFlippedY() const { return looks_.flippedY; }
    void setFlippedX(bool flipped) { looks_.flippedX = flipped; }
    void setFlippedY(bool flipped) { looks_.flippedY = flipped; }

    BlendMode getBlendMode() const { return looks_.blend; }
    void setBlendMode(BlendMode mode) { looks_.blend = mode; }
    /// See `DrawState::brightness`.
    double getBrightness() const { return looks_.brightness; }
    void setBrightness(double brightness) { looks_.brightness = float(brightness); }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    void animate(double dt) override;
    Ref<Node> cloneSelf() const override;

private:
    enum class Fill : uint8_t { Stretch, NineSlice, Tile };
    struct Looks {
        Fill fill = Fill::Stretch;
        BlendMode blend = BlendMode::Normal;
        bool flippedX = false;
        bool flippedY = false;
        float brightness = 0;
    };

    // What drawing a stretched picture reads comes first, in the sprite's first cache line of its own: a busy screen
    // draws thousands of sprites a frame.
    /// Where the picture was found when last drawn; started anew with every picture, so once drawn it names the
    /// sprite's own.
    KeptRegion kept_;
    Looks looks_;
    static_assert(sizeof(KeptRegion) + sizeof(Looks) <= 64);
    Ref<Picture> picture_;
    std::optional<Insets> insets_;
    Vec2 tileOffset_;
    Vec2 scrollSpeed_;
};
