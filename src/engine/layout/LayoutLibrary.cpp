/*
 * Turns a written element tree into one free of styles, includes, repeats, arguments and
 * variables. Both get and the public expand hand a root to the private expand, which binds
 * arguments, collects the element's own attributes and children, lays them over its bases and
 * finally reaches into named descendants; children come back to it through expandRepeats. The
 * Scope travels by value, so what an element binds reaches its children and bases but not its
 * siblings. Parsed files, finished layouts and styles sit in maps whose references stay valid as
 * more is added.
 */
#include "engine/layout/LayoutLibrary.h"

#include <algorithm>
#include <ranges>

#include "engine/core/Findings.h"
#include "engine/platform/Files.h"

namespace {

constexpr std::string_view kStyleFolder = "ui/styles";
constexpr std::string_view kArgumentPrefix = "arg.";
constexpr int kMaxDepth = 100;
constexpr int kMaxRepeats = 1000;

const std::map<std::string_view, std::vector<std::string>> kShorthands{
    {"size", {"width", "height"}},
    {"pos", {"x", "y"}},
    {"center", {"cx", "cy"}},
    {"fill", {"top", "right", "bottom", "left"}},
};

bool isVariableName(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    const auto isPart = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    return !text.empty() && isLetter(text.front()) && std::ranges::all_of(text, isPart);
}

// A bar makes the text a list, with empty items kept: "a||b" gives three, the middle one empty.
// Anything else must be a count, so "3" gives "1", "2" and "3", "0" gives none, and a lone word
// throws.
std::vector<std::string> repeatItems(const LayoutValue& value) {
    std::vector<std::string> items;
    if (value.text().find('|') != std::string::npos) {
        for (const auto part : value.text() | std::views::split('|')) items.emplace_back(part.begin(), part.end());
        return items;
    }
    const int count = value.integer();
    if (count < 0 || count > kMaxRepeats) fail("the count must be from 0 to %d", kMaxRepeats);
    for (int number = 1; number <= count; ++number) items.push_back(std::to_string(number));
    return items;
}

}  // namespace

void LayoutLibrary::readStyleFiles() {
    // The flag goes up before the reading starts, because addStyles calls this method again and
    // would otherwise recurse without end.
    if (std::exchange(styleFilesRead_, true)) return;
    // One damaged file must not take the styles of the others with it.
    for (const std::string& file : files().listFiles(kStyleFolder, ".xml")) {
        trap([&] { addStyles(files().read(file).value_or(""), file); });
    }
}

void LayoutLibrary::addStyles(std::string_view xml, const std::string& file) {
    readStyleFiles();
    for (LayoutElement& entry : LayoutElement::parse(xml, file).children) {
        const std::string name(entry.value("name"));
        if (name.empty()) entry.place.fail("<%s> needs a name", entry.kind);
        if (entry.kind == "Color") {
            const LayoutAttribute* value = entry.find("value");
            if (!value) entry.place.fail("the colour \"%s\" needs a value", name);
            if (colors_.contains(name)) entry.place.fail("the colour \"%s\" is defined twice", name);
            value->read([&] { colors_.emplace(name, LayoutValue(value->value, colors_).color()); });
            continue;
        }
        if (entry.kind != "Style") entry.place.fail("unknown element <%s> among the styles", entry.kind);
        if (const auto earlier = styles_.find(name); earlier != styles_.end()) {
            entry.place.fail("the style \"%s\" is already defined in %s", name, earlier->second.place.file);
        }
        // Name and kind belong to the definition. A name left in would be overlaid onto the
        // elements that use the style.
        entry.erase("name");
        entry.kind.clear();
        styles_.emplace(name, std::move(entry));
    }
}

// Keeps the tree as parsed, because an included file can expand differently under each includer's
// variables. When includedAt is not null, a missing file is reported at that place.
const LayoutElement& LayoutLibrary::written(std::string_view path, const SourcePlace* includedAt) {
    if (const auto known = files_.find(path); known != files_.end()) return known->second;
    const std::string file = std::string(path) + ".xml";
    const std::optional<std::string> xml = files().read(file);
    if (!xml && includedAt) includedAt->fail("there is no layout %s", file);
    if (!xml) fail("there is no layout %s", file);
    return files_.emplace(path, LayoutElement::parse(*xml, file)).first->second;
}

