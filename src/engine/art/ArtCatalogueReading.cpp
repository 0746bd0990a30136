/*
 * Fills a catalogue from the texts it is given: ".art" files are cut into entries at their
 * unindented lines, and ".svg" files yield their symbols as shapes. addEntry sends tables, colours
 * and patterns to be read at once, but files an entry of one name as mere views of its lines.
 * parsed() turns those views into a recipe on first demand, under a lock, so the texts must stay
 * in place as long as the catalogue lives. Patterns are sorted last, once the files have been
 * read.
 */
#include <pugixml.hpp>
#include <sstream>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/ArtSyntax.h"
#include "engine/platform/Files.h"

namespace {

/// How much of a pattern is settled: its fixed text, then how narrow its holes are.
std::pair<int, int> specificity(std::string_view pattern) {
    // Pairs compare by the length of the fixed text first. "coin_{n}" gives {5, 0} and
    // "coin_{n:metal}" gives {5, 2}, so the second sorts ahead; a hole with "~" ranks below a
    // plain one.
    int narrowness = 0;
    const std::string fixed = art::fillHoles(pattern, [&](std::string_view hole) {
        narrowness += hole.find(':') != hole.npos ? 2 : hole.find('~') != hole.npos ? -1 : 0;
        return std::string();
    });
    return {int(fixed.size()), narrowness};
}

// Taking the holes out changes a name only if it has some, even an empty "{}". An unclosed brace
// throws from fillHoles instead.
bool isPattern(std::string_view name) {
    return art::fillHoles(name, [](std::string_view) { return std::string(); }) != name;
}

/// "file:line", as the messages name places; read for every entry, so without the formatter.
std::string placeOf(std::string_view file, int line) {
    return std::string(file).append(":").append(std::to_string(line));
}

// Splits line by line, so a quote must close on the line it opens on, and a "#" comment hides only
// the rest of its own line.
std::vector<std::string> wordsOf(std::span<const std::string_view> lines) {
    std::vector<std::string> words;
    for (const std::string_view line : lines) std::ranges::move(art::splitWords(line), std::back_inserter(words));
    return words;
}

/// An entry's words, of which there are some, as a recipe; a first word "@kind" is left out.
Recipe recipeOf(std::span<const std::string> words, const std::string& origin) {
    Recipe recipe = art::parseRecipe(words.subspan(words[0].starts_with('@') ? 1 : 0));
    recipe.origin = origin;
    return recipe;
}

ArtShape readShape(const pugi::xml_node& symbol, const std::string& origin) {
    ArtShape shape{.origin = origin, .elastic = symbol.attribute("elastic").as_bool()};
    // Only blanks part the four numbers; "0,0,32,32" is a single word and is refused.
    const std::vector<std::string> box = art::splitWords(symbol.attribute("viewBox").value());
    if (box.size() != 4) fail("a symbol needs a viewBox");
    shape.corner = {art::toNumber(box[0]), art::toNumber(box[1])};
    shape.size = {art::toNumber(box[2]), art::toNumber(box[3])};
    if (shape.size.width <= 0 || shape.size.height <= 0) fail("the viewBox is empty");
    // Each attribute becomes a default parameter, id and viewBox included.
    for (const pugi::xml_attribute& attribute : symbol.attributes())
        shape.defaults.set(attribute.name(), attribute.value());

    std::ostringstream markup;
    for (const pugi::xml_node& child : symbol.children())
        child.print(markup, "", pugi::format_raw | pugi::format_no_escapes);
    shape.markup = markup.str();
    return shape;
}

}  // namespace

ArtCatalogue::ArtCatalogue(const std::vector<File>& files) {
    // The entries not yet parsed point into these, so they are never moved once read.
    texts_.reserve(files.size());
    // The reserved room covers the largest possible count, so emplace_back never reallocates. A
    // move would break views into short strings, whose characters may lie inside the string object
    // itself. The views point at the catalogue's own copies, so the caller's files may go once
    // this returns.
    for (const File& file : files) {
        if (file.name.ends_with(".art")) readRecipes(file.name, texts_.emplace_back(file.text));
        if (file.name.ends_with(".svg")) readShapes(file);
    }
    // Patterns of equal specificity keep the order in which they were read, as the sort is stable.
    for (auto& [name, kind] : kinds_) {
        std::ranges::stable_sort(kind.patterns, std::greater(), [](const Recipe& r) { return specificity(r.name); });
    }
}

const ArtCatalogue& ArtCatalogue::standard() {
    static const ArtCatalogue catalogue = [] {
        std::vector<File> sources;
        for (const std::string& path : files().listFiles("art"))
            sources.push_back({path, files().read(path).value_or("")});
        // The catalogue holds a mutex and cannot be moved; returning the temporary directly builds
        // it in place.
        return ArtCatalogue(sources);
    }();
    return catalogue;
}

void ArtCatalogue::readRecipes(std::string_view name, std::string_view text) {
    std::vector<std::string_view> entry;
    std::string origin;
    // Hands over the gathered lines and leaves the list empty for the next entry. It must run
    // before `origin` is set anew, or the finished entry would carry the place of the one after
    // it.
    const auto finishEntry = [&] {
        if (!entry.empty()) art::at(origin, [&] { addEntry(std::exchange(entry, {}), origin); });
    };
    int number = 0;
    // A last line without a newline ends at size(), which puts `start` one past it and stops the
    // loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Skipped lines still count towards the line number but do not end an entry, so its
        // indented lines may go on after a blank one.
        if (line.starts_with('#') || line.find_first_not_of(" \t\r") == line.npos) continue;
        if (entry.empty() || (line[0] != ' ' && line[0] != '\t')) {
            finishEntry();
            origin = placeOf(name, number);
        }
        entry.push_back(line);
    }
    finishEntry();
}

