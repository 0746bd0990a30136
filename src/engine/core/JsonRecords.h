#pragma once

#include <string_view>

struct TypeInfo;

/// Reads JSON text straight into `object` of `type`, without a tree of values in between: what `fromValue` makes of
/// the text's tree when it reads strictly. False when the text is malformed, or holds anything that is not read so
/// simply (a field that the type lacks, a real where a whole number is wanted, a key with escapes); reading the tree
/// then tells what is wrong, and what `object` holds is not to be used.
bool readJsonInto(std::string_view text, const TypeInfo& type, void* object);

/// How JSON text spells the value of its outermost record's field `name`: the first entry of that name in a map, or
/// the first item of a list. Empty when the text gives none; what it gives may still be malformed.
std::string_view spellingOfField(std::string_view text, std::string_view name);
