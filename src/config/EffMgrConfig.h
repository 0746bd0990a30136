#pragma once

#include "config/ConfigTable.h"
#include "types/ActorType.h"

/// A named effect or figure.
struct EffMgrRow {
    std::string key;
    /// A skeleton's path, ending in "/skeleton", or a particle file.
    std::string file_name;
    /// Plays when the effect is created.
    std::string anim_name = "animation";
    int is_loop = 1;
    double scale = 1;
    ActorType type = ActorType::spine;
    /// Folders below `file_name` with alternative skeletons.
    std::vector<std::string> sub_file_list;
    /// What a layout's effect plays in sequence, the last one looping.
    std::vector<std::string> ani_list;
    FIELDS(key, file_name, anim_name, is_loop, scale, type, sub_file_list, ani_list)
};

/// The named effects. A row is found by its key and by its file.
class EffectTable : public ConfigTable<EffMgrRow, std::string> {
public:
    using ConfigTable::ConfigTable;

    const EffMgrRow* find(std::string_view keyOrFile) const;
    bool contains(std::string_view keyOrFile) const { return find(keyOrFile) != nullptr; }
    /// Logs a missing row and gives a blank one.
    const EffMgrRow& get(std::string_view keyOrFile) const;
    /// Empty without a row. Figures and titles have numbers as keys.
    const std::string& file_name(std::string_view key) const { return get(key).file_name; }
    const std::string& file_name(int key) const { return file_name(std::to_string(key)); }
};

extern const EffectTable EffMgrConfig;
