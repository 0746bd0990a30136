#pragma once

#include "engine/scene/Node.h"

struct AlignParams {
    Dir dir = Dir::horizontal;
    double d = 0;
    /// False puts the children on the line through the container's anchor instead of its centre line.
    bool ignoreAP = true;
    bool ignoreScale = true;
};

/// Keeps its node's visible children packed in a row or column, and the node as long as they are. A child's
/// `changeVisible` closes the row up.
class AlignDecorator : public Component {
public:
    /// Extra data kept on each child.
    static constexpr std::string_view kVisible = "__visible";
    static constexpr std::string_view kNormalPos = "__normalPos";

    using Component::Component;
    /// A second call starts anew with the new parameters.
    static AlignDecorator& decorate(Node& container, AlignParams params = {});

    void initAlign(AlignParams params = {});
    void setAlignParam(AlignParams params) { params_ = params; }
    void format();
    void setDistance(double spacing);
    AlignDecorator& add(const Ref<Node>& child, std::optional<int> zOrder = {}, std::optional<int> tag = {});
    int getVisibleNum() const;

    /// `Widget::setContent` on the child, and a new format.
    void setContent(std::string_view childName, const Value& content);
    void setContent(Node& child, const Value& content);
    void remove(Node& child);

private:
    AlignParams params_;
};
