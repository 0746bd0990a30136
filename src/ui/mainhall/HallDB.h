#pragma once

#include <map>
#include <optional>
#include <vector>

#include "protocol/home.h"

/// What the server says of the scenes of the home city's kind: the players of each scene and where the own role
/// stands. No view draws them yet.
class HallDB {
public:
    HallDB() { playersByScene_[1] = {}; }

    void setScenePlayers(const s2c_scene_players& record) { playersByScene_[record.scene / 10] = record.info; }
    const std::vector<ScenePlayer>* getScenePlayers(int index) const {
        const auto found = playersByScene_.find(index);
        return found == playersByScene_.end() ? nullptr : &found->second;
    }
    void setOwnPos(const s2c_scene_pos& record) { ownPos_ = record; }
    const std::optional<s2c_scene_pos>& getOwnPos() const { return ownPos_; }

private:
    std::map<int, std::vector<ScenePlayer>> playersByScene_;
    std::optional<s2c_scene_pos> ownPos_;
};
