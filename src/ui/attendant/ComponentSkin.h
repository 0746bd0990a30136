#pragma once

#include "ui/common/UIer.h"

struct AttendantData;

/// The detail hub's page on which an attendant's skins are previewed, unlocked and worn. It fills its parent.
class ComponentSkin : public UIer {
public:
    explicit ComponentSkin(const AttendantData& attendant);

    /// Turns to another attendant; the selection stays as it is.
    void show(const AttendantData& attendant);
    void refresh() override;
    void destroy(Task closed = {}) override;

private:
    void onEnter() override;
    void initSkinItem(Node& cell, const AttendantData& attendant, int skin);
    void select(int skin);
    void wear(int skin);

    int attendantId_;
    int curSkinId_;
};
