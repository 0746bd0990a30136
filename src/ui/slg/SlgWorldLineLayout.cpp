/*
 * Keeps one pooled widget on the map for each march line it shows. Server messages and the full
 * refresh from the map cache both end in addOrUpdateWoldLine, and removals in
 * delWorldLineFromLayout; a line removed by battle plays its attack first and goes when that ends.
 * m_tAllWorldLine holds the widgets and m_lines points at their components, so the two must gain
 * and lose an id together. Nothing is laid out before onProLoadComplete.
 */
#include "ui/slg/SlgWorldLineLayout.h"

#include <cmath>

#include "Game.h"
#include "engine/render/Sprite.h"
#include "lib/TimeEx.h"
#include "ui/common/display.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/WorldLine.h"
#include "ui/slg/slgActor/WorldLineAnimateCache.h"

namespace {
constexpr double kTestLineSeconds = 600;
constexpr int kTestTroops = 3;
constexpr int kTestAttendants = 5;
}  // namespace

SlgWorldLineLayout::SlgWorldLineLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                                       Node& line, Node& /*attackMark*/)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode),
      m_ItemWid(&line),
      m_oAnimationCache(make<WorldLineAnimateCache>()) {
    getObjPool().setMapObjPoolFunc(
        SLG_MAP_POOL_OBJ_TYPE::WorldLine,
        [this](const SlgMapObjPool::Args&) -> Ref<Node> {
            if (!m_ItemWid) return nullptr;
            const Ref<Node> widget = m_ItemWid->deepClone();
            WorldLine& line = widget->addComponent<WorldLine>();
            line.createLineSprite();
            line.setObjPool(getObjPool());
            line.setAninationCache(*m_oAnimationCache);
            line.attachWidget();
            line.setCheckInListerFunction([this](double x, double y) { return checkLayoutPosInListener(x, y); });
            return widget;
        },
        [](Node& widget, const SlgMapObjPool::Args&) { widget.setVisible(true); });
}

SlgWorldLineLayout::~SlgWorldLineLayout() = default;

Vec2 SlgWorldLineLayout::converGridPosToViewPos(int key, int size) {
    const Vec2 point = converMapGridKeyToLayout(key);
    // Sizes 1 and 2 lift the point by that many grid heights; any other size, 0 included, counts
    // as 1.
    const int raise = size == 1 || size == 2 ? size : 1;
    return {point.x, point.y + TANS_SLG_GRID_HEI * raise};
}

// Tests a layout point against a screen-sized box around the centre tile, widened on the left and
// right by kScreenMarginX; a point exactly on the edge is outside.
bool SlgWorldLineLayout::checkLayoutPosInListener(double x, double y) const {
    const SlgGrid centre = Game.slgMapCom->getCenterGridPos();
    const Vec2 at = converMapGridToLayout(centre.x, centre.y);
    const Size screen = display::size();
    return std::abs(x - at.x) < screen.width / 2 + kScreenMarginX && std::abs(y - at.y) < screen.height / 2;
}

WorldLine* SlgWorldLineLayout::findWorldLine(int64_t id) const {
    const auto found = m_lines.find(id);
    return found == m_lines.end() ? nullptr : found->second;
}

void SlgWorldLineLayout::notify(Topic topic, const EventData& data) {
    // Messages before loading completes are dropped; the refresh in onProLoadComplete then lays
    // out what the cache holds.
    if (!m_bLoadComplete) return;
    if (topic == Topic(cmd::SlgMapInfo)) {
        if (const auto* info = data.find<s2c_slg_map_info>()) {
            for (const WorldLineRecord& line : info->line_info) addOrUpdateWoldLine(line, false);
        }
    } else if (topic == Topic(cmd::SlgLineChange)) {
        if (const auto* change = data.find<s2c_slg_line_change>()) {
            // Attacks are started before the new records are applied, so a record for a line in
            // its attack can take over what happens at the end.
            for (const int64_t id : change->bat_del_line) updateWorldLineAttack(id);
            for (const int64_t id : change->del_line) delWorldLineFromLayout(id);
            for (const WorldLineRecord& line : change->line_info) addOrUpdateWoldLine(line, false);
        }
    } else if (topic == Topic(cmd::SlgPrivateObjects)) {
        if (const auto* objects = data.find<s2c_slg_private_objects>()) {
            for (const WorldLineRecord& line : objects->line_info) addOrUpdateWoldLine(line, true);
        }
    } else if (topic == Topic(cmd::SlgPrivateRemoved)) {
        if (const auto* removed = data.find<s2c_slg_private_removed>()) {
            for (const int64_t id : removed->line_info) delPrivateWorldLine(id, false);
            for (const int64_t id : removed->bat_line_info) delPrivateWorldLine(id, true);
        }
    }
}

