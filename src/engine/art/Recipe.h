#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The `name=value` words of a recipe, a layer or a table row. Reading a malformed number throws.
class ArtParams {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    ArtParams() = default;
    ArtParams(std::initializer_list<Entries::value_type> entries) : entries_(entries) {}

    const std::string* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::string text(std::string_view name, std::string_view fallback = "") const;
    double number(std::string_view name, double fallback = 0) const;
    /// A value's parts between commas; none when it is absent.
    std::vector<std::string> list(std::string_view name) const;
    std::vector<double> numbers(std::string_view name) const;

    void set(std::string name, std::string value) { entries_[std::move(name)] = std::move(value); }
    /// Takes over those of `defaults` that are not set here.
    void inherit(const ArtParams& defaults) { entries_.insert(defaults.entries_.begin(), defaults.entries_.end()); }
    const Entries& entries() const { return entries_; }

private:
    Entries entries_;
};

/// One of the parts between the bars of a recipe: a name and its parameters.
struct RecipeLayer {
    std::string name;
    ArtParams params;
};

/// An entry of the art catalogue. What `ArtCatalogue::find` returns has all of its `{variables}` filled in.
struct Recipe {
    std::string name;
    /// "file:line", for messages.
    std::string origin;
    ArtParams params;
    std::vector<RecipeLayer> layers;
};
