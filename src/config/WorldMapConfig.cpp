/*
 * Turns the world map's data and config tables into lookups by tile, kind and level, and answers
 * the map's rules from them. The tile data comes through SlgWorldMapEntry, which tries a strict
 * reader of the layout that `write` gives and then the general record reader. The other lookups
 * are Derived maps, each made by a builder function here; the two sets of private ids are built
 * from SlgPrivateConfig, itself a Derived map. funcSLgInitConfig loads the world data and a list
 * of these maps together. The rule functions at the end read the maps, tables and system
 * parameters at each call.
 */
#include "config/WorldMapConfig.h"

#include "config/WorldMapText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/ConfigCom.h"
#include "config/FightPower.h"
#include "config/SlgSoldierConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Files.h"
#include "protocol/record_text.h"
#include "protocol/slg.h"
#include "types/SystemFuncType.h"

namespace {

constexpr int kMarchSpeedParam = 107;
constexpr int kShortestMarchParam = 108;
constexpr int kRuinsThresholdParam = 119;
constexpr int kSpyPriceParam = 117;
constexpr int kMostGarrisonsParam = 186;
constexpr int kSoldierActionSetsParam = 143;
constexpr int kPrivateMinesParam = 233;
constexpr int kPrivateMonstersParam = 234;
/// Areas whose start edges take the second set of border pieces.
constexpr bool usesSecondPattern(int areaId) {
    return areaId == 1 || areaId == SpeicialAreaId;
}

}  // namespace

// ---- The template grid

std::optional<int> SlgMapConfigRow::gridX(int x) const {
    std::optional<int> found;
    // The first field visited is set apart, so x = 1 is the field after it. The comma fold runs
    // left to right, which keeps `column` in step with the declared order, and an x outside the
    // columns leaves `found` empty. The cast is only there to reach visitFields; the lambda takes
    // the fields as const.
    const_cast<SlgMapConfigRow&>(*this).visitFields([&](const int&, const auto&... columns) {
        int column = 0;
        ((++column == x ? void(found = columns) : void()), ...);
    });
    return found;
}

// The row is looked up by y and the column by x, so swapping the arguments reads a different tile
// without any error.
std::optional<int> slgMapConfigGrid(int x, int y) {
    const SlgMapConfigRow* row = SlgMapConfig.find(y);
    if (!row) return {};
    return row->gridX(x);
}

// ---- The world data

std::optional<SLG_MAP_BLOCK_FLAG> SlgWorldMap::getBlock(int key) const {
    const auto found = block.find(key);
    if (found == block.end()) return {};
    return SLG_MAP_BLOCK_FLAG(found->second);
}

// The pointer leads into this world's own map and lasts no longer than that entry.
const std::vector<SlgElementPlacement>* SlgWorldMap::getElement(int key) const {
    const auto found = element.find(key);
    return found == element.end() ? nullptr : &found->second;
}

int SlgWorldMap::placementAxis(double units) {
    // Rounds down and then moves on a tile when more than 10 units are left over: with a grid
    // length G, 2G + 10 gives 2 and 2G + 11 gives 3. Floor, unlike a cast, keeps the remainder
    // from going below zero for negative positions.
    const double whole = std::floor(units / SlgMapGridLen);
    return int(whole) + (units - whole * SlgMapGridLen > 10 ? 1 : 0);
}

int SlgWorldMap::placementKey(double posX, double posY) {
    return convetGridToKey(placementAxis(posX), placementAxis(posY));
}

namespace world_map {
namespace {

/// A module whose statements set `M.block` and `M.element` to tables keyed by tile, as `write` lays it out.
class StraightReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit StraightReader(std::string_view text) : rest_(text) {}

    /// False when the text is not laid out so plainly.
    bool read(SlgWorldMap& world) {
        // The opening must be exactly `local M={}`, blanks aside. After it, assignments may come
        // in any order and more than once, and nothing but blanks may follow `return M`.
        if (!(word("local") && word("M") && symbol('=') && symbol('{') && symbol('}'))) return false;
        // A module that sets nothing is an empty list to the record reader, and no world.
        for (bool set = false;; set = true) {
            if (word("return")) return set && word("M") && (skipBlanks(), rest_.empty());
            if (!(word("M") && symbol('.'))) return false;
            if (word("block")) {
                if (!(symbol('=') && readBlocks(world.block))) return false;
            } else if (word("element")) {
                if (!(symbol('=') && readElements(world.element))) return false;
            } else {
                return false;
            }
        }
    }

private:
    void skipBlanks() {
        while (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == '\n' || rest_[0] == '\r' || rest_[0] == '\t')) {
            rest_.remove_prefix(1);
        }
    }

