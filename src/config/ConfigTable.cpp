/*
 * Parses a table's text, one JSON row per line, into records sorted by id, and looks up positions
 * in the sorted ids. A fast reading goes straight from text to record and gives up on anything
 * unusual. The slower one then starts over through a tree of values, and either reads the content
 * or reports the file and line at fault. Both fill the rows and the ids in the same order, so a
 * position found among the ids is also the row's position.
 */
#include "config/ConfigTable.h"

#include <algorithm>
#include <charconv>

#include "config/TableReadings.h"
#include "engine/core/Error.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"

namespace {

/// Runs `work`, and puts the place in front of any error.
void atLine(const std::string& file, int line, FunctionRef<void()> work) {
    try {
        work();
    } catch (const std::exception& error) {
        fail("%s:%d: %s", file, line, error.what());
    }
}

struct SourceRow {
    Value cells;
    int line = 0;
    int number = 0;
    std::string text;
};

SourceRow readRow(std::string_view json, int line, const FieldInfo& idField) {
    SourceRow row{parseJson(json), line, 0, {}};
    // A row is either a list, with the id as its first cell, or an object that names its fields.
    const Value& id = row.cells.isList() ? row.cells[0] : row.cells[idField.name];
    if (id.isNil()) fail("the row has no \"%s\"", idField.name);
    // A text id gets the number 0, so that such rows are ordered by their text alone.
    row.number = id.isText() ? 0 : id.asInt();
    row.text = id.text();
    return row;
}

std::vector<SourceRow> readRows(const std::string& file, std::string_view text, const FieldInfo& idField) {
    std::vector<SourceRow> rows;
    rows.reserve(std::ranges::count(text, '\n') + 1);
    for (int line = 1; !text.empty(); ++line) {
        const std::string_view json = text.substr(0, text.find('\n'));
        // The last line may lack its newline, and then size + 1 would reach past the end of the
        // text.
        text.remove_prefix(std::min(text.size(), json.size() + 1));
        // Blank and comment lines are skipped but still counted, so reported line numbers match
        // the file.
        if (json.find_first_not_of(" \t\r") == json.npos || json.starts_with("//")) continue;
        atLine(file, line, [&] { rows.push_back(readRow(json, line, idField)); });
    }
    return rows;
}

bool comesBefore(const SourceRow* a, const SourceRow* b) {
    return a->number != b->number ? a->number < b->number : a->text < b->text;
}

template <class Id, class Key>
int search(const std::vector<Id>& ids, const Key& id) {
    // Needs ascending ids, and gives -1 for an id that is absent. A table fills just one of its
    // two id lists, so a lookup by the other kind of id finds nothing.
    const Id* const first = ids.data();
    const Id* const last = first + ids.size();
    const Id* const found = std::lower_bound(first, last, id);
    return found != last && *found == id ? int(found - first) : -1;
}

/// Reads each row into a tree of values first, and then its record from that, in the order of the ids.
void readThroughTree(const std::string& file, std::string_view text, const TypeInfo& rowsType, void* rows,
                     std::vector<int>& numbers, std::vector<std::string>& texts) {
    const TypeInfo& rowType = rowsType.element();
    const FieldInfo& idField = rowType.fields.front();
    const std::vector<SourceRow> source = readRows(file, text, idField);

    std::vector<const SourceRow*> sorted;
    for (const SourceRow& row : source) sorted.push_back(&row);
    // Stable, so of two rows with one id the later line raises the error and names the earlier
    // one.
    std::stable_sort(sorted.begin(), sorted.end(), comesBefore);

    const SourceRow* previous = nullptr;
    for (const SourceRow* row : sorted) {
        atLine(file, row->line, [&] {
            rowsType.append(rows, [&](void*, void* made) { fromValue(row->cells, rowType, made, Reading::Strict); });
            // The rows are sorted, so a neighbour that does not come before this one has the same
            // id.
            if (previous && !comesBefore(previous, row)) fail("line %d has the same id", previous->line);
        });
        if (idField.type().kind == TypeInfo::Kind::Text) {
            texts.push_back(row->text);
        } else {
            numbers.push_back(row->number);
        }
        previous = row;
    }
}

/// A row of a table that is read straight into its record.
struct PlainRow {
    std::string_view json;
    int number = 0;
    std::string_view text;
};

/// Reads each row straight into its record, in the order of the ids, which are read first; false when any row must be
/// read through its tree, which then tells what is wrong with it.
bool readStraight(std::string_view text, const TypeInfo& rowsType, void* rows, std::vector<int>& numbers,
                  std::vector<std::string>& texts) {
    using Kind = TypeInfo::Kind;
    const TypeInfo& rowType = rowsType.element();
    const FieldInfo& idField = rowType.fields.front();
    const Kind idKind = idField.type().kind;
    // The first field of a record is its id; other kinds of id are left to the tree.
    if (idKind != Kind::Int && idKind != Kind::Text) return false;
    std::vector<PlainRow> plain;
    plain.reserve(size_t(std::ranges::count(text, '\n') + 1));
    while (!text.empty()) {
        const std::string_view json = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), json.size() + 1));
        if (json.find_first_not_of(" \t\r") == json.npos || json.starts_with("//")) continue;
        PlainRow& row = plain.emplace_back(PlainRow{json});
        // The id is taken as it is spelled in the text, without parsing the rest of the row.
        const std::string_view id = spellingOfField(json, idField.name);
        if (idKind == Kind::Int) {
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), row.number);
            // The whole spelling must be an integer that fits. For "12.0" the conversion stops at
            // the point, so the table goes to the tree.
            if (id.empty() || error != std::errc() || end != id.data() + id.size()) return false;
        } else {
            if (id.size() < 2 || !id.starts_with('"') || !id.ends_with('"')) return false;
            row.text = id.substr(1, id.size() - 2);
            // With an escape in it, the spelling would differ from the real id, and sorting by it
            // would be wrong.
            if (row.text.find_first_of("\\\"") != row.text.npos) return false;
        }
    }
    const auto before = [](const PlainRow& a, const PlainRow& b) {
        return a.number != b.number ? a.number < b.number : a.text < b.text;
    };
    if (!std::ranges::is_sorted(plain, before)) std::ranges::stable_sort(plain, before);
    // Two rows of one id: the tree's reading names their lines.
    if (std::ranges::adjacent_find(plain, [&](const PlainRow& a, const PlainRow& b) { return !before(a, b); }) !=
        plain.end()) {
        return false;
    }
    for (const PlainRow& row : plain) {
        bool read = false;
        rowsType.append(rows, [&](void*, void* made) {
            // The record must have the id that was read first: a field that is given twice keeps its last value.
            const void* id = idField.in(made);
            read = readJsonInto(row.json, rowType, made) &&
                   (idKind == Kind::Int ? *static_cast<const int*>(id) == row.number
                                        : *static_cast<const std::string*>(id) == row.text);
        });
        // Records already appended stay behind in `rows`, so the caller must clear them before
        // reading again.
        if (!read) return false;
    }
    if (idKind == Kind::Text) {
        texts.reserve(plain.size());
        // The views point into the file's text, which does not outlast the parse, so the ids are
        // copied.
        for (const PlainRow& row : plain) texts.emplace_back(row.text);
    } else {
        numbers.reserve(plain.size());
        for (const PlainRow& row : plain) numbers.push_back(row.number);
    }
    return true;
}

}  // namespace

