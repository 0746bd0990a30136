#pragma once

#include "ui/common/BaseMap.h"

class CCMysteryCapterNode;

/// The chapter map of the exploration dungeons: every shown dungeon on a scrolling picture, with its lock, moons and
/// passed mark, the cursor on the first one not passed, and the moon box entry.
class CCMysteryCapterView : public BaseMap {
public:
    explicit CCMysteryCapterView(BaseCom* ctrler, int capterId = 1);

    void notify(Topic topic, const EventData& data) override;
    void onClose() override { destroy(); }
    CCMysteryCapterNode* getMapObj() const { return m_CurMapObj.get(); }

private:
    void init();
    void bindWidget();
    void updateCapter();
    void updateBoxProgress();
    void updateBoxRed();
    void updateMapFocus();
    void onBackClick() { destroy(); }

    int capterId_ = 1;
    Weak<CCMysteryCapterNode> m_CurMapObj;
};
