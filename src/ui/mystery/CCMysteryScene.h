#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "ui/common/UIer.h"

class MysteryInstance;
class mysteryEntity;

/// The map of a running dungeon: its areas, node markers, links and entities.
class CCMysteryScene : public UIer {
public:
    explicit CCMysteryScene(MysteryInstance& instance);

    /// The HUD shows the dungeon's overlay while the map is on the screen.
    void onEnter() override;
    /// Whether it is on the screen.
    bool isShown() const { return getParent() != nullptr; }
    void onResumeScene();
    void focusOnMap(Vec2 point);
    void addEntityToScene(mysteryEntity& entity);
    /// The camera follows the entity; none stops following.
    void focusOnWidget(Node* entity);
    /// The templates that entities copy: the speech bubble, the progress bar, a player's steps badge and a
    /// monster's stars.
    Node* getSayComponent() const;
    Node* getPregressComponent() const;
    Node* getLeftStepCompent() const;
    Node* getMonsterStarCompent() const;
    MysteryInstance& getInstance() const { return instance_; }

    // ---- What the dungeon scripts ask of the map (positions in dungeon coordinates, durations in seconds)
    /// `layer` 1 below the links and markers, otherwise above them; registered under `logicId`.
    void addWorldEffect(int64_t logicId, const std::string& spineName, Vec2 point, const std::vector<std::string>& acts,
                        bool loop, int layer);
    /// A one-shot effect on the HUD's top layer at that map point; not registered.
    void addTopUIEffect(const std::string& spineName, Vec2 point, const std::vector<std::string>& acts);
    void addMapSpirit(int64_t logicId, int spiritId, Vec2 point, Size size, double rotation);
    /// Whether a map element is registered under the id.
    bool hasMapEnvElement(int64_t logicId) const;
    void removeMapEnvElement(int64_t logicId);
    void playerEffectAction(int64_t logicId, const std::vector<std::string>& acts, bool loop);
    void moveToMapPt(Vec2 point, double seconds);
    void ShakeScreen(int swings, double seconds);
    void addZhiyin(int64_t logicId, Vec2 point, int64_t dismissId);
    void setLineEffectVisible(bool visible);

private:
    MysteryInstance& instance_;
};
