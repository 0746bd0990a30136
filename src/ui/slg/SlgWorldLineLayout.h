#pragma once

#include <map>
#include <set>

#include "protocol/slg.h"
#include "ui/slg/SlgBaseLayout.h"

class CoverFade;
class WorldLine;
class WorldLineAnimateCache;

/// The map layer of every march the client knows of: one march-line actor per line id, created, laid out again,
/// played in its attack and removed as the world-object cache reports the lines. Every known line keeps its actor
/// whatever the view shows; each builds its soldiers only while it passes the on-screen test.
class SlgWorldLineLayout : public SlgBaseLayout {
public:
    SlgWorldLineLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& line,
                       Node& attackMark);
    ~SlgWorldLineLayout() override;

    void notify(Topic topic, const EventData& data) override;
    void onProLoadComplete() override;
    void refreshAllWorldLine();
    void updateAppendGridView(int key) override { m_tCurListenerGrid.insert(key); }
    void updateDelGridView(int key) override { m_tCurListenerGrid.erase(key); }
    /// Whether a point of the layer is on screen: near the layout point of the view's centre tile, whatever the zoom.
    bool checkLayoutPosInListener(double x, double y) const;
    void doDestroy() override;
    /// A made-up ten-minute march of three troops of five attendants, for trying the layer out.
    void addTestLine();

    /// The layer point that a march aims at on an object of that footprint anchored at the tile.
    static Vec2 converGridPosToViewPos(int key, int size);
    const std::map<int64_t, Ref<Node>>& getAllWorldLine() const { return m_tAllWorldLine; }
    WorldLine* findWorldLine(int64_t id) const;

    /// Whether the road of a march crosses the view (with its width), wherever its ends lie.
    static bool crossesView(const Node& road, const Rect& view);
    /// Shows the road while it crosses the view and hides it while it does not.
    void cullRoad(WorldLine& line);
    /// Fades the marches' flags out where they lie under the cover, and back in where they have come out.
    void keepFlagsClearOf(const CoverFade& fade) const;

    static constexpr int kPreMadeLines = 15;
    /// Beyond half the screen's width, a point this much further aside is still on screen.
    static constexpr double kScreenMarginX = 100;

protected:
    void onViewMoved() override;

private:
    void addOrUpdateWoldLine(const WorldLineRecord& record, bool isPrivate);
    void resetInfoToLine(WorldLine& line, const WorldLineRecord& record, bool fromOrigin = false,
                         bool afterAttack = false);
    void updateWorldLineAttack(int64_t id);
    void delWorldLineFromLayout(int64_t id);
    void delPrivateWorldLine(int64_t id, bool afterBattle);
    /// After an attack, the line takes its next leg from the cache, or goes.
    void onAttackEnd(int64_t id);

    Weak<Node> m_ItemWid;
    std::map<int64_t, Ref<Node>> m_tAllWorldLine;
    /// The march of each widget of `m_tAllWorldLine`, found once: every frame asks each of them.
    std::map<int64_t, WorldLine*> m_lines;
    std::set<int> m_tCurListenerGrid;
    Ref<WorldLineAnimateCache> m_oAnimationCache;
    bool m_bLoadComplete = false;
};
