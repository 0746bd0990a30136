#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "types/MysteryType.h"

class MysteryInstance;

/// A figure or object on a dungeon map, under the logic id of the instruction that placed it (a player's figure: the
/// player's id).
class mysteryEntity : public Node {
public:
    mysteryEntity(MS_ENTITY_TYPE type, int64_t logicId) : type_(type), logicId_(logicId) {}

    int64_t getLogicId() const { return logicId_; }
    MS_ENTITY_TYPE getType() const { return type_; }
    /// Places it at (x, y), blocking `blockNode` (0: none).
    virtual void onAddToDup(MysteryInstance& instance, int x, int y, int blockNode);
    virtual void onRemoveFromDup();
    void setBlockPosId(int node);

private:
    MS_ENTITY_TYPE type_;
    int64_t logicId_;
};