// The base is initialised first, so it has read the name before the member takes it by move.
TableBase::TableBase(std::string name, bool readsOtherEntries)
    : ConfigEntry("config/" + name + ".jsonl", readsOtherEntries), name_(std::move(name)) {}

void TableBase::parse(const std::optional<std::string>& text, const TypeInfo& rowsType, void* rows,
                      Index& index) const {
    if (!text) fail("%s: the file is missing", file());
    const bool straight = readStraight(*text, rowsType, rows, index.numbers, index.texts);
    // With `compared` set, a successful fast reading is not the end: the tree reading runs too,
    // and both results must be equal.
    if (straight && !tableReadings::compared) return;
    std::optional<Value> straightRows;
    // Saved as values now, because the rows are cleared for the second reading.
    if (straight) straightRows = toValue(rowsType, rows);
    if (!straight && tableReadings::compared) tableReadings::leftToTree.push_back(file());
    // Damaged or unusual content: reading each row through its tree tells what is wrong, or reads what the straight
    // reading left to it.
    rowsType.clear(rows);
    index.numbers.clear();
    index.texts.clear();
    readThroughTree(file(), *text, rowsType, rows, index.numbers, index.texts);
    if (straightRows && *straightRows != toValue(rowsType, rows)) fail("%s: the two readings differ", file());
}

int TableBase::positionOf(Code id) const {
    return search(index().numbers, id.value);
}

int TableBase::positionOf(std::string_view id) const {
    return search(index().texts, id);
}

void TableBase::reportMissing(const Value& id) const {
    // Logs and records the missing id and then returns, whereas `failMissing` raises an error.
    printLog("", "%s没有id：%s", name_, id);
    noteFinding("unresolved table row", formatText("%s %s", name_, id));
}

void TableBase::failMissing(const Value& id) const {
    fail("%s没有id：%s", name_, id);
}
