#pragma once

#include "ui/slg/slgActor/BaseActor.h"

/// The player's treasure spot: a hoe with a shaking tip button. Tapped, the hoe digs for two seconds under a locked
/// HUD with a bar and running dots, then the dig is asked of the server once; the treasure event found there plays
/// a prison for a stolen treasure.
class WorldTreasure : public MapActor<int> {
public:
    explicit WorldTreasure(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Treasure) {}
    int getObjSize() const override { return 1; }
    void attachWidget() override;
    /// The record is the spot's tile key.
    void updateInfo(const int* key) override;
    bool isDigingTreasure() const { return m_bIsDiging; }
    bool isAlreadyDig() const { return m_bAlreadyDig; }
    void beginDigTreasureAction();
    void onEventTrigger(int eventId, int questionId);
    void updateFunc(double dt) override;

    static constexpr double kDigSeconds = 2;
    static constexpr double kDotSeconds = 0.5;
    static constexpr std::string_view kHoe = "slghoe";
    static constexpr std::string_view kPrison = "slgprison";
    static constexpr double kHoeHeight = 60;
    /// A stolen treasure keeps its spot while the prison plays.
    static constexpr double kStolenHold = 1;
    /// The dig of the treasure operation 31160.
    static constexpr int kDigOp = 2;

private:
    void onDigTreasureEnd();
    void shakeTips();
    static void unlockHud();

    Weak<Node> m_panTips;
    bool m_bIsDiging = false;
    bool m_bAlreadyDig = false;
    double m_fDigTime = 0;
    double m_fStrDotTime = 0;
    std::string m_strDot;
};
