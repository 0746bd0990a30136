#include "config/ConfigTable.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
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
    const Value& id = row.cells.isList() ? row.cells[0] : row.cells[idField.name];
    if (id.isNil()) fail("the row has no \"%s\"", idField.name);
    row.number = id.isText() ? 0 : id.asInt();
    row.text = id.text();
    return row;
}

std::vector<SourceRow> readRows(const std::string& file, std::string_view text, const FieldInfo& idField) {
    std::vector<SourceRow> rows;
    rows.reserve(std::ranges::count(text, '\n') + 1);
    for (int line = 1; !text.empty(); ++line) {
        const std::string_view json = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), json.size() + 1));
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
    const Id* const first = ids.data();
    const Id* const last = first + ids.size();
    const Id* const found = std::lower_bound(first, last, id);
    return found != last && *found == id ? int(found - first) : -1;
}

}  // namespace

TableBase::TableBase(std::string name, bool readsOtherEntries)
    : ConfigEntry("config/" + name + ".jsonl", readsOtherEntries), name_(std::move(name)) {}

void TableBase::parse(const std::optional<std::string>& text, const TypeInfo& rowsType, void* rows,
                      Index& index) const {
    if (!text) fail("%s: the file is missing", file());
    const TypeInfo& rowType = rowsType.element();
    const FieldInfo& idField = rowType.fields.front();
    const std::vector<SourceRow> source = readRows(file(), *text, idField);

    std::vector<const SourceRow*> sorted;
    for (const SourceRow& row : source) sorted.push_back(&row);
    std::stable_sort(sorted.begin(), sorted.end(), comesBefore);

    const SourceRow* previous = nullptr;
    for (const SourceRow* row : sorted) {
        atLine(file(), row->line, [&] {
            rowsType.append(rows, [&](void*, void* made) { fromValue(row->cells, rowType, made, Reading::Strict); });
            if (previous && !comesBefore(previous, row)) fail("line %d has the same id", previous->line);
        });
        if (idField.type().kind == TypeInfo::Kind::Text) {
            index.texts.push_back(row->text);
        } else {
            index.numbers.push_back(row->number);
        }
        previous = row;
    }
}

int TableBase::positionOf(Code id) const {
    return search(index().numbers, id.value);
}

int TableBase::positionOf(std::string_view id) const {
    return search(index().texts, id);
}

void TableBase::reportMissing(const Value& id) const {
    printLog("", "%s没有id：%s", name_, id);
    noteFinding("unresolved table row", formatText("%s %s", name_, id));
}

void TableBase::failMissing(const Value& id) const {
    fail("%s没有id：%s", name_, id);
}
