#pragma once

#include <map>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutValue.h"

/// Reads layout and style files, and expands their styles, includes, repeats, variables and shorthands.
class LayoutLibrary {
public:
    /// The layout at that path, expanded once and kept.
    const LayoutElement& get(std::string_view path);
    LayoutElement expand(const LayoutElement& written);
    void addStyles(std::string_view xml, const std::string& file);
    const LayoutValue::Colors& colors() const { return colors_; }

private:
    struct Scope {
        std::map<std::string, std::string, std::less<>> variables;
        int depth = 0;
    };
    /// The arguments of a style or an included root are only defaults.
    enum class Role { Element, Base };

    void readStyleFiles();
    const LayoutElement& written(std::string_view path, const SourcePlace* includedAt);
    LayoutElement expand(const LayoutElement& element, Scope scope, Role role);
    LayoutElement expandBases(const LayoutElement& element, const Scope& scope);
    void expandRepeats(const LayoutElement& element, Scope scope, std::vector<LayoutElement>& into);
    void setOnDescendants(LayoutElement& root, const std::vector<LayoutAttribute>& attributes, const Scope& scope);
    void addAttribute(LayoutElement& element, const LayoutAttribute& attribute) const;
    static LayoutAttribute substituted(const LayoutAttribute& attribute, const Scope& scope);

    std::map<std::string, LayoutElement, std::less<>> files_;
    std::map<std::string, LayoutElement, std::less<>> expanded_;
    std::map<std::string, LayoutElement, std::less<>> styles_;
    LayoutValue::Colors colors_;
    bool styleFilesRead_ = false;
};
