/*
 * Turns markup into a flat list of styled runs, in one pass from left to right. `Parser` keeps a
 * stack of open tags, each with the full style that holds inside it, so opening copies the top
 * entry and closing drops entries. At each position it tries a tag, then an entity, then plain
 * text up to the next possible start of either. A tag that cannot be read or applied falls through
 * and is written out as text.
 */
#include "engine/text/Markup.h"

#include <algorithm>
#include <map>

#include "engine/core/Value.h"

namespace {

constexpr double kMaxFontSize = 200;
constexpr double kMaxPictureSide = 2048;
// Bounds the search in bytes: a tag that does not end within it is text.
constexpr size_t kMaxTagLength = 512;
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\u00A0"}};

// The views point into the markup, which must outlive the tag. `length` runs from the opening
// bracket to just past the closing one.
struct Tag {
    std::string_view name;
    bool closing = false;
    bool empty = false;
    std::map<std::string_view, std::string_view> attributes;
    size_t length = 0;

    std::string_view text(std::string_view attribute, std::string_view fallback = "") const {
        const auto found = attributes.find(attribute);
        return found == attributes.end() ? fallback : found->second;
    }
    Color color(Color fallback) const { return Color::parse(text("color")).value_or(fallback); }
    double number(std::string_view attribute, double fallback, double limit) const {
        const double value = Value(text(attribute)).asReal(fallback);
        // Zero and negative numbers give the fallback, larger ones are capped: a font size of 500
        // becomes 200, and 0 keeps the size in force.
        return value > 0 ? std::min(value, limit) : fallback;
    }
};

// An `end` of npos takes all that is left, so callers can pass the result of a failed search.
std::string_view takeUntil(std::string_view& rest, size_t end) {
    const std::string_view taken = rest.substr(0, end);
    rest.remove_prefix(taken.size());
    return taken;
}

bool skip(std::string_view& rest, std::string_view prefix) {
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
}

// Only lower-case letters count, so a tag written in capitals gets no name and ends up as text.
std::string_view takeName(std::string_view& rest) {
    return takeUntil(rest, rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
}

void skipBlanks(std::string_view& rest) {
    takeUntil(rest, rest.find_first_not_of(" \t\n"));
}

std::optional<std::string_view> takeValue(std::string_view& rest) {
    for (const std::string_view quote : {"'", "\""}) {
        if (!skip(rest, quote)) continue;
        const std::string_view value = takeUntil(rest, rest.find(quote));
        return skip(rest, quote) ? std::optional(value) : std::nullopt;
    }
    // An unquoted value may contain slashes: from src=a/b.png/> it takes a/b.png, as only a slash
    // before the bracket ends it.
    return takeUntil(rest, std::min(rest.find_first_of(" >"), rest.find("/>")));
}

std::optional<Tag> readTag(std::string_view text) {
    // Both views are cut alike, so that their difference in size gives the tag's length at the
    // end.
    std::string_view rest = text = text.substr(0, kMaxTagLength);
    if (!skip(rest, "<")) return std::nullopt;
    Tag tag;
    tag.closing = skip(rest, "/");
    tag.name = takeName(rest);
    // Each round reads one attribute. When the input runs out, the attribute's name is empty and
    // the tag is rejected.
    for (skipBlanks(rest); !(tag.empty = skip(rest, "/>")) && !skip(rest, ">"); skipBlanks(rest)) {
        const std::string_view attribute = takeName(rest);
        skipBlanks(rest);
        if (attribute.empty() || !skip(rest, "=")) return std::nullopt;
        skipBlanks(rest);
        const auto value = takeValue(rest);
        if (!value) return std::nullopt;
        tag.attributes[attribute] = *value;
    }
    tag.length = text.size() - rest.size();
    return tag;
}

/// False for a tag that sets no style.
bool restyle(MarkupRun& run, const Tag& tag) {
    TextStyle& style = run.style;
    if (tag.name == "font") {
        style.size = tag.number("size", style.size, kMaxFontSize);
        style.color = tag.color(style.color);
        style.font = std::string(tag.text("face", style.font));
    } else if (tag.name == "outline") {
        // Without a size the outline is 1 wide; it does not take over the width of an enclosing
        // outline.
        style.outlineSize = tag.number("size", 1, kMaxFontSize);
        style.outlineColor = tag.color(style.outlineColor);
    } else if (tag.name == "shadow") {
        style.shadowOffset = {2, -2};
        style.shadowColor = tag.color(style.shadowColor);
    } else if (tag.name == "glow") {
        style.glowColor = tag.color({});
    } else if (tag.name == "b") {
        style.bold = true;
    } else if (tag.name == "u") {
        style.underline = true;
    } else if (tag.name == "a") {
        style.underline = true;
        run.href = tag.text("href");
    } else {
        return false;
    }
    return true;
}

class Parser {
public:
    // The nameless bottom entry carries the base style. `close` stops above it, so the stack is
    // never empty.
    explicit Parser(const TextStyle& style) : open_{{"", {.style = style}}} {}

    std::vector<MarkupRun> parse(std::string_view rest) {
        while (!rest.empty()) {
            if (const auto tag = readTag(rest); tag && apply(*tag)) {
                rest.remove_prefix(tag->length);
                continue;
            }
            // The test itself consumes the entity that matches, so `rest` has already moved on
            // when the result is used.
            const auto entity = std::ranges::find_if(kEntities, [&](auto& e) { return skip(rest, e.first); });
            // Searching from the second byte takes a stray "<" or "&" along as text, so every
            // round advances.
            write(entity != std::end(kEntities) ? entity->second : takeUntil(rest, rest.find_first_of("<&", 1)));
        }
        return std::move(runs_);
    }

private:
    struct OpenTag {
        std::string_view name;
        MarkupRun run;
    };

    void write(std::string_view text) {
        const MarkupRun& current = open_.back().run;
        // A picture's run is never extended, so text after it starts a new one even in the same
        // style.
        const bool continues = !runs_.empty() && runs_.back().picture.empty() && runs_.back().style == current.style &&
                               runs_.back().href == current.href;
        if (!continues) runs_.push_back(current);
        runs_.back().text += text;
    }

    bool apply(const Tag& tag) {
        if (tag.closing) return close(tag.name);
        MarkupRun run = open_.back().run;
        if (tag.name == "br") {
            write("\n");
        } else if (tag.name == "img" && !tag.text("src").empty()) {
            run.picture = tag.text("src");
            run.pictureSize = {tag.number("width", 0, kMaxPictureSide), tag.number("height", 0, kMaxPictureSide)};
            // The picture goes straight to the result and is not opened, so it needs no closing
            // tag.
            runs_.push_back(run);
        } else if (!restyle(run, tag)) {
            return false;
        } else if (!tag.empty) {
            // A self-closing style tag is accepted but opens nothing.
            open_.push_back({tag.name, run});
        }
        return true;
    }

    /// Also closes what was opened inside it and left open.
    bool close(std::string_view name) {
        for (size_t depth = open_.size() - 1; depth > 0; --depth) {
            if (open_[depth].name != name) continue;
            // With b and then u open, closing b drops both, and the text that follows is plain
            // again.
            open_.resize(depth);
            return true;
        }
        // Stray closing tags of these two are swallowed, since neither is ever put on the stack.
        return name == "img" || name == "br";
    }

    std::vector<OpenTag> open_;
    std::vector<MarkupRun> runs_;
};

}  // namespace

std::vector<MarkupRun> parseMarkup(std::string_view markup, const TextStyle& style) {
    return Parser(style).parse(markup);
}
