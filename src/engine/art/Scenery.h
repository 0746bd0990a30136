#pragma once

#include "engine/scene/Node.h"

class LayoutRegistry;

/// A backdrop of still pictures and drifting clouds, made from a "scenery" entry of the art catalogue. Whatever its
/// size, the painting covers it, centred.
class Scenery : public Node {
public:
    Scenery();
    Scenery(std::string_view variant, Size size);

    /// "dawn", "lake"...; an unknown one is noted as unresolved and shows nothing.
    void setVariant(std::string_view variant);
    const std::string& getVariant() const { return variant_; }

protected:
    void onSizeChanged() override;
    void animate(double dt) override;
    Ref<Node> cloneSelf() const override;
    void cloneChildrenOnto(Node& copy) const override;

private:
    struct Drifter {
        Weak<Node> node;
        double speed;
    };

    Node& painting_;
    std::string variant_;
    std::vector<Drifter> drifters_;
};

/// `<Scenery variant="dawn" fill="0"/>`
void addSceneryElement(LayoutRegistry& registry);