    bool symbol(char wanted) {
        skipBlanks();
        if (rest_.empty() || rest_[0] != wanted) return false;
        rest_.remove_prefix(1);
        return true;
    }

    /// The name, and nothing that would run on from it.
    bool word(std::string_view name) {
        skipBlanks();
        // A name that does not match is left in place, so the caller can try the next one; only
        // the blanks before it are gone.
        if (!rest_.starts_with(name)) return false;
        // The end of the text counts as a blank, which lets the closing `M` match. The test below
        // keeps `block` from matching the start of `blocks`.
        const char next = rest_.size() > name.size() ? rest_[name.size()] : ' ';
        if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9') || next == '_')
            return false;
        rest_.remove_prefix(name.size());
        return true;
    }

    /// Digits with a sign and a fraction at most, as `write` gives them.
    std::optional<std::string_view> spelling() {
        skipBlanks();
        // "-12.50" is taken whole, while "-", ".5" and "5." are refused. An exponent is not part
        // of the spelling: "1e5" yields "1", and the "e5" left behind then fails the caller's next
        // symbol.
        size_t length = rest_.starts_with('-') ? 1 : 0;
        const size_t digits = length;
        while (length < rest_.size() && rest_[length] >= '0' && rest_[length] <= '9') ++length;
        if (length == digits) return std::nullopt;
        if (length < rest_.size() && rest_[length] == '.') {
            const size_t fraction = ++length;
            while (length < rest_.size() && rest_[length] >= '0' && rest_[length] <= '9') ++length;
            if (length == fraction) return std::nullopt;
        }
        const std::string_view spelt = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return spelt;
    }

    /// A whole number in the range of an int.
    std::optional<int> whole() {
        const std::optional<std::string_view> spelt = spelling();
        int number = 0;
        // "12.50" is refused because the conversion stops at the point, and a number too large for
        // an int is refused instead of being cut down.
        return spelt && readsAll(*spelt, number) ? std::optional(number) : std::nullopt;
    }

    template <class Number>
    static bool readsAll(std::string_view spelt, Number& number) {
        const auto [end, error] = std::from_chars(spelt.data(), spelt.data() + spelt.size(), number);
        // from_chars succeeds on a valid beginning alone, so the end must be compared too.
        return error == std::errc() && end == spelt.data() + spelt.size();
    }

    /// As the record reader reads it: a whole number as one, and then as a real.
    std::optional<double> real() {
        const std::optional<std::string_view> spelt = spelling();
        if (!spelt) return std::nullopt;
        // Digits without a point must fit an int64_t; a longer run is refused even though a double
        // could hold it roughly.
        if (spelt->find('.') == spelt->npos) {
            int64_t number = 0;
            return readsAll(*spelt, number) ? std::optional(double(number)) : std::nullopt;
        }
        double number = 0;
        return readsAll(*spelt, number) ? std::optional(number) : std::nullopt;
    }

    /// `[key]=`, with a key that is not 1: a table whose keys run from 1 on would be read as a list.
    std::optional<int> key() {
        if (!symbol('[')) return std::nullopt;
        const std::optional<int> number = whole();
        if (!number || *number == 1 || !symbol(']') || !symbol('=')) return std::nullopt;
        return number;
    }

    /// Reads the items of a table, each with `item`, up to its closing brace.
    template <class Item>
    bool items(Item item) {
        if (!symbol('{')) return false;
        for (;;) {
            // Testing for the brace at the top of each round allows both an empty table and a
            // comma after the last item, which `write` puts there. An item that fails ends the
            // whole reading.
            if (symbol('}')) return true;
            if (!item()) return false;
            if (!symbol(',')) return symbol('}');
        }
    }

    bool readBlocks(std::map<int, int>& blocks) {
        // Each assignment replaces the one before it, so the empty table that `write` sets first
        // gives way to the full one.
        blocks.clear();
        return items([&] {
            const std::optional<int> tile = key();
            // The flag is read only once the key has been, because both take their text from the
            // same place in order.
            const std::optional<int> flag = tile ? whole() : std::nullopt;
            if (!flag) return false;
            blocks[*tile] = *flag;
            return true;
        });
    }

