#pragma once

#include <functional>

#include "engine/layout/LayoutValue.h"
#include "engine/scene/Node.h"

/// The elements and attributes that layouts may use; the client's is `service<LayoutRegistry>()`.
/// An element's attributes are applied after its children are made, in the order in which they were added here.
class LayoutRegistry {
public:
    using Factory = std::function<Ref<Node>()>;
    struct Attribute {
        size_t order;
        bool (*fits)(const Node*);
        std::function<void(Node&, const LayoutValue&)> apply;
    };

    /// Starts with the engine's own elements.
    LayoutRegistry();

    void addKind(std::string_view element, Factory factory);
    template <class T>
    void addKind(std::string_view element) {
        addKind(element, []() -> Ref<Node> { return make<T>(); });
    }
    /// For every element that makes a `T`; it hides an earlier attribute of that name where both fit.
    /// `addAttribute<Text>("bold", [](Text& text, const LayoutValue& value) { text.setBold(value.flag()); })`
    template <class T>
    void addAttribute(std::string_view name, void (*apply)(T&, const LayoutValue&)) {
        add(
            name, [](const Node* node) { return dynamic_cast<const T*>(node) != nullptr; },
            [apply](Node& node, const LayoutValue& value) { apply(static_cast<T&>(node), value); });
    }

    const Factory* findKind(std::string_view element) const;
    const Attribute* findAttribute(const Node& node, std::string_view name) const;

    /// Hears a node's extension data whenever it is set: once its layout is loaded and placed, on a copy, and later.
    std::function<void(Node& node, const std::string& json)> onExtensionData;

private:
    void add(std::string_view name, bool (*fits)(const Node*), std::function<void(Node&, const LayoutValue&)> apply);

    std::map<std::string, Factory, std::less<>> kinds_;
    std::map<std::string, std::vector<Attribute>, std::less<>> attributes_;
    size_t attributeCount_ = 0;
};

// The engine's own elements, which the registry adds in this order.
void addWidgetElements(LayoutRegistry& registry);
void addTextElements(LayoutRegistry& registry);
