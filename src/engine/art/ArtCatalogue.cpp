/*
 * Finds recipes by kind and name and fills in their variables, and resolves colours, shapes and
 * picture sizes. A lookup tries an exact name first, then patterns whose holes capture parts of
 * the name as variables; building the recipe may look up further entries through "with", and a
 * depth passed along stops circular references. Listing names runs the patterns the other way,
 * putting table keys into the holes. Sizes and slices are measured by following the bottom layers
 * down through nested pictures.
 */
#include "engine/art/ArtCatalogue.h"

#include "engine/art/ArtSyntax.h"

namespace {

constexpr std::string_view kInlinePrefix = "art:";
// Shades lean warm towards the light and cool towards the dark, as pigments do.
constexpr Color kLight{255, 253, 244};
constexpr Color kDark{20, 14, 30};

/// The weaker channels fall faster, so that a shade of gold is amber and not olive.
Color deepened(Color color, double amount) {
    // The strongest channel fades with exponent 0.85, one at zero with 2.15. Deepening (255, 200,
    // 0) by 0.5 keeps about 55%, 46% and 23% of the channels and fills up with the dark tone,
    // giving (150, 99, 23). The floor of 1 keeps black from dividing by zero.
    const double strongest = std::max<int>({color.r, color.g, color.b, 1});
    const auto channel = [&](uint8_t value, uint8_t dark) {
        const double left = std::pow(1 - amount, 0.85 + 1.3 * (1 - value / strongest));
        return uint8_t(std::lround(value * left + dark * (1 - left)));
    };
    return {channel(color.r, kDark.r), channel(color.g, kDark.g), channel(color.b, kDark.b), color.a};
}

// Plain wrapping arithmetic, so a name gives the same number on each run and platform, which
// std::hash does not promise. "ab" gives 97 * 31 + 98 = 3105.
uint32_t stableHash(std::string_view text) {
    uint32_t hash = 0;
    for (const unsigned char c : text) hash = hash * 31 + c;
    return hash;
}

}  // namespace

std::optional<Recipe> ArtCatalogue::find(std::string_view kind, std::string_view name,
                                         const ArtParams& arguments) const {
    if (kind != kPicture || !name.starts_with(kInlinePrefix)) return lookUp(kind, name, arguments, 0);
    // An inline picture carries its recipe in its own name, and is parsed like a written entry.
    Recipe recipe = art::at(name, [&] {
        return art::parseRecipe(art::splitWords("inline : " + std::string(name.substr(kInlinePrefix.size()))));
    });
    recipe.name = recipe.origin = name;
    return instantiate(recipe, arguments, 0);
}

std::optional<Recipe> ArtCatalogue::lookUp(std::string_view kindName, std::string_view name, const ArtParams& arguments,
                                           int depth) const {
    if (depth > art::kMaxNesting) fail("\"%s\" refers to itself", name);
    const auto kind = kinds_.find(kindName);
    if (kind == kinds_.end()) return std::nullopt;
    // An exact entry settles the search, even when its base is missing and nothing comes of it.
    if (const auto exact = kind->second.exact.find(name); exact != kind->second.exact.end()) {
        return instantiate(parsed(exact->second), arguments, depth);
    }
    for (const Recipe& pattern : kind->second.patterns) {
        ArtParams captures;
        if (!matches(pattern.name, name, captures)) continue;
        ArtParams variables = arguments;
        variables.inherit(captures);
        // A pattern that fits but whose base does not exist is passed over, and the next one is
        // tried. The result bears the name asked for, not the pattern.
        if (auto recipe = instantiate(pattern, std::move(variables), depth)) {
            recipe->name = name;
            return recipe;
        }
    }
    return std::nullopt;
}

// Matches the text before the first hole, then tries ever longer pieces for the hole and leaves
// the rest to itself. For "icon/{c}_{n}" and "icon/red_big", "r" and "re" fail as no "_" follows,
// and "red" leaves "_big" for the rest. A hole takes at least one character and no slash, and the
// captures change only on success.
bool ArtCatalogue::matches(std::string_view pattern, std::string_view name, ArtParams& captures) const {
    const size_t open = pattern.find('{');
    if (open == pattern.npos) return pattern == name;
    if (!name.starts_with(pattern.substr(0, open))) return false;
    name.remove_prefix(open);
    const size_t close = pattern.find('}', open);
    const std::string_view hole = pattern.substr(open + 1, close - open - 1);
    for (size_t length = 1; length <= name.size() && name[length - 1] != '/'; ++length) {
        ArtParams found;
        if (matches(pattern.substr(close + 1), name.substr(length), found) &&
            capture(hole, name.substr(0, length), found)) {
            captures.inherit(found);
            return true;
        }
    }
    return false;
}