    bool readElements(std::map<int, std::vector<SlgElementPlacement>>& elements) {
        elements.clear();
        return items([&] {
            const std::optional<int> tile = key();
            if (!tile) return false;
            std::vector<SlgElementPlacement> placements;
            // Each placement is added before it is read and filled in place. A failure inside
            // drops the whole list, since the tile is stored only afterwards.
            if (!items([&] { return readPlacement(placements.emplace_back()); })) return false;
            // A tile given twice keeps what it was given last.
            elements[*tile] = std::move(placements);
            return true;
        });
    }

    /// `{element_id=…,posX=…,posY=…}`, each once, in any order.
    bool readPlacement(SlgElementPlacement& placement) {
        // One bit for each field: 1, 2 and 4. After element_id and posX it is 3, so a second posX
        // is refused by 3 & 2, and only 7 at the end means that all three were given. An unknown
        // name leaves `number` false and is refused as well.
        int given = 0;
        const bool read = items([&] {
            int field = 0;
            bool number = false;
            if (word("element_id") && symbol('=')) {
                field = 1;
                const std::optional<int> id = whole();
                number = id.has_value();
                placement.element_id = id.value_or(0);
            } else if (word("posX") && symbol('=')) {
                field = 2;
                const std::optional<double> x = real();
                number = x.has_value();
                placement.posX = x.value_or(0);
            } else if (word("posY") && symbol('=')) {
                field = 4;
                const std::optional<double> y = real();
                number = y.has_value();
                placement.posY = y.value_or(0);
            }
            if (!number || (given & field) != 0) return false;
            given |= field;
            return true;
        });
        return read && given == 7;
    }

    std::string_view rest_;
};

}  // namespace

std::optional<SlgWorldMap> parseStraight(std::string_view text) {
    // A reading that fails part way can leave `world` half filled. It is dropped here, and `parse`
    // starts again from the whole text.
    if (SlgWorldMap world; StraightReader(text).read(world)) return world;
    return std::nullopt;
}

std::optional<SlgWorldMap> parse(std::string_view text) {
    // The strict reader goes first and the record reader takes what it refuses, such as a table
    // with the key 1. That text is tried as a module and then as a plain record.
    if (std::optional<SlgWorldMap> world = parseStraight(text)) return world;
    Value record = common_util::unserializeModule(text);
    if (record.isNil()) record = common_util::unserialize(text);
    if (!record.isMap()) return {};
    SlgWorldMap world;
    // Anything but a map under `block` or `element` leaves that part of the world empty; only a
    // record that is not a map itself is refused.
    const Value& block = record["block"];
    if (block.isMap()) {
        for (const auto& [key, flag] : block.entries()) world.block[key.asInt()] = flag.asInt();
    }
    const Value& element = record["element"];
    if (element.isMap()) {
        for (const auto& [key, placements] : element.entries()) {
            // A tile whose value is not a list gets no entry, whereas an empty list still makes
            // one, with no placements.
            if (!placements.isList()) continue;
            auto& list = world.element[key.asInt()];
            for (const Value& placement : placements.items()) {
                list.push_back({.element_id = placement["element_id"].asInt(),
                                .posX = placement["posX"].asReal(),
                                .posY = placement["posY"].asReal()});
            }
        }
    }
    return world;
}

std::string write(const SlgWorldMap& world) {
    // The layout has to stay one that StraightReader accepts, down to the braces, the commas and
    // the final `return M`; otherwise reading falls back to the record reader.
    std::string text = "local M={}\nM.block={}\nM.element={}\nM.block={\n";
    for (const auto& [key, flag] : world.block) text += formatText("[%d]=%d,\n", key, flag);
    text += "}\nM.element={\n";
    for (const auto& [key, placements] : world.element) {
        text += formatText("[%d]={\n", key);
        for (const SlgElementPlacement& placement : placements) {
            // Positions keep two decimals, so 12.347 is read back as 12.35.
            text += formatText("{element_id=%d,posX=%.2f,posY=%.2f},\n", placement.element_id, placement.posX,
                               placement.posY);
        }
        text += "},\n";
    }
    return text + "}\nreturn M";
}

}  // namespace world_map

SlgWorldMapEntry::SlgWorldMapEntry() : ConfigEntry("config/data_world_map", false) {}

const SlgWorldMap& SlgWorldMapEntry::operator*() const {
    // The cast holds because `build` makes nothing but a Holder of SlgWorldMap.
    return static_cast<const Holder<SlgWorldMap>&>(content()).value;
}

ConfigEntry::Content* SlgWorldMapEntry::build(const std::optional<std::string>& text) const {
    if (!text) fail("%s: the file is missing", file());
    std::optional<SlgWorldMap> world = world_map::parse(*text);
    if (!world) fail("%s: not a record of the world's tiles", file());
    return new Holder<SlgWorldMap>(std::move(*world));
}

