#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/dupEdite/DupEditeData.h"
#include "util/component/ScrollViewListControlorV.h"

class ListView;
class TextField;
class UIer;

/// The logic ids of the open area, as the area page hands them out; absent once its block is used up.
using DupLogicIdSource = std::function<std::optional<int>()>;

/// The parameter inputs that the condition and instruction lists share.
namespace dup_inputs {

/// Each of `count` inputs in a row of `room`: room / count - 20, at least 200.
double inputWidth(double room, int count);
/// What an input of kind "i" or "s" holds for its text: a number (nil for an empty text), or the text itself.
/// Absent when an "i" input holds text that is no number.
std::optional<Value> valueOfInput(const std::string& text, const std::string& kind);
/// The text an input shows for a stored value: "" for none and for an empty text.
std::string textOfValue(const Value& value);

struct Input {
    std::string kind;
    std::string hint;
    /// The stored value, nil when there is none.
    std::function<Value()> read;
    std::function<void(const Value&)> store;
    /// After every store.
    std::function<void()> changed;
};

/// Grows or shrinks `list` to one copy of `model` per input, sizes them to `width`, shows their values and binds
/// each text field once: on every keystroke an "i" input takes numbers only, with the toast
/// "参数只能是数字！！！！！", and the field widens to its text.
void layoutInputs(ListView& list, Node& model, const std::vector<Input>& inputs, double width);

/// The rows of a list of conditions or instructions: their logic ids in order and 0 for the add row; none without a
/// list.
template <class Entry>
std::vector<int> rowsOf(const std::vector<Entry>* entries) {
    std::vector<int> rows;
    if (!entries) return rows;
    for (const Entry& entry : *entries) rows.push_back(entry.logicId);
    rows.push_back(0);
    return rows;
}

/// The entry of that logic id; null without one.
template <class Entry>
Entry* entryOf(std::vector<Entry>* entries, int logicId) {
    if (!entries) return nullptr;
    const auto found = std::ranges::find(*entries, logicId, &Entry::logicId);
    return found == entries->end() ? nullptr : &*found;
}

/// A kind picker on the backdrop "panMain/panSelectBox" that both lists share: a click on the backdrop hides it, a
/// click on a row hides it and hands the row's kind on. Its rows are made once, one unit higher than "intemTypeBtn".
class KindPicker : public Owner {
public:
    KindPicker(UIer& view, std::string_view pickerPath);
    /// Opens under `button`: every child of the backdrop goes out of sight, the picker to the button's x.
    void open(Node& button, std::vector<int> kinds, std::function<std::string(int)> title,
              std::function<void(int)> picked);

private:
    void fillRow(Node& row, const int& kind, int index);

    UIer& view_;
    std::string path_;
    bool made_ = false;
    ScrollViewListControlorV<int> list_;
    std::function<std::string(int)> title_;
    std::function<void(int)> picked_;
};

}  // namespace dup_inputs

/// The condition list of the shown logic process, on the area page's layout: conditions added and deleted, their
/// kind picked from `mysteryConditionConfig` and their parameters typed. It edits the process's `cdns` in place.
class CCDupConditionEdite : public Owner {
public:
    CCDupConditionEdite(UIer& view, DupLogicIdSource ids);

    /// Shows and edits the process's conditions.
    void setProcessConditionData(Node& elementLayer, LogicProcessData& process);
    /// Shows no list.
    void clearView();

    /// The shown list, for the page and for tests.
    std::vector<ConditionData>* getShownList() const { return cdns_; }
    void addCondition();
    void deleteCondition(int logicId);
    void changeKind(int logicId, int type);
    /// The kinds, in the picker's order.
    std::vector<int> pickerKinds() const;

private:
    void refresh();
    /// A row of a condition, or the add row for 0.
    void fillRow(Node& row, const int& logicId, int index);
    ConditionData* find(int logicId);
    void openKindPicker(Node& button, int logicId);

    UIer& view_;
    DupLogicIdSource ids_;
    std::vector<ConditionData>* cdns_ = nullptr;
    ScrollViewListControlorV<int> list_;
    dup_inputs::KindPicker picker_;
};
