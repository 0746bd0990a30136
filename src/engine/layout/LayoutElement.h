#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FunctionRef.h"

/// Where something is written.
struct SourcePlace {
    std::string file;
    int line = 0;

    template <class... Args>
    [[noreturn]] void fail(std::string_view pattern, const Args&... values) const {
        ::fail("%s:%d: %s", file, line, formatText(pattern, values...));
    }
};

struct LayoutAttribute {
    std::string name;
    std::string value;
    SourcePlace place;

    /// Runs work that reads the value, and adds the attribute and its place to any error.
    void read(FunctionRef<void()> work) const;
};

/// The attributes that place and size an element on one axis.
struct AxisAttributes {
    std::string_view low, high, center, position, length;
};
inline constexpr std::array<AxisAttributes, 2> kAxisAttributes{
    {{"left", "right", "cx", "x", "width"}, {"bottom", "top", "cy", "y", "height"}}};

/// An element of a layout or style file.
struct LayoutElement {
    std::string kind;
    SourcePlace place;
    std::vector<LayoutAttribute> attributes;
    std::vector<LayoutElement> children;

    /// The root of an XML text.
    static LayoutElement parse(std::string_view xml, const std::string& file);

    const LayoutAttribute* find(std::string_view name) const;
    /// Empty when there is no such attribute.
    std::string_view value(std::string_view name) const;
    void set(LayoutAttribute attribute);
    void erase(std::string_view name);
    /// The nearest descendant of that name.
    LayoutElement* findDescendant(std::string_view name);

    /// Takes over the other's attributes and children; a child of the same name as one here is merged into it.
    void overlay(LayoutElement over);
};
