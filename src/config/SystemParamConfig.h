#pragma once

#include "config/ConfigTable.h"

/// A global game parameter: a text, a number, a list of numbers or a list of lists.
struct SystemParamRow {
    int key = 0;
    Value value;
    FIELDS(key, value)
};

inline const ConfigTable<SystemParamRow> SystemParamConfig{"SystemParamConfig"};

/// A parameter in the form that its reader expects: `systemParam<int>(kMailLimit)`,
/// `systemParam<AttrList>(kRenameCost)`. One without a row is logged and reads as 0 or empty.
template <class T>
T systemParam(int key) {
    return fromValue<T>(SystemParamConfig.get(key).value, Reading::Lenient);
}
