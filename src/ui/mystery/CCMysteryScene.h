#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "ui/common/UIer.h"

class MysteryInstance;
class mysteryEntity;

/// The map of a running dungeon: its areas, node markers, links and entities.
class CCMysteryScene : public UIer {
public:
    explicit CCMysteryScene(MysteryInstance& instance);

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

private:
    MysteryInstance& instance_;
};
