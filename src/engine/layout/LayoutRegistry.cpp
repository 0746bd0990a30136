/*
 * Maps element names to factories and attribute names to lists of setters, which are numbered in
 * the order of adding across all names.
 */
#include "engine/layout/LayoutRegistry.h"

#include <ranges>

#include "engine/art/Scenery.h"

LayoutRegistry::LayoutRegistry() {
    addWidgetElements(*this);
    addTextElements(*this);
    addSceneryElement(*this);
}

void LayoutRegistry::addKind(std::string_view element, Factory factory) {
    // A second factory for the same name replaces the first.
    kinds_[std::string(element)] = std::move(factory);
}

void LayoutRegistry::add(std::string_view name, bool (*fits)(const Node*),
                         std::function<void(Node&, const LayoutValue&)> apply) {
    attributes_[std::string(name)].push_back({attributeCount_++, fits, std::move(apply)});
}

const LayoutRegistry::Factory* LayoutRegistry::findKind(std::string_view element) const {
    const auto found = kinds_.find(element);
    return found == kinds_.end() ? nullptr : &found->second;
}

const LayoutRegistry::Attribute* LayoutRegistry::findAttribute(const Node& node, std::string_view name) const {
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) return nullptr;
    // Newest first: with "x" added for Node and later for Text, a Text gets the later one and
    // other nodes the earlier.
    for (const Attribute& attribute : found->second | std::views::reverse) {
        if (attribute.fits(&node)) return &attribute;
    }
    return nullptr;
}