const SlgWorldMapEntry SlgWorldMapConfig;

// ---- Derived maps

namespace {

SlgRowsByKey buildingsByTile() {
    SlgRowsByKey buildings;
    for (const SlgFuncBuildingRow& row : SlgFuncBuildingConfig) {
        const int key = convetGridToKey(row.pos.x, row.pos.y);
        // A second building on a tile is reported and then takes the tile, since the later row is
        // stored either way.
        if (const auto held = buildings.find(key); held != buildings.end()) {
            printError("SlgFuncBuildingConfig error, map posx = %d, posy = %d，already has building id = %d", row.pos.x,
                       row.pos.y, held->second->id);
        }
        buildings[key] = &row;
    }
    return buildings;
}

SlgRowsByKey buildingsByCoveredTile() {
    SlgRowsByKey covered;
    for (const SlgFuncBuildingRow& row : SlgFuncBuildingConfig) {
        // A building at (10, 20) with the offset (1, 0) holds both (10, 20) and (11, 20). Where
        // two buildings overlap, the later row has the tile.
        covered[convetGridToKey(row.pos.x, row.pos.y)] = &row;
        for (const SlgGrid& offset : row.block)
            covered[convetGridToKey(row.pos.x + offset.x, row.pos.y + offset.y)] = &row;
    }
    return covered;
}

/// The border pieces of every area, in the three maps the border layer reads.
struct SplitePieces {
    SlgSpliteMap columns;
    SlgSpliteMap rows;
    SlgSpliteMap corners;
};

// Walks each area's edges from the end position back towards the start in steps of
// SlgSpliteEffectGrid, and adds the corners apart. The loops stop one tile short of the start
// position, but do place a piece at the end position. Keys are tiles, so where the edges of two
// areas meet in one map, the later area's piece stays.
SplitePieces buildSplitePieces() {
    using enum SLG_SPLITE_FLIP_TYPE;
    constexpr std::array<int, 4> kPatternA = {4, 3, 2, 1};
    constexpr std::array<int, 4> kPatternB = {8, 7, 6, 5};
    SplitePieces pieces;
    for (const WorldAreaRow& area : WorldAreaConfig) {
        const std::string prefix = std::to_string(area.id) + "-";
        const bool second = usesSecondPattern(area.id);
        const auto [sx, sy] = std::pair(area.start_pos.x, area.start_pos.y);
        const auto [ex, ey] = std::pair(area.end_pos.x, area.end_pos.y);
        const auto piece = [&](SLG_SPLITE_FLIP_TYPE flip, int x, int y, std::string name, int64_t lift = 0) {
            return SlgSplitePiece{.flip = flip,
                                  .pos = convetGridToKey(x, y),
                                  .zorder = int64_t(y) * 1000 + x + lift,
                                  .ani = prefix + name};
        };
        int count = 0;
        for (int y = ey; y >= sy + 1; y -= SlgSpliteEffectGrid, ++count) {
            // Successive pieces take 4, 3, 2, 1 and then 4 again, so the first piece of area 3 is
            // "3-4", or "3-8" in the second set.
            const std::string a = std::to_string(kPatternA[count % 4]);
            const std::string b = std::to_string(kPatternB[count % 4]);
            pieces.columns[convetGridToKey(ex, y)] = piece(FlipX, ex, y, a);
            // Only the edges at the start position change with the area; those at the end position
            // keep the first set. The flip goes with the set, so the two must be changed together.
            pieces.columns[convetGridToKey(sx, y)] = second ? piece(NotFlip, sx, y, b) : piece(FlipX, sx, y, a);
        }
        count = 0;
        for (int x = ex; x >= sx + 1; x -= SlgSpliteEffectGrid, ++count) {
            const std::string a = std::to_string(kPatternA[count % 4]);
            const std::string b = std::to_string(kPatternB[count % 4]);
            pieces.rows[convetGridToKey(x, sy)] = second ? piece(FlipX, x, sy, b) : piece(NotFlip, x, sy, a);
            pieces.rows[convetGridToKey(x, ey)] = piece(NotFlip, x, ey, a);
        }
        constexpr int64_t kCornerLift = 1'000'000;
        pieces.corners[convetGridToKey(sx, sy)] = piece(NotFlip, sx, sy, "c1", kCornerLift);
        pieces.corners[convetGridToKey(ex, sy)] = piece(FlipX, ex, sy, "c2", kCornerLift);
        pieces.corners[convetGridToKey(sx, ey)] = piece(NotFlip, sx, ey, "c2", kCornerLift);
        pieces.corners[convetGridToKey(ex, ey)] = piece(NotFlip, ex, ey, "c3", kCornerLift);
    }
    return pieces;
}

// Each of these three builds all the pieces and keeps one map, because a Derived map takes a
// builder of its own.
SlgSpliteMap splitColumns() {
    return buildSplitePieces().columns;
}
SlgSpliteMap splitRows() {
    return buildSplitePieces().rows;
}
SlgSpliteMap splitCorners() {
    return buildSplitePieces().corners;
}

std::map<int, std::map<int, int>> monsterMaxLevels() {
    std::map<int, std::map<int, int>> levels;
    for (const WorldMonsterRow& row : WorldMonsterConfig) {
        // A new entry starts at 0, so the result is never below 0, even for rows with negative
        // levels.
        int& highest = levels[int(row.type)][row.subtype];
        highest = std::max(highest, row.lv);
    }
    return levels;
}

std::map<int, int> mineMaxLevels() {
    std::map<int, int> levels;
    for (const WorldMineRow& row : WorldMineConfig) {
        // A debug build stops at a mine whose figure cannot be found, before the map would show it as nothing.
        if (debugLevel() >= 1 && !files().isFileExist(row.imgName + ".png")) {
            fail("WorldMineConfig %d: there is no figure %s.png", row.id, row.imgName);
        }
        levels[row.type] = std::max(levels[row.type], row.lv);
    }
    return levels;
}

std::map<int, int> mineMinLevels() {
    std::map<int, int> levels;
    for (const WorldMineRow& row : WorldMineConfig) {
        // The first row's level has to start the entry: one made by `[]` would begin at 0 and stay
        // below every positive level.
        const auto [entry, fresh] = levels.try_emplace(row.type, row.lv);
        if (!fresh) entry->second = std::min(entry->second, row.lv);
    }
    return levels;
}

/// Mine kind → area → the highest or the lowest level of that kind's rows in that area.
template <bool Highest>
std::map<int, std::map<int, int>> mineAreaLevels() {
    std::map<int, std::map<int, int>> levels;
    for (const WorldMineRow& row : WorldMineConfig) {
        // Starting from the first row's level lets one body serve both the highest and the lowest.
        const auto [entry, fresh] = levels[row.type].try_emplace(row.area, row.lv);
        if (!fresh) entry->second = Highest ? std::max(entry->second, row.lv) : std::min(entry->second, row.lv);
    }
    return levels;
}

// Gives 0 both for an unknown mine kind and for an area where that kind has no row.
int areaLevel(const std::map<int, std::map<int, int>>& levels, int mineType, int areaId) {
    const auto areas = levels.find(mineType);
    if (areas == levels.end()) return 0;
    const auto level = areas->second.find(areaId);
    return level == areas->second.end() ? 0 : level->second;
}

std::map<int, double> soldierPowers() {
    std::map<int, double> powers;
    for (const SlgSoldierRow& row : SlgSoldierConfig) {
        FightAttrs attributes;
        for (const AttrTriple& attribute : row.add_attr)
            attributes[E_FIGHT_ATTR(attribute.subtype)] = double(attribute.num);
        // Scaled down by 10000, so a power of 25000 is stored as 2.5.
        powers[row.lv] = double(calcFightPower(attributes)) / 10000;
    }
    return powers;
}

std::map<int, std::vector<const WorldFairyLandLevyRow*>> levyTiers() {
    std::map<int, std::vector<const WorldFairyLandLevyRow*>> tiers;
    // The last three digits of the id are the key: 12034 goes under 34, which the lookups below
    // form as level 3 and land 4. Rows keep the table's order within a key, and caveOutputFor
    // depends on that when it falls back to the first.
    for (const WorldFairyLandLevyRow& row : WorldFairyLandLevyConfig) tiers[row.id % 1000].push_back(&row);
    return tiers;
}

std::map<int, std::vector<const WorldFairyLandAwardRow*>> awardTiers() {
    std::map<int, std::vector<const WorldFairyLandAwardRow*>> tiers;
    for (const WorldFairyLandAwardRow& row : WorldFairyLandAwardConfig) tiers[row.id % 100].push_back(&row);
    return tiers;
}

std::map<int, int> fairyLandSizes() {
    std::map<int, int> sizes;
    // Only the tile of the land's position is a key, not the other tiles it covers.
    for (const WorldFairyLandRow& row : WorldFairyLandConfig) sizes[convetGridToKey(row.pos.x, row.pos.y)] = row.size;
    return sizes;
}

std::map<int, SlgPrivateRow> privateObjects() {
    std::map<int, SlgPrivateRow> rows;
    const auto add = [&](int param, SLG_PRIVATE_OBJ_TYPE kind) {
        for (const std::vector<int>& pair : systemParam<std::vector<std::vector<int>>>(param)) {
            // A pair with fewer than two numbers is skipped. Monsters are added after mines, so a
            // guide id named by both ends up as a monster.
            if (pair.size() >= 2) rows[pair[0]] = {.guideId = pair[0], .kind = kind, .objectId = pair[1]};
        }
    };
    add(kPrivateMinesParam, SLG_PRIVATE_OBJ_TYPE::MINE);
    add(kPrivateMonstersParam, SLG_PRIVATE_OBJ_TYPE::MONSTER);
    return rows;
}

template <SLG_PRIVATE_OBJ_TYPE Kind>
std::set<int> privateIds() {
    std::set<int> ids;
    // Reads another Derived map, so these ids follow whatever SlgPrivateConfig holds when the set
    // is built. An object that two guides name appears once.
    for (const auto& [guide, row] : *SlgPrivateConfig) {
        if (row.kind == Kind) ids.insert(row.objectId);
    }
    return ids;
}

}  // namespace

