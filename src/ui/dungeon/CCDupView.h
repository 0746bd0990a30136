#pragma once

#include <optional>

#include "ui/common/BaseMap.h"

class DungeonCom;
class CCDupMap;
class Spine;

/// The main dungeon's screen: one chapter at a time, its map with the sections along a road, and below it the shown
/// section with the challenge button, the mana it costs, the recommended power, the sweep and the strategy. When a
/// chapter has been passed the challenge button opens the next one.
class CCDupView : public BaseMap {
public:
    CCDupView(DungeonCom* ctrler, std::optional<int> section);

    void notify(Topic topic, const EventData& data) override;
    void refresh() override;
    void updateView();
    /// Only "challenge" names one.
    Node* getWidget(std::string_view name) const;

    int getShownSection() const { return m_nShowDupId; }
    std::optional<bool> getAutoSelect() const { return m_auto_select; }
    std::optional<bool> getNeedToOpenChap() const { return m_NeedToOpenChap; }
    CCDupMap* getMap() const { return m_CurMapObj.get(); }

protected:
    void onEnter() override;
    void onSecondEvent(double dt) override;

private:
    // ---- Building
    void buildWidgets();
    void updateNormalDupMap(std::optional<int> chapter = {});
    void updateDetail(bool keepScroll = false);
    void setBottomEnabled(bool on);
    void checkBtnLR();
    void checkClose();
    void updateCurShowId(int chapter);
    void setNeedToOpenChap(bool waiting);

    // ---- Taps
    void handlebtnChallenge();
    void onClickBtnChallenge();
    void onWipeOut();
    void onArrow(bool right);
    void moveToChapter(int chapter);
    void playerChangeChapAction(int chapter);
    void playChapterCloud();

    // ---- Notices
    void afterPass(int section);
    void checkNextChap();

    // ---- The entry row, idle box and scenery, which stand over the map
    void initEntryRow();
    void refreshEntryRow();
    void createFigures();
    void handleMove();
    void flyStarToAward(Node& star);

    int chapterOf(int section) const;
    int currentSection() const;

    DungeonCom& _ctrler;
    int m_nShowDupId = 0;
    Weak<CCDupMap> m_CurMapObj;
    std::optional<bool> m_auto_select = false;
    std::optional<bool> m_moreSelected;
    std::optional<bool> m_NeedToOpenChap;
    bool p_playing_new_chapter = false;
    int __count = 0;
    bool m_bInitNomarl = false;
    Weak<Spine> ChapCloudSpine;
};
