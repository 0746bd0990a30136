/*
 * Keeps a recipe's parameters as text and converts them anew on each read. The readers all go
 * through find, so an absent name gives the fallback or an empty list, while text that is present
 * but no number makes number and numbers throw.
 */
#include "engine/art/Recipe.h"

#include "engine/art/ArtSyntax.h"

const std::string* ArtParams::find(std::string_view name) const {
    const auto found = entries_.find(name);
    // Points into the map, so it lasts no longer than this object's entry.
    return found == entries_.end() ? nullptr : &found->second;
}

std::string ArtParams::text(std::string_view name, std::string_view fallback) const {
    const std::string* value = find(name);
    return value ? *value : std::string(fallback);
}

double ArtParams::number(std::string_view name, double fallback) const {
    const std::string* value = find(name);
    return value ? art::toNumber(*value) : fallback;
}

std::vector<std::string> ArtParams::list(std::string_view name) const {
    const std::string* value = find(name);
    return value ? art::split(*value, ',') : std::vector<std::string>();
}

std::vector<double> ArtParams::numbers(std::string_view name) const {
    std::vector<double> values;
    for (const std::string& part : list(name)) values.push_back(art::toNumber(part));
    return values;
}