const Derived<SlgRowsByKey> SlgFuncBuildingMap{buildingsByTile};
const Derived<SlgRowsByKey> SlgFuncBuildBlockMap{buildingsByCoveredTile};
const Derived<SlgSpliteMap> SlgSpliteGridFlipXMap{splitColumns};
const Derived<SlgSpliteMap> SlgSpliteGridMap{splitRows};
const Derived<SlgSpliteMap> SlgSpliteCorner{splitCorners};
const Derived<std::map<int, std::map<int, int>>> SlgMonsterMaxLv{monsterMaxLevels};
const Derived<std::map<int, int>> SlgMineMaxLv{mineMaxLevels};
const Derived<std::map<int, int>> SlgMineMinLv{mineMinLevels};
const Derived<std::map<int, std::map<int, int>>> SlgMineAreaMaxLv{mineAreaLevels<true>};
const Derived<std::map<int, std::map<int, int>>> SlgMineAreaMinLv{mineAreaLevels<false>};
const Derived<std::map<int, double>> SlgSoldierPower{soldierPowers};
const Derived<std::map<int, std::vector<const WorldFairyLandLevyRow*>>> SlgCaveLevyMap{levyTiers};
const Derived<std::map<int, std::vector<const WorldFairyLandAwardRow*>>> SlgCaveAwardMap{awardTiers};
const Derived<std::map<int, int>> SlgSpecialGridSize{fairyLandSizes};
const Derived<std::map<int, SlgPrivateRow>> SlgPrivateConfig{privateObjects};
const Derived<std::set<int>> SlgPrivateMine{privateIds<SLG_PRIVATE_OBJ_TYPE::MINE>};
const Derived<std::set<int>> SlgPrivateMonster{privateIds<SLG_PRIVATE_OBJ_TYPE::MONSTER>};