// A bare hole takes any text. With ":" the text must be a key of the table; with "~" an unknown
// text gets a row chosen by its hash, so it keeps that row while the table's keys stay the same:
// "ab" with three keys gets 3105 % 3 = 0, the first. The row's values join the captures.
bool ArtCatalogue::capture(std::string_view hole, std::string_view text, ArtParams& captures) const {
    const size_t mark = hole.find_first_of(":~");
    captures.set(std::string(hole.substr(0, mark)), std::string(text));
    if (mark == hole.npos) return true;
    const auto table = tables_.find(hole.substr(mark + 1));
    // An empty table matches nothing, which also keeps the modulo below from dividing by zero.
    if (table == tables_.end() || table->second.keys.empty()) return false;
    const auto& [rows, keys] = table->second;
    auto row = rows.find(text);
    if (row == rows.end() && hole[mark] == '~') row = rows.find(keys[stableHash(text) % keys.size()]);
    if (row != rows.end()) captures.inherit(row->second);
    return row != rows.end();
}

std::optional<Recipe> ArtCatalogue::instantiate(const Recipe& source, ArtParams variables, int depth) const {
    return art::at(source.origin, [&]() -> std::optional<Recipe> {
        // Plain options come first, then the inherited ones, since the calculated ones may read both.
        for (const auto& [name, value] : source.params.entries()) {
            if (value.find('{') == value.npos) variables.inherit({{name, value}});
        }
        // Holds the variables together with the base's options, for the calculated options to
        // read.
        ArtParams known = variables;
        const std::string* base = source.params.find("with");
        if (base && !mergeWith(art::fillVariables(*base, variables), known, depth)) return std::nullopt;
        for (const auto& [name, value] : source.params.entries()) {
            // Calculated options read only what was known before this loop, so they do not see
            // each other's results and their order does not matter.
            if (!variables.has(name)) variables.set(name, art::fillVariables(value, known));
        }
        variables.inherit(known);

        Recipe recipe{source.name, source.origin, variables};
        for (const RecipeLayer& written : source.layers) {
            RecipeLayer& layer = recipe.layers.emplace_back(art::fillVariables(written.name, variables));
            for (const auto& [name, value] : written.params.entries()) {
                layer.params.set(name, art::fillVariables(value, variables));
            }
            const std::string with = layer.params.text("with");
            // A missing entry is an error for a layer, whereas a missing base above only rejects
            // the recipe.
            if (!with.empty() && !mergeWith(with, layer.params, depth)) fail("unknown entry \"%s\"", with);
            if (layer.params.has("*")) layer.params.inherit(art::argumentsAmong(variables));
        }
        return recipe;
    });
}

// Splits at the first colon, so the name may hold more of them. The other entry is built without
// the variables of this one, and lends its options but not its layers.
bool ArtCatalogue::mergeWith(std::string_view reference, ArtParams& params, int depth) const {
    const size_t colon = reference.find(':');
    if (colon == reference.npos) fail("expected with=KIND:NAME, not \"%s\"", reference);
    const auto other = lookUp(reference.substr(0, colon), reference.substr(colon + 1), {}, depth + 1);
    if (other) params.inherit(other->params);
    return other.has_value();
}

std::vector<std::string> ArtCatalogue::names(std::string_view kindName) const {
    std::vector<std::string> names;
    if (const auto kind = kinds_.find(kindName); kind != kinds_.end()) {
        for (const std::string& pattern : kind->second.order) expandNames(pattern, names);
    }
    return names;
}

// Fills the first hole with each key of its table and repeats for the rest: with keys red and
// blue, then s and l, "gem_{c:hue}_{z:size}" gives gem_red_s, gem_red_l, gem_blue_s and
// gem_blue_l.
void ArtCatalogue::expandNames(const std::string& pattern, std::vector<std::string>& names) const {
    const size_t open = pattern.find('{');
    if (open == pattern.npos) return names.push_back(pattern);
    const size_t close = pattern.find('}', open);
    const size_t mark = pattern.find_first_of(":~", open);
    // A hole without a table could be anything, so such a pattern lists no names.
    if (mark > close) return;
    const std::string tableName = pattern.substr(mark + 1, close - mark - 1);
    const auto table = tables_.find(tableName);
    if (table == tables_.end()) fail("%s: unknown table \"%s\"", pattern, tableName);
    for (const std::string& key : table->second.keys) {
        expandNames(pattern.substr(0, open) + key + pattern.substr(close + 1), names);
    }
}