void SlgWorldLineLayout::onProLoadComplete() {
    m_bLoadComplete = true;
    // The widgets are made ahead before the refresh, which can then draw on them.
    getObjPool().initPoolObjCount(SLG_MAP_POOL_OBJ_TYPE::WorldLine, kPreMadeLines);
    refreshAllWorldLine();
}

void SlgWorldLineLayout::refreshAllWorldLine() {
    if (!m_bLoadComplete) return;
    const SlgMapCom& cache = *Game.slgMapCom;
    // The ids are collected first because delWorldLineFromLayout erases from the map this loop
    // walks.
    std::vector<int64_t> gone;
    for (const auto& [id, line] : m_tAllWorldLine) {
        if (!cache.getWorldLineData(id)) gone.push_back(id);
    }
    for (const int64_t id : gone) delWorldLineFromLayout(id);
    for (const auto& [id, line] : cache.getAllWorldLineData()) addOrUpdateWoldLine(line, false);
    // Passing false lets a private line already on show take the cached record; true would leave
    // it untouched.
    for (const auto& [id, line] : cache.getAllPrivateWorldLineData()) addOrUpdateWoldLine(line, false);
}

void SlgWorldLineLayout::addOrUpdateWoldLine(const WorldLineRecord& record, bool isPrivate) {
    const Vec2 start = converGridPosToViewPos(record.start_pos, record.start_size);
    if (WorldLine* shown = findWorldLine(record.id)) {
        if (shown->isInAck()) {
            // The attack plays at the old stop point; its end lays out whatever the cache then holds.
            const int64_t id = record.id;
            // Replaces the callback set by updateWorldLineAttack, which would delete the line, so
            // a line that has a new record outlives its attack.
            shown->setAttackCallBack([this, id](int64_t) { onAttackEnd(id); });
            return;
        }
        // A private push only adds lines; one already shown keeps its present layout.
        if (isPrivate) return;
        shown->setPosition(start);
        shown->updateInfo(&record);
        resetInfoToLine(*shown, record);
        return;
    }
    const Ref<Node> widget = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::WorldLine);
    if (!widget) return;
    WorldLine& line = widget->component<WorldLine>();
    line.updateInfo(&record);
    line.setPosition(start);
    // Both maps are filled before the line is laid out, so a lookup by id finds it from here on.
    m_tAllWorldLine.emplace(record.id, widget);
    m_lines.emplace(record.id, &line);
    line.setParentLayout(layerNode());
    resetInfoToLine(line, record);
}

// Runs when the attack is over and reads the cache afresh, as the record that set this callback
// may be outdated by then. A line deleted in the meantime is ignored.
void SlgWorldLineLayout::onAttackEnd(int64_t id) {
    WorldLine* line = findWorldLine(id);
    if (!line) return;
    const SlgMapCom& cache = *Game.slgMapCom;
    const auto privateLine = cache.getAllPrivateWorldLineData().find(id);
    // The private record wins over the public one with the same id; with neither, the line leaves
    // the map.
    const WorldLineRecord* record =
        privateLine != cache.getAllPrivateWorldLineData().end() ? &privateLine->second : cache.getWorldLineData(id);
    if (!record) return delWorldLineFromLayout(id);
    const WorldLineRecord next = *record;
    line->updateInfo(&next);
    line->setPosition(converGridPosToViewPos(next.start_pos, next.start_size));
    resetInfoToLine(*line, next, true, true);
}

void SlgWorldLineLayout::resetInfoToLine(WorldLine& line, const WorldLineRecord& record, bool fromOrigin,
                                         bool afterAttack) {
    // Both ends must be set before recalcShowInfo works from them, and culling comes last so that
    // it tests the road where it now lies.
    line.setViewStartPos(converGridPosToViewPos(record.start_pos, record.start_size));
    line.setStartGrid(record.start_pos);
    line.setEndGrid(record.end_pos);
    line.setViewEndPos(converGridPosToViewPos(record.end_pos, record.end_size));
    line.recalcShowInfo(record.state == SLG_WORLD_LINE_STATE::FightBack, fromOrigin, afterAttack);
    cullRoad(line);
}