void funcSLgInitConfig() {
    ConfigCom::dropChanged();
    const std::initializer_list<const ConfigEntry*> built = {
        &SlgWorldMapConfig, &SlgFuncBuildingMap, &SlgFuncBuildBlockMap, &SlgSpliteGridFlipXMap, &SlgSpliteGridMap,
        &SlgSpliteCorner,   &SlgMonsterMaxLv,    &SlgMineMaxLv,         &SlgMineMinLv,          &SlgMineAreaMaxLv,
        &SlgMineAreaMinLv,  &SlgSoldierPower,    &SlgCaveLevyMap,       &SlgCaveAwardMap,       &SlgSpecialGridSize};
    for (const ConfigEntry* entry : built) entry->load();
}

int getMineMaxLv(int mineType, int areaId) {
    return areaLevel(*SlgMineAreaMaxLv, mineType, areaId);
}

int getMineMinLv(int mineType, int areaId) {
    return areaLevel(*SlgMineAreaMinLv, mineType, areaId);
}

// ---- Rules

int calcGridAreaId(int x, int y) {
    const std::vector<int>& ids = WorldAreaConfig.getIds();
    // Areas are nested and their ids grow inwards, so going backwards finds the innermost one
    // first: a tile inside both 1 and 3 belongs to 3. This needs getIds to be in ascending order.
    // A tile outside them all gives 0.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const WorldAreaRow* area = WorldAreaConfig.find(*id);
        if (area && area->holds(x, y)) return area->id;
    }
    return 0;
}

