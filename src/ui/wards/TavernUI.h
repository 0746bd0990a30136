#pragma once

#include "protocol/tavern.h"
#include "ui/common/Actor.h"
#include "ui/common/UIer.h"
#include "ui/wards/TavernDB.h"
#include "util/component/ScrollViewListControlorV.h"
#include "util/sound_util.h"

class Button;

/// The draw pools and the attendants that the ranks unlock for recruiting; it runs a draw from the tap to the
/// views that show what it brought.
class TavernUI : public UIer {
public:
    enum Page { TONGLING = 1, ZHAOMU = 2 };
    enum Count { ONE = 1, TEM = 5 };

    TavernUI(BaseCom* ctrler, int page);

    /// Tests the limit, asks when it costs gold, locks the draw for a second and pays; `pressed` is then disabled for
    /// that second.
    void onBtnLuckClicked(int pool, int count, Button* pressed = nullptr);
    /// The pool of the last draw started here.
    int getCurChooseType() const { return m_choose_type; }
    bool isPlayingSpineAction() const override { return isPlaySpineAnimation; }
    Page getPage() const { return page_; }

    void refresh() override;
    void notify(Topic topic, const EventData& data) override;
    void onSecondEvent(double dt) override;

private:
    void choosePage(Page page);
    /// An activity has opened or closed a pool.
    void onActUpdate();
    void fillResources();
    void showTabRed();
    /// The open pools, then the first locked one and those locked by the same first condition.
    std::vector<LuckPoolData> shownPools() const;
    /// Fills the cells there are from a fresh list.
    void refillPools();
    void fillPool(Node& cell, const LuckPoolData& pool);
    void showTimes(Node& cell, const LuckPoolData& pool);
    void buildRecruitPage();
    void fillCard(Node& card, int tid, int rank, bool reached);
    void tapCard(int tid, int rank);

    // ---- A draw
    void confirmDraw(int pool, int count, const AttrTriple& cost, Task go);
    void payAndSend(int pool, int count, bool free, const AttrTriple& cost, Button* pressed);
    void send(int pool, int count, Button* pressed);
    void onDrawn(s2c_lottery_draw draw);
    void skipAnimation();
    void showResult();
    void hideAnimation();

    Page page_ = ZHAOMU;
    ScrollViewListControlorV<LuckPoolData> pools_;
    int m_choose_type = 0;
    bool isPlaySpineAnimation = false;
    bool m_is_show_result = false;
    common_util::SoundId m_sound_id;
    s2c_lottery_draw draw_;
    Weak<Actor> scene_;
    /// The cell that last showed each pool; the list may have given it another since.
    std::map<int, Weak<Node>> cells_;
};