// An expansion that throws is not kept, so the next call tries again. As style names cannot be
// redefined, styles added later do not alter a layout kept here.
const LayoutElement& LayoutLibrary::get(std::string_view path) {
    if (const auto known = expanded_.find(path); known != expanded_.end()) return known->second;
    return expanded_.emplace(path, expand(written(path, nullptr))).first->second;
}

LayoutElement LayoutLibrary::expand(const LayoutElement& written) {
    readStyleFiles();
    return expand(written, {}, Role::Element);
}

LayoutElement LayoutLibrary::expand(const LayoutElement& element, Scope scope, Role role) {
    // Each nested child, base or descendant change adds a level, so a style or include that leads
    // back to itself ends in an error instead of exhausting the stack.
    if (++scope.depth > kMaxDepth) element.place.fail("a style or layout contains itself");
    for (const LayoutAttribute& attribute : element.attributes) {
        if (!attribute.name.starts_with(kArgumentPrefix)) continue;
        const std::string name = attribute.name.substr(kArgumentPrefix.size());
        // For a base, a variable already in scope wins. If a style has arg.tint="red" and the
        // element using it has arg.tint="blue", {tint} is blue inside the style; without the
        // latter it is red.
        if (role == Role::Base && scope.variables.contains(name)) continue;
        const std::string value = substituted(attribute, scope).value;
        scope.variables[name] = value;
    }

    const bool isInclude = element.kind == "Include";
    LayoutElement own{isInclude ? "" : element.kind, element.place, {}, {}};
    std::vector<LayoutAttribute> forDescendants;
    for (const LayoutAttribute& attribute : element.attributes) {
        const std::string& name = attribute.name;
        if (name == "style" || name == "repeat" || name.starts_with(kArgumentPrefix)) continue;
        if (isInclude && name == "layout") continue;
        if (name.find('.') != std::string::npos) {
            // Kept unsubstituted, since setOnDescendants expands it later in the same scope.
            // Substituting twice would turn "{{x}" first into "{x}" and then into the variable's
            // value.
            forDescendants.push_back(attribute);
        } else {
            addAttribute(own, substituted(attribute, scope));
        }
    }
    for (const LayoutElement& child : element.children) expandRepeats(child, scope, own.children);

    // Bases go underneath: styles are laid over the included root, later styles over earlier ones,
    // and the element's own attributes over them all.
    LayoutElement result = expandBases(element, scope);
    result.overlay(std::move(own));
    // Comes last because the descendant may stem from a base. A style's own dotted names are
    // resolved while that style expands, so they reach only what it or its bases bring.
    setOnDescendants(result, forDescendants, scope);
    return result;
}

LayoutElement LayoutLibrary::expandBases(const LayoutElement& element, const Scope& scope) {
    LayoutElement result{"", element.place, {}, {}};
    if (element.kind == "Include") {
        const LayoutAttribute* layout = element.find("layout");
        if (!layout) element.place.fail("<Include> needs a layout");
        const std::string path = substituted(*layout, scope).value;
        result.overlay(expand(written(path, &layout->place), scope, Role::Base));
        noteFinding("layout opened", path);
    }
    if (const LayoutAttribute* styles = element.find("style")) {
        const std::string names = substituted(*styles, scope).value;
        for (const std::string& name : LayoutValue(names, colors_).words()) {
            const auto style = styles_.find(name);
            if (style == styles_.end()) styles->place.fail("unknown style \"%s\"", name);
            result.overlay(expand(style->second, scope, Role::Base));
        }
    }
    return result;
}