int calcGridAreaIdByKey(int key) {
    const SlgGrid grid = convertKeyToGrid(key);
    return calcGridAreaId(grid.x, grid.y);
}

int tranSoldLvToActionIdx(int soldierLevel) {
    const auto sets = systemParam<std::vector<std::vector<int>>>(kSoldierActionSetsParam);
    // The level is an index into the list, and the second number of that entry is the set. With
    // {{0, 1}, {1, 2}}, level 1 gives 2, while level 5, a negative level or an entry that is too
    // short gives 1.
    if (soldierLevel < 0 || size_t(soldierLevel) >= sets.size() || sets[soldierLevel].size() < 2) return 1;
    return sets[soldierLevel][1];
}

std::optional<std::string> getActionNameByType(int action, int soldierLevel, std::optional<double> angle) {
    std::string_view prefix;
    switch (SLG_SOLDIER_ATCION(action)) {
        case SLG_SOLDIER_ATCION::Idle: prefix = "idle-"; break;
        case SLG_SOLDIER_ATCION::Run: prefix = "run-"; break;
        case SLG_SOLDIER_ATCION::Atk: prefix = "attack-"; break;
        case SLG_SOLDIER_ATCION::Collect: prefix = "collect-"; break;
        default: return {};
    }
    // A given angle decides the set and the soldier's level is then ignored. Without one, a
    // running soldier whose level maps to set 2 gets "run-2".
    const int set = angle ? calcSoldierActionIdxByAngle(*angle) : tranSoldLvToActionIdx(soldierLevel);
    return std::string(prefix) + std::to_string(set);
}

bool checkCastleIsRuins(int64_t reducedProsperity, int64_t totalProsperity) {
    // This also keeps the division below from meeting a zero total.
    if (totalProsperity <= 0) return true;
    const double remaining = double(saturatingSub(totalProsperity, reducedProsperity)) / double(totalProsperity);
    // The threshold is a percentage and must be undercut: at 20, a castle that lost 850 of 1000 is
    // in ruins, and one that lost 800 is not.
    return remaining < systemParam<double>(kRuinsThresholdParam) / 100;
}

int calcMarchSeconds(int fromKey, int toKey, double expeditionFactor) {
    const double tilesPerSecond = systemParam<double>(kMarchSpeedParam) / 10000;
    const double shortest = systemParam<double>(kShortestMarchParam);
    const int distance = calcGridDistance(fromKey, toKey);
    // A speed parameter of 5000 is half a tile a second, so 30 tiles at a factor of 1.5 take 90
    // seconds. A speed of 0 or less gives the shortest time instead of a division by zero, and a
    // quick march is raised to that time below.
    const double walk = tilesPerSecond > 0 ? distance / tilesPerSecond * expeditionFactor : shortest;
    return clampedTo<int>(std::ceil(std::max(shortest, walk)));
}

int marchSecondsLeft(double endTime, double now) {
    // Never shows 0: 2.5 seconds left gives 3, exactly 3 gives 4, and an end time already past
    // gives 1.
    return clampedTo<int>(std::max(1.0, std::floor(endTime - now) + 1));
}

int64_t recallPrice() {
    return systemParam<int64_t>(111);
}

std::optional<int64_t> slgSpeedUpPrice(int secondsLeft, bool groupMarch, bool toFairyLand) {
    constexpr int kSpeedUpParam = 110;
    constexpr int kGroupSpeedUpParam = 215;
    const auto minutes = [](int seconds) { return int64_t(std::ceil(double(seconds) / 60)); };
    if (toFairyLand) {
        // Within the free seconds there is no price at all, which is not the same as a price of 0.
        // Beyond them only the excess is charged, by begun minutes: 61 seconds over costs two. The
        // group price plays no part on the way to a fairy land.
        if (secondsLeft <= kSlgCaveFreeSeconds) return std::nullopt;
        return systemParam<int64_t>(kSpeedUpParam) * minutes(secondsLeft - kSlgCaveFreeSeconds);
    }
    return systemParam<int64_t>(groupMarch ? kGroupSpeedUpParam : kSpeedUpParam) * minutes(secondsLeft);
}

bool rangeHolds(const std::vector<int>& range, int place) {
    // {5} holds place 5 alone, and {4, 10} holds 4 to 10 with both ends. {0} and an empty range
    // hold no place here; caveLevyBracket gives {0} its own meaning.
    if (range.size() == 1) return range[0] != 0 && range[0] == place;
    return range.size() >= 2 && range[0] <= place && place <= range[1];
}