void ArtCatalogue::addEntry(std::vector<std::string_view> lines, const std::string& origin) {
    // The first line names the entry; the rest of a recipe of one name waits until it is asked for.
    const std::vector<std::string> head = art::splitWords(lines[0]);
    const bool namesKind = !head.empty() && head[0].starts_with('@');
    const size_t nameAt = namesKind ? 1 : 0;
    if (namesKind && head[0] == "@table") return addTable(lines);
    // A name on the first line is enough to file the entry unparsed. Colours, patterns and entries
    // such as "@skin" with the name on the next line fall through and are read whole.
    if (head.size() > nameAt && head[0] != "@color" && !isPattern(head[nameAt])) {
        const std::string kindName = namesKind ? head[0].substr(1) : std::string(kPicture);
        Kind& kind = kinds_[kindName];
        const auto [earlier, added] = kind.exact.try_emplace(head[nameAt], Entry{std::move(lines), origin});
        if (!added) fail("\"%s\" is already defined at %s", head[nameAt], earlier->second.origin);
        kind.order.push_back(head[nameAt]);
        return;
    }
    const std::vector<std::string> words = wordsOf(lines);
    if (words.empty()) return;
    if (words[0] == "@color") {
        if (words.size() != 3) fail("expected \"@color NAME COLOUR\"");
        // The value is resolved now, so a colour that it builds on must have been read earlier.
        if (!colors_.emplace(words[1], color(words[2])).second) fail("the colour \"%s\" is defined twice", words[1]);
        return;
    }
    addRecipe(namesKind ? words[0].substr(1) : std::string(kPicture), recipeOf(words, origin));
}

// The first caller parses while others wait. The recipe is set once and map nodes do not move, so
// the reference stays good after the lock is released. If parsing throws, the recipe stays unset
// and the next call tries again.
const Recipe& ArtCatalogue::parsed(const Entry& entry) const {
    const std::lock_guard lock(parsing_);
    if (!entry.recipe) {
        entry.recipe = art::at(entry.origin, [&] { return recipeOf(wordsOf(entry.lines), entry.origin); });
    }
    return *entry.recipe;
}

void ArtCatalogue::addTable(const std::vector<std::string_view>& lines) {
    const std::vector<std::string> head = art::splitWords(lines[0]);
    if (head.size() < 2) fail("the table has no name");
    // A second "@table" of the same name adds rows to the first, under its own column headings.
    Table& table = tables_[head[1]];
    for (const std::string_view line : std::span(lines).subspan(1)) {
        const std::vector<std::string> cells = art::splitWords(line);
        if (cells.empty()) continue;
        if (cells.size() != head.size() - 1) fail("row \"%s\" does not fit the table's columns", cells[0]);
        ArtParams row;
        // The heading has "@table" and the table's name before its columns, a row only its key.
        // With "@table metal c edge" and the row "gold #fc0 2", cell 1 goes to head[2], giving
        // c=#fc0, and cell 2 to head[3], giving edge=2.
        for (size_t column = 1; column < cells.size(); ++column) row.set(head[column + 1], cells[column]);
        if (!table.rows.emplace(cells[0], std::move(row)).second) fail("row \"%s\" is given twice", cells[0]);
        table.keys.push_back(cells[0]);
    }
}

void ArtCatalogue::addRecipe(const std::string& kindName, Recipe recipe) {
    Kind& kind = kinds_[kindName];
    const std::string name = recipe.name;
    kind.order.push_back(name);
    if (isPattern(name)) return kind.patterns.push_back(std::move(recipe));
    // One whose name stands on a later line than its kind, read at once.
    const std::string origin = recipe.origin;
    // The recipe is already set here, so parsed() never turns to the entry's lines, which are
    // empty.
    if (const auto [earlier, added] =
            kind.exact.try_emplace(name, Entry{.origin = origin, .recipe = std::move(recipe)});
        !added) {
        fail("\"%s\" is already defined at %s", name, earlier->second.origin);
    }
}

void ArtCatalogue::readShapes(const File& file) {
    // The symbols come in the order of the text, so the lines are counted on from the last one.
    ptrdiff_t counted = 0;
    int line = 1;
    const auto originAt = [&](ptrdiff_t offset) {
        offset = std::clamp<ptrdiff_t>(offset, 0, ptrdiff_t(file.text.size()));
        if (offset < counted) counted = 0, line = 1;
        line += int(std::count(file.text.begin() + counted, file.text.begin() + offset, '\n'));
        counted = offset;
        return placeOf(file.name, line);
    };
    pugi::xml_document document;
    if (const auto result = document.load_buffer(file.text.data(), file.text.size()); !result) {
        fail("%s: %s", originAt(result.offset), result.description());
    }
    for (const pugi::xml_node& symbol : document.document_element().children("symbol")) {
        const std::string origin = originAt(symbol.offset_debug());
        art::at(origin, [&] {
            // Names are shared by all the shape files, so an id that occurs in two of them fails
            // as well.
            const auto [earlier, added] = shapes_.emplace(symbol.attribute("id").value(), readShape(symbol, origin));
            if (!added) fail("\"%s\" is already defined at %s", earlier->first, earlier->second.origin);
        });
    }
}