void LayoutLibrary::expandRepeats(const LayoutElement& element, Scope scope, std::vector<LayoutElement>& into) {
    const LayoutAttribute* written = element.find("repeat");
    if (!written) return into.push_back(expand(element, scope, Role::Element));
    // Read before i, i0 and item are set below, so a nested repeat can use the outer {item} as its
    // count. Inside the nested one these three are hidden; an argument on the outer element, such
    // as arg.row="{i}", carries the outer index down.
    const LayoutAttribute repeat = substituted(*written, scope);
    std::vector<std::string> items;
    repeat.read([&] { items = repeatItems(LayoutValue(repeat.value, colors_)); });
    for (size_t index = 0; index < items.size(); ++index) {
        scope.variables["i"] = std::to_string(index + 1);
        scope.variables["i0"] = std::to_string(index);
        scope.variables["item"] = items[index];
        into.push_back(expand(element, scope, Role::Element));
    }
}

// What is said of one descendant is laid over it together, so that "a.left" and "a.right" both hold.
void LayoutLibrary::setOnDescendants(LayoutElement& root, const std::vector<LayoutAttribute>& attributes,
                                     const Scope& scope) {
    // Grouped by the part before the first dot: "a.left" and "a.b.top" both go to a, as "left" and
    // "b.top".
    std::map<std::string, LayoutElement> changes;
    for (LayoutAttribute attribute : attributes) {
        const size_t dot = attribute.name.find('.');
        LayoutElement& change = changes[attribute.name.substr(0, dot)];
        attribute.name.erase(0, dot + 1);
        change.place = attribute.place;
        change.attributes.push_back(std::move(attribute));
    }
    for (auto& [name, change] : changes) {
        LayoutElement* target = root.findDescendant(name);
        if (!target) change.place.fail("nothing inside this element is named \"%s\"", name);
        const auto isDeeper = [](const LayoutAttribute& attribute) {
            return attribute.name.find('.') != std::string::npos;
        };
        std::vector<LayoutAttribute> deeper;
        std::ranges::copy_if(change.attributes, std::back_inserter(deeper), isDeeper);
        std::erase_if(change.attributes, isDeeper);
        // Expanded like an element of its own, so "a.style" and "a.size" work too. The deeper
        // names follow afterwards, because such a style can bring the very children they address.
        target->overlay(expand(change, scope, Role::Element));
        setOnDescendants(*target, deeper, scope);
    }
}

// A shorthand becomes its parts, except those that are also written out.
void LayoutLibrary::addAttribute(LayoutElement& element, const LayoutAttribute& attribute) const {
    // Splitting happens before any overlaying, so that an element's size also replaces a width
    // that comes from its style.
    const auto shorthand = kShorthands.find(attribute.name);
    if (shorthand == kShorthands.end()) return element.set(attribute);
    const std::vector<std::string>& names = shorthand->second;
    const std::vector<std::string> words = LayoutValue(attribute.value, colors_).words();
    // The words are dealt out in turn, so their number must divide the number of parts: fill="4 8"
    // gives top 4, right 8, bottom 4 and left 8, while three words fail.
    if (words.empty() || names.size() % words.size() != 0) {
        attribute.place.fail("%s=\"%s\" has the wrong number of values", attribute.name, attribute.value);
    }
    for (size_t index = 0; index < names.size(); ++index) {
        if (!element.find(names[index])) element.set({names[index], words[index % words.size()], attribute.place});
    }
}

LayoutAttribute LayoutLibrary::substituted(const LayoutAttribute& attribute, const Scope& scope) {
    LayoutAttribute result{attribute.name, "", attribute.place};
    std::string_view rest = attribute.value;
    // Inserted values are not scanned again. "{{x}" yields the text "{x}", and a brace that opens
    // no variable name, as in JSON, stays as it is; a well-formed but unknown name throws.
    for (size_t open = rest.find('{'); open != rest.npos; open = rest.find('{')) {
        result.value += rest.substr(0, open);
        rest.remove_prefix(open + 1);
        const std::string_view name = rest.substr(0, rest.find('}'));
        if (name.size() == rest.size() || !isVariableName(name)) {
            result.value += '{';
            if (rest.starts_with('{')) rest.remove_prefix(1);
            continue;
        }
        const auto variable = scope.variables.find(name);
        if (variable == scope.variables.end()) attribute.place.fail("unknown variable {%s}", name);
        result.value += variable->second;
        rest.remove_prefix(name.size() + 1);
    }
    result.value += rest;
    return result;
}