const WorldFairyLandLevyRow* caveLevyBracket(int landId, int level, int place) {
    // Forms the key that levyTiers uses: level 3 and land 4 give 34. The sum is made in 64 bits
    // and clamped, so a huge level finds no rows instead of overflowing into another key.
    const auto* rows = SlgCaveLevyMap.find(clampedTo<int>(int64_t(level) * 10 + landId));
    if (!rows) return nullptr;
    const WorldFairyLandLevyRow* all = nullptr;
    for (const WorldFairyLandLevyRow* row : *rows) {
        if (rangeHolds(row->award_range, place)) return row;
        // A {0} row takes every place, but it is only remembered here, so a row further on that
        // names the place still wins.
        if (row->award_range.size() == 1 && row->award_range[0] == 0) all = row;
    }
    return all;
}

AttrList caveOutputFor(int landId, int level, std::optional<int> rank) {
    const auto* rows = SlgCaveLevyMap.find(clampedTo<int>(int64_t(level) * 10 + landId));
    if (!rows || rows->empty()) return {};
    // Without a rank the first row's award stands in, as it does below for a rank that no range
    // holds. Unlike caveLevyBracket, this gives a {0} row no preference.
    if (!rank || *rank <= 0) return rows->front()->award;
    for (const WorldFairyLandLevyRow* row : *rows) {
        if (rangeHolds(row->award_range, *rank)) return row->award;
    }
    return rows->front()->award;
}

std::string fairyLandTitleFont(int landId) {
    const WorldFairyLandRow* land = WorldFairyLandConfig.find(landId);
    return land ? formatText("uires/fonts/word/%s.png", land->title_font) : "";
}

std::string WorldFairyLandAwardRow::awardIconPath() const {
    return formatText("uires/icon/goods/%s.png", award_icon);
}

std::optional<AttrTriple> WorldFairyLandSupplyRow::priceAfter(int bought) const {
    // Must come first: with no prices the upper bound of the clamp below would be -1, less than
    // its lower bound.
    if (cost.empty()) return std::nullopt;
    if (limit_type == 0) return cost.front();
    // Later purchases stay at the last price: with three prices, the first purchase takes the
    // first, and the third and all after it take the third. A limit_type of 0 charges the first
    // price however many were bought.
    return cost[size_t(std::clamp(bought, 0, int(cost.size()) - 1))];
}

int footprintOf(const WorldMineRecord& mine) {
    const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
    // A record whose id has no row takes up a single tile, as in the two overloads below.
    return row ? row->size : 1;
}

int footprintOf(const WorldMonsterRecord& monster) {
    const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
    return row ? row->size : 1;
}

int footprintOf(const WorldCaveRecord& cave) {
    const WorldFairyLandRow* row = WorldFairyLandConfig.find(cave.npc_id);
    return row ? row->size : 1;
}

AttrList spyPrice() {
    return systemParam<AttrList>(kSpyPriceParam);
}

int mostGarrisons() {
    return systemParam<int>(kMostGarrisonsParam);
}

std::vector<int> fairyLandSystems(int landId) {
    // A land's own function is numbered from the main one by its land id, so land 2 stands behind
    // SLG_CAVE_MAIN + 2 as well as SLG_CAVE_MAIN.
    return {E_SYSTEM_ID::SLG_CAVE_MAIN, E_SYSTEM_ID::SLG_CAVE_MAIN + landId};
}

// What `rowId` means depends on the target: a mine's row, or a fairy land's id for a cave.
// Monsters and castles ignore it, and a target without a case gets an empty list.
std::vector<int> marchSystems(SLG_UNIT_TYPE target, int rowId) {
    switch (target) {
        case SLG_UNIT_TYPE::Monster: return {E_SYSTEM_ID::SLG_ATK_MON};
        case SLG_UNIT_TYPE::Mine: {
            const WorldMineRow* row = WorldMineConfig.find(rowId);
            // A precious mine adds its own function to that of collecting; a mine without a row
            // counts as an ordinary one.
            if (row && row->mine_type == SLG_MINE_TYPE::Precious)
                return {E_SYSTEM_ID::SLG_COLLECT_MINE, E_SYSTEM_ID::SLG_PRECIOUS_MINE};
            return {E_SYSTEM_ID::SLG_COLLECT_MINE};
        }
        case SLG_UNIT_TYPE::Castle: return {E_SYSTEM_ID::SLG_PLUNDER};
        case SLG_UNIT_TYPE::Cave: return fairyLandSystems(rowId);
        default: return {};
    }
}