bool SlgWorldLineLayout::crossesView(const Node& road, const Rect& view) {
    // The road's middle, from end to end, clipped against the view grown by the road's width (Liang and Barsky).
    const Size size = road.getContentSize();
    // The ends are in the coordinates of the road's parent, so the view must be given in the same
    // ones.
    const Affine& place = road.getNodeToParentTransform();
    const Vec2 from = place.apply({0, size.height / 2});
    const Vec2 to = place.apply({size.width, size.height / 2});
    const double grow = size.height;
    const Vec2 delta = to - from;
    // Shares of the way along the road, 0 at its start and 1 at its end; what lies between them is
    // still inside the sides tested so far.
    double enter = 0, leave = 1;
    const auto clip = [&](double towards, double room) {
        // A road parallel to a side never meets it, so it is wholly in or out, and the division by
        // zero is avoided.
        if (towards == 0) return room >= 0;
        const double at = room / towards;
        if (towards < 0) {
            enter = std::max(enter, at);
        } else {
            leave = std::min(leave, at);
        }
        return enter <= leave;
    };
    // Take a road 20 high from (-100, 50) to (300, 50) and a view from (0, 0) to (200, 100). The
    // left side gives -80 / -400, so enter is 0.2; the right gives 320 / 400, so leave is 0.8; the
    // level road passes the other two, and it shows. If it ended at x = -50, enter would be -80 /
    // -50 = 1.6, beyond leave, and it would be hidden.
    return clip(-delta.x, from.x - (view.x - grow)) && clip(delta.x, view.right() + grow - from.x) &&
           clip(-delta.y, from.y - (view.y - grow)) && clip(delta.y, view.top() + grow - from.y);
}

void SlgWorldLineLayout::cullRoad(WorldLine& line) {
    Sprite* road = line.getLineSprite();
    if (!road) return;
    // Until a view is known the road stays visible. Only the road's sprite is switched; the line
    // itself stays in both maps.
    road->setVisible(!getViewRect() || crossesView(*road, *getViewRect()));
}

void SlgWorldLineLayout::keepFlagsClearOf(const CoverFade& fade) const {
    for (const auto& [id, line] : m_lines) line->keepFlagsClearOf(fade);
}

// Moving the view changes no record, so it is enough to test the roads again.
void SlgWorldLineLayout::onViewMoved() {
    for (const auto& [id, line] : m_lines) cullRoad(*line);
}

void SlgWorldLineLayout::updateWorldLineAttack(int64_t id) {
    WorldLine* line = findWorldLine(id);
    if (!line) return;
    // Set before the attack starts, so that one ending at once still finds it. It receives the id
    // of the line that ended.
    line->setAttackCallBack([this](int64_t ended) { delWorldLineFromLayout(ended); });
    line->updateAckAction();
}

void SlgWorldLineLayout::delWorldLineFromLayout(int64_t id) {
    const auto found = m_tAllWorldLine.find(id);
    if (found == m_tAllWorldLine.end()) return;
    // This reference keeps the widget alive once its map entry is erased. Both entries go before
    // the return, so m_lines never points at a widget waiting in the pool.
    const Ref<Node> widget = found->second;
    m_tAllWorldLine.erase(found);
    m_lines.erase(id);
    retObjToPool(widget);
}

void SlgWorldLineLayout::delPrivateWorldLine(int64_t id, bool afterBattle) {
    WorldLine* line = findWorldLine(id);
    // A line that is not shown, or has no data, is left as it is, even after a battle.
    if (!line || !line->getData()) return;
    if (afterBattle) return updateWorldLineAttack(id);
    delWorldLineFromLayout(id);
}

// Lines go back to the pool before the base layer is torn down, and the animation cache they refer
// to is destroyed last.
void SlgWorldLineLayout::doDestroy() {
    while (!m_tAllWorldLine.empty()) delWorldLineFromLayout(m_tAllWorldLine.begin()->first);
    SlgBaseLayout::doDestroy();
    if (m_oAnimationCache) m_oAnimationCache->destroy();
}

// Lays out a made-up march from the centre tile to one 10 columns on, or to SlgMapGridCnt if that
// is nearer. Its id is fixed at -1, so a second call updates the line already shown, and the next
// full refresh drops it unless the cache has a record with that id.
void SlgWorldLineLayout::addTestLine() {
    const SlgGrid centre = Game.slgMapCom->getCenterGridPos();
    const double now = TimeUtil.getCurTimeStamp();
    WorldLineRecord test{.id = -1,
                         .start_pos = convetGridToKey(centre.x, centre.y),
                         .end_pos = convetGridToKey(std::min(SlgMapGridCnt, centre.x + 10), centre.y),
                         .start_time = now,
                         .end_time = now + kTestLineSeconds,
                         .line_type = 1};
    test.start_size = test.end_size = 1;
    for (int troop = 1; troop <= kTestTroops; ++troop) {
        WorldLineSoldier soldiers{.name = "测试", .soldier_num = 500, .soldier_lv = 1};
        for (int att = 1; att <= kTestAttendants; ++att) soldiers.att_tids.push_back(0);
        test.soldier_info.push_back(soldiers);
    }
    addOrUpdateWoldLine(test, false);
}
