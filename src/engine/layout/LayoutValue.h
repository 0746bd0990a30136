#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

/// An attribute's text, read as what the attribute needs. What does not fit throws; the loader adds file and line.
class LayoutValue {
public:
    using Colors = std::map<std::string, Color, std::less<>>;
    LayoutValue(const std::string& text, const Colors& colors) : text_(text), colors_(colors) {}

    const std::string& text() const { return text_; }
    std::vector<std::string> words() const;
    double number() const;
    int integer() const;
    /// "true" or "false".
    bool flag() const;
    /// "x y"; one number stands for both.
    Vec2 vec2() const;
    Size size() const;
    /// "all", "vertical horizontal" or "top right bottom left".
    Insets insets() const;
    /// "#rrggbb", "#rrggbbaa" or a colour that the styles name.
    Color color() const { return colorOf(text_); }
    Color colorOf(std::string_view word) const;
    static double numberOf(std::string_view word);
    /// The position of the text among the names, as an enumerator.
    template <class Enum>
    Enum choice(std::initializer_list<std::string_view> names) const {
        return Enum(indexAmong(names));
    }

private:
    int indexAmong(std::initializer_list<std::string_view> names) const;

    const std::string& text_;
    const Colors& colors_;
};
