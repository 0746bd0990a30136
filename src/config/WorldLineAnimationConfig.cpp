/*
 * Names march-soldier models, spells the paths of their atlases and maps each model to the row
 * whose atlas holds it.
 */
#include "config/WorldLineAnimationConfig.h"

#include "engine/core/Format.h"

std::string soldierModelName(const SoldierModel& model) {
    if (const auto* id = std::get_if<int64_t>(&model)) return std::to_string(*id);
    return std::get<std::string>(model);
}

std::string WorldLineAnimationRow::atlasImagePath() const {
    return formatText("atlas/slg/worldline/%s/%s.png", folder, folder);
}

std::string WorldLineAnimationRow::atlasDescriptionPath() const {
    return formatText("atlas/slg/worldline/%s/%s.plist", folder, folder);
}

std::map<SoldierModel, const WorldLineAnimationRow*> buildWorldLineAnimationMap() {
    std::map<SoldierModel, const WorldLineAnimationRow*> models;
    for (const WorldLineAnimationRow& row : WorldLineAnimationConfig) {
        // A model listed by two rows goes to the later one, and an entry that is neither text nor
        // number is passed over.
        for (const Value& model : row.att_list) {
            if (model.isText()) {
                models[model.text()] = &row;
            } else if (model.isNumber()) {
                models[model.asInt64()] = &row;
            }
        }
    }
    return models;
}
