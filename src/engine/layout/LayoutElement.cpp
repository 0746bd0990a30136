/*
 * Parses layout XML into a tree of elements that know their file and line, and merges one such
 * tree over another. `parse` checks the document and lets `Reader` turn it into elements.
 * `overlay` first drops the placement attributes that the upper element contradicts, then sets the
 * new attributes, and last merges children of the same name and appends the others.
 */
#include "engine/layout/LayoutElement.h"

#include <algorithm>
#include <deque>
#include <pugixml.hpp>

namespace {

// Bounds the recursion of `read`; the root is at depth 0, and depth 64 is still accepted.
constexpr int kMaxNesting = 64;

/// Turns a parsed document into elements that know their lines.
class Reader {
public:
    Reader(std::string_view xml, const std::string& file) : file_(file) {
        for (size_t at = xml.find('\n'); at != xml.npos; at = xml.find('\n', at + 1))
            lineEnds_.push_back(ptrdiff_t(at));
    }

    SourcePlace placeAt(ptrdiff_t offset) const {
        return {file_, int(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin()) + 1};
    }

    LayoutElement read(pugi::xml_node node, int depth) const {
        LayoutElement element{node.name(), placeAt(node.offset_debug()), {}, {}};
        if (node.type() != pugi::node_element) element.place.fail("text stands outside of any attribute");
        if (depth > kMaxNesting) element.place.fail("elements are nested too deeply");
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // Names point into the document's one buffer, so their distance is that in the file.
            const SourcePlace place = placeAt(node.offset_debug() + (attribute.name() - node.name()));
            if (element.find(attribute.name())) place.fail("\"%s\" is given twice", attribute.name());
            element.attributes.push_back({attribute.name(), attribute.value(), place});
        }
        for (const pugi::xml_node child : node.children()) element.children.push_back(read(child, depth + 1));
        return element;
    }

private:
    const std::string& file_;
    std::vector<ptrdiff_t> lineEnds_;
};

/// Drops what `over` contradicts on one axis, so that a style's place never fights with its user's.
void yieldAxis(LayoutElement& base, const LayoutElement& over, const AxisAttributes& axis) {
    const bool stretched = base.find(axis.low) && base.find(axis.high);
    const bool newEdge = over.find(axis.low) || over.find(axis.high);
    const bool newPoint = over.find(axis.center) || over.find(axis.position);
    if (over.find(axis.low) && over.find(axis.high)) base.erase(axis.length);
    // An element stretched between two edges lets a single new edge replace the old one, but gives
    // up its place for a new point or length. Without a stretch a new edge also clears the old
    // place, so a low edge in the base and a high edge laid over it do not add up to a stretch.
    if (stretched ? newPoint || over.find(axis.length) : newPoint || newEdge) {
        for (const std::string_view name : {axis.low, axis.high, axis.center, axis.position}) base.erase(name);
    }
}

}  // namespace

void LayoutAttribute::read(FunctionRef<void()> work) const {
    try {
        work();
    } catch (const Error& error) {
        place.fail("%s=\"%s\": %s", name, value, error.what());
    }
}

LayoutElement LayoutElement::parse(std::string_view xml, const std::string& file) {
    const Reader reader(xml, file);
    pugi::xml_document document;
    // The encoding is stated so that no conversion shifts the offsets from which lines are worked
    // out.
    const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) reader.placeAt(result.offset).fail("%s", result.description());
    const pugi::xml_node root = document.document_element();
    if (root.next_sibling()) reader.placeAt(root.next_sibling().offset_debug()).fail("a file has only one root");
    return reader.read(root, 0);
}

// The pointer leads into `attributes`, so `set` and `erase` can invalidate it.
const LayoutAttribute* LayoutElement::find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &LayoutAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::string_view LayoutElement::value(std::string_view name) const {
    const LayoutAttribute* attribute = find(name);
    return attribute ? attribute->value : std::string_view();
}

void LayoutElement::set(LayoutAttribute attribute) {
    erase(attribute.name);
    attributes.push_back(std::move(attribute));
}

void LayoutElement::erase(std::string_view name) {
    std::erase_if(attributes, [name](const LayoutAttribute& attribute) { return attribute.name == name; });
}

LayoutElement* LayoutElement::findDescendant(std::string_view name) {
    // Searches level by level, so the match nearest to this element wins; the element itself is
    // not looked at.
    for (std::deque<LayoutElement*> waiting{this}; !waiting.empty(); waiting.pop_front()) {
        for (LayoutElement& child : waiting.front()->children) {
            if (child.value("name") == name) return &child;
            waiting.push_back(&child);
        }
    }
    return nullptr;
}

void LayoutElement::overlay(LayoutElement over) {
    if (!kind.empty() && !over.kind.empty() && kind != over.kind) {
        over.place.fail("\"%s\" is a %s in %s, not a %s", value("name"), kind, place.file, over.kind);
    }
    if (!over.kind.empty()) kind = over.kind;
    // Must come before `set`, while the base still holds only its own places.
    for (const AxisAttributes& axis : kAxisAttributes) yieldAxis(*this, over, axis);
    for (LayoutAttribute& attribute : over.attributes) set(std::move(attribute));
    // Only children present from the start can be matched, so two new ones of the same name both
    // stay. A count is kept instead of an iterator because appending may move the elements.
    const auto inherited = ptrdiff_t(children.size());
    for (LayoutElement& child : over.children) {
        const std::string_view name = child.value("name");
        const auto end = children.begin() + inherited;
        const auto twin =
            std::find_if(children.begin(), end, [&](const auto& own) { return own.value("name") == name; });
        if (name.empty() || twin == end) {
            children.push_back(std::move(child));
        } else {
            twin->overlay(std::move(child));
        }
    }
}