const ArtShape* ArtCatalogue::findShape(std::string_view name) const {
    const auto found = shapes_.find(name);
    return found == shapes_.end() ? nullptr : &found->second;
}

std::vector<std::string> ArtCatalogue::shapeNames(std::string_view fileFragment) const {
    std::vector<std::string> names;
    for (const auto& [name, shape] : shapes_) {
        if (shape.origin.find(fileFragment) != std::string::npos) names.push_back(name);
    }
    return names;
}

std::optional<Color> ArtCatalogue::findColor(std::string_view text) const {
    // Cutting at the last sign applies a chain from left to right: "gold-20*50" deepens gold by
    // 20%, then halves its alpha. A named colour therefore cannot have any of these signs in its
    // name.
    const size_t cut = text.find_last_of("+-*");
    if (cut == text.npos) {
        if (const auto named = colors_.find(text); named != colors_.end()) return named->second;
        return text.starts_with('#') ? Color::parse(text) : std::nullopt;
    }
    const auto base = findColor(text.substr(0, cut));
    const auto percent = Value(text.substr(cut + 1)).toNumber();
    if (!base || !percent) return std::nullopt;
    // Percentages beyond 0 to 100 count as the nearest limit. Only "*" touches the alpha, turning
    // 255 into 128 at 50; the other two keep it.
    const double amount = std::clamp(*percent / 100, 0.0, 1.0);
    if (text[cut] == '*') return base->withAlpha(uint8_t(std::lround(base->a * amount)));
    return text[cut] == '+' ? base->lerp(kLight, amount).withAlpha(base->a) : deepened(*base, amount);
}

Color ArtCatalogue::color(std::string_view text) const {
    const auto found = findColor(text);
    if (!found) fail("\"%s\" is not a colour", text);
    return *found;
}

/// The first recipe down the chain of bottom layers that has the option, or the one that ends the chain.
Recipe ArtCatalogue::measuredBy(const Recipe& picture, std::string_view option) const {
    Recipe recipe = picture;
    for (int depth = 0; depth <= art::kMaxNesting; ++depth) {
        // A recipe with a size of its own ends the search for a slice too, so slices of pictures
        // further down do not reach it.
        if (recipe.params.has(option) || recipe.params.has("size") || recipe.layers.empty()) return recipe;
        const RecipeLayer& bottom = recipe.layers.front();
        if (findShape(bottom.name) || (option == "size" && bottom.params.has("size"))) return recipe;
        // The layer's arguments go along, since they may change what the inner picture measures.
        auto inner = find(kPicture, bottom.name, art::argumentsAmong(bottom.params));
        if (!inner) return recipe;
        recipe = std::move(*inner);
    }
    fail("\"%s\" contains itself", picture.name);
}

Size ArtCatalogue::sizeOf(const Recipe& picture) const {
    return art::at(picture.origin, [&] {
        const Recipe recipe = measuredBy(picture, "size");
        // The recipe's own size comes first, then that of its bottom layer, then the shape's;
        // layers above the bottom one do not count.
        if (const std::string* size = recipe.params.find("size")) return art::toSize(*size);
        if (recipe.layers.empty()) fail("\"%s\" has no layers", recipe.name);
        const RecipeLayer& bottom = recipe.layers.front();
        if (const std::string* size = bottom.params.find("size")) return art::toSize(*size);
        const ArtShape* shape = findShape(bottom.name);
        if (!shape) fail("\"%s\" is no shape or recipe, and no size is given", bottom.name);
        return shape->size;
    });
}

Insets ArtCatalogue::insetsOf(const Recipe& picture) const {
    return art::at(picture.origin, [&] {
        const std::vector<double> sides = measuredBy(picture, "slice").params.numbers("slice");
        if (sides.empty()) return Insets();
        if (sides.size() == 3 || sides.size() > 4) fail("a slice has one, two or four numbers");
        // The numbers repeat around the four sides: "8" gives 8 for each, "8 12" gives 8, 12, 8,
        // 12.
        const auto side = [&](size_t index) { return sides[index % sides.size()]; };
        return Insets{side(0), side(1), side(2), side(3)};
    });
}
