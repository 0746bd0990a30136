#pragma once

#include <optional>
#include <vector>

#include "ui/common/BaseMap.h"

class DungeonCom;
class CCDupMap;
class Spine;
class Actor;
struct DungeonChapRow;

/// The main dungeon's screen: one chapter at a time, its map with the sections along a road, and below it the shown
/// section with the challenge button, the mana it costs, the recommended power, the sweep and the strategy. When a
/// chapter has been passed the challenge button opens the next one.
class CCDupView : public BaseMap {
public:
    /// How a collected thing flies to its button.
    struct CollectParams {
        int count = 5;
        double flyTime = 1;
        double extraY = 0;
        double firstTime = 0.1;
        double stayTime = 0.04;
        double delayStep = 0.08;
        double randomX = 25;
        /// The layout's root when unset.
        Node* parent = nullptr;
    };
    /// The idle pile's level after that many seconds: one more every 12 minutes, full after an hour.
    static int idlePileLevel(int64_t elapsed);

    CCDupView(DungeonCom* ctrler, std::optional<int> section);

    void notify(Topic topic, const EventData& data) override;
    void refresh() override;
    void updateView();
    /// Only "challenge" names one.
    Node* getWidget(std::string_view name) const;
    /// "section/ID" is the stage of that section on the chapter's map, "challenge/ID" the challenge button while
    /// that section is shown; a section won already stands for the detail panel, so that its step passes.
    Node* seekGuideWidget(std::string_view path) override;
    bool checkViewGuideCanSkip(Node& widget, int guideId) override;

    int getShownSection() const { return m_nShowDupId; }
    std::optional<bool> getAutoSelect() const { return m_auto_select; }
    std::optional<bool> getNeedToOpenChap() const { return m_NeedToOpenChap; }
    CCDupMap* getMap() const { return m_CurMapObj.get(); }
    /// The idle pile's level last shown; absent until the first tick.
    std::optional<int> getAwardSpineIdx() const { return m_AwardSpineIdx; }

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
    /// Covers the map with the cloud and, after the delay, shows the chapter; `zoomIn` lets the map settle from close
    /// up.
    void enterChapter(int chapter, double delay, bool zoomIn);

    // ---- Notices
    void afterPass(int section);
    void checkNextChap();

    // ---- The entry row
    void initEntryRow();
    void initLilianRed();
    void updateYongchuangPan();
    void updateGiftShow();
    void updateQuickFightRed();
    void updateTopBtnList();
    void updateTitle();
    void refreshSkinBtn();
    void refreshMana();
    void onHudTopic(std::string_view topic);
    void onYongchuang();
    void onPowerClick();
    void onGiftClicked();
    void onLiuDaoClicked();
    void onSanJieClicked();
    void onEnterClicked();

    // ---- The idle reward box and the figures
    void initCreateSpine();
    void createAwardBox();
    void updateAwardBoxAnima();
    void onSettleClicked();
    void updateBubbleSpine();
    void updateZoneSkin();

    // ---- The scenery and the star flight
    void handleMove();
    void moveBg(const DungeonChapRow& chapter);
    void moveDec(Node& panel, const DungeonChapRow& chapter, double speed);
    void playRunStarAnimation(Node& star);
    void fillDecoration(Node& slot, const std::vector<std::vector<int>>& list);
    /// Copies of `model` hop from `start` and fly to `end`, both in the parent's space.
    void showCollect(const Node& model, Vec2 start, Vec2 end, CollectParams params);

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
    Weak<Spine> m_roleSpine;
    Weak<Spine> m_AwardBoxSpine;
    Weak<Actor> m_SpineAward;
    std::optional<int> m_AwardSpineIdx;
    std::optional<int> __skinId = 0;
};
