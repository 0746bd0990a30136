#pragma once

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutRegistry.h"

/// Makes the nodes of one expanded layout.
class LayoutBuilder {
public:
    LayoutBuilder(const LayoutRegistry& registry, const LayoutValue::Colors& colors)
        : registry_(registry), colors_(colors) {}

    /// Laid out, and with its extension data handed over.
    Ref<Node> buildRoot(const LayoutElement& root);
    /// As a child would be, and without a place of its own.
    Ref<Node> buildLoose(const LayoutElement& element);

private:
    Ref<Node> build(const LayoutElement& element, bool isRoot);
    void applyAttributes(Node& node, const LayoutElement& element);
    void place(Node& node, const LayoutElement& element, bool isRoot) const;
    void finish(Node& root);

    const LayoutRegistry& registry_;
    const LayoutValue::Colors& colors_;
    std::vector<std::pair<Ref<Node>, std::string>> extensionData_;
};
