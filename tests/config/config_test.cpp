/*
 * Checks how configuration tables and the string file are read, refused, kept over a restart and
 * turned into game rules. A test feeds its own text in two ways: `substitute()` hands lines
 * straight to a table, while `install()` writes a file into a folder that is searched before the
 * shipped content. The fixture starts a run before each test, and a test that calls `startRun()`
 * again plays a restart: substitutes are gone after it, installed files are not. Tables outlive a
 * single reading, so a test that needs them read anew calls `ConfigCom::dropAll()` first.
 */
#include <climits>
#include <filesystem>

#include "config/AttrTransConfig.h"
#include "config/ColorConfig.h"
#include "config/ConfigCom.h"
#include "config/DisplayTables.h"
#include "config/EquipmentRules.h"
#include "config/FightPower.h"
#include "config/MysteryConfig.h"
#include "config/PelletRules.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/TableReadings.h"
#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "types/RankType.h"
#include "ui/mainhall/CCBuildingCom.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// The order in `FIELDS` is also the order of a row written as an array: `[2, "a"]` gives id 2,
// name "a" and leaves the cost empty.
struct HerbRow {
    int id = 0;
    std::string name;
    AttrList cost;
    FIELDS(id, name, cost)

    std::string iconPath() const { return "herb/" + name; }
};

struct Seal {
    std::string word;
    // Stays empty when a row leaves it out or gives null, which a plain int could not tell from 0.
    std::optional<int> rank;
    FIELDS(word, rank)
};

/// Every kind of field that a table's row can have.
struct CharmRow {
    std::string key;
    bool lit = false;
    int64_t worth = 0;
    double weight = 1.5;
    Value extra;
    std::set<int> tags;
    std::map<int, std::string> names;
    std::map<std::string, int> counts;
    Seal seal;
    std::vector<Seal> seals;
    FIELDS(key, lit, worth, weight, extra, tags, names, counts, seal, seals)
};

/// Reads tables both straight and through their trees, and fails on a difference, while it lives.
struct ComparedReadings {
    ComparedReadings() {
        // Clearing the list here makes it hold what was left to the trees since this object was
        // made, so a test that makes one for each case can count each case alone.
        tableReadings::compared = true;
        tableReadings::leftToTree.clear();
    }
    // Switches the comparison off even when a load throws, so that later tests read in the
    // ordinary way. The list is left as it is.
    ~ComparedReadings() { tableReadings::compared = false; }
};

/// Puts an empty update folder in front of the shipped content.
class Config : public EngineTest {
protected:
    // The members below are initialized before this body runs, so `startRun()` already has its
    // folder, and the findings are copied before the run can add to them.
    Config() { startRun(); }
    ~Config() override {
        std::filesystem::remove_all(folder_);
        findings() = findingsBefore_;
    }

    // The services are shut down first, because the search path belongs to the file service of the
    // new run.
    void startRun() {
        shutDownServices();
        files().addSearchPath(folder_, true);
    }
    void install(const std::string& path, std::string_view text) { writeFileAtomically(folder_ + path, text); }

private:
    // The process id keeps test processes that run side by side out of each other's folder. The
    // closing slash matters, since `install()` simply appends its path.
    std::string folder_ = formatText("%sconfig-test-%d/", testing::TempDir(), getpid());
    Findings findingsBefore_ = findings();
};

TEST_F(Config, RowsAreFoundByIdAndMissingOnesAreHarmless) {
    const ConfigTable<HerbRow> herbs{"HerbConfig"};
    // One text mixes what the format allows: a row as an object, a Windows line end, a blank line,
    // a remark and a row as an array. The ids are out of order on purpose, as `getIds()` gives
    // them sorted.
    herbs.substitute("{\"id\": 9, \"name\": \"b\", \"cost\": [[1, 0, 50]]}\r\n\n// rare\n[2, \"a\"]");

    EXPECT_THAT(herbs.getIds(), ElementsAre(2, 9));
    EXPECT_EQ(herbs.at(9).cost, (AttrList{{E_CURRENCY_ATTR::GOLD, 50}}));
    EXPECT_EQ(herbs.path(2, &HerbRow::iconPath), "herb/a");

    // The four lookups differ on a missing id: `find()` gives null and `path()` an empty path,
    // both silently; `get()` gives an empty row and logs; `at()` throws. The log is therefore
    // checked before `get()` is called.
    EXPECT_EQ(herbs.find(5), nullptr);
    EXPECT_EQ(herbs.path(5, &HerbRow::iconPath), "");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(herbs.get(5).name, "");
    EXPECT_THAT(log, ElementsAre("HerbConfig没有id：5"));
    EXPECT_THROW(herbs.at(5), Error);
}

TEST_F(Config, AKeyWhosePartsLeaveItsRangeStandsForNoOtherRow) {
    // 42949673 × 100 is 2^32 + 4: kept in 32 bits, the key would come round to that of a small row.
    constexpr int kRoundTheRange = 42949673;
    EXPECT_EQ(SlgBuildLvRow::idOf(21, 3), 2103);
    // The key is type × 100 + level, as 21 and 3 give 2103. Here it would be 2^32 + 2101, which 32
    // bits would turn into 2101, the key of type 21 at level 1. It must stop at INT_MAX instead.
    EXPECT_EQ(SlgBuildLvRow::idOf(kRoundTheRange, 2097), INT_MAX);
    EXPECT_EQ(SlgTechLvRow::idOf(kRoundTheRange, 2097), INT_MAX);
    EXPECT_EQ(CCBuildingCom::getBuildingLvidByType(kRoundTheRange, 2097), INT_MAX);
    EXPECT_EQ(CCBuildingCom::getTechLvid(kRoundTheRange, 2097), INT_MAX);
    EXPECT_EQ(PelletRules::getPelletKey(4294968, 297), INT_MAX);
    // The same holds downwards: -4294967300 lies below the range and stops at INT_MIN.
    EXPECT_EQ(SlgBuildLvRow::idOf(-kRoundTheRange, 0), INT_MIN);
    EXPECT_EQ(RankBoards::contest(12, E_SLG_CONTEST_RANK::GUILDS), 12003);
    EXPECT_EQ(RankBoards::contest(INT_MAX, E_SLG_CONTEST_RANK::ATTACKERS), INT_MAX);
    EXPECT_EQ(ColorTable::idOf(E_TYPE_FOR_COLOR::PELLET, 3), int(E_TYPE_FOR_COLOR::PELLET) * 10 + 3);
    EXPECT_EQ(ColorTable::idOf(E_TYPE_FOR_COLOR::PELLET, INT_MAX), INT_MAX);
}

TEST_F(Config, ADamagedTableIsRefusedWithItsFileAndLine) {
    const ConfigTable<HerbRow> herbs{"HerbConfig"};
    // The table joins `ConfigCom` by being constructed, and nothing has been installed or
    // substituted for it, so loading all tables has to fail and name its file.
    EXPECT_THAT(ConfigCom::InitAll, ThrowsMessage<Error>(HasSubstr("config/HerbConfig.jsonl")));
    // In turn: a repeated id, an unknown field, a number for a text, no id, a text for the id, a
    // cost of four parts, an unclosed object and a row that is neither object nor array.
    for (const std::string line :
         {R"({"id": 1})", R"({"id": 2, "nmae": "x"})", R"({"id": 2, "name": 7})", R"({"name": "x"})", R"({"id": "2"})",
          R"({"id": 2, "cost": [[1, 0, 5, 5]]})", "{\"id\": 2", "7"}) {
        // The bad row comes third, after a good row and a blank line, so the expected `:3:` also
        // proves that blank lines are counted. The good row has id 1, which is what makes the
        // first case a duplicate.
        herbs.substitute("{\"id\": 1}\n\n" + line);
        EXPECT_THAT([&] { herbs.load(); }, ThrowsMessage<Error>(HasSubstr("config/HerbConfig.jsonl:3: "))) << line;
    }
}

TEST_F(Config, EveryShippedTableReadsStraightIntoTheRecordsOfItsTree) {
    const ComparedReadings compared;
    // Without this, tables whose text has not changed would be kept from an earlier reading and
    // not be compared at all.
    ConfigCom::dropAll();
    ConfigCom::InitAll();
    EXPECT_THAT(tableReadings::leftToTree, ElementsAre());
}

TEST_F(Config, RowsReadStraightAsThroughTheirTreeOrAreLeftToIt) {
    const ConfigTable<CharmRow, std::string> charms{"CharmConfig"};
    // A row, and whether it is read through its tree alone.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"key": "b", "lit": true, "worth": -9000000000, "weight": 2, "extra": {"x": [1, null]}})", false},
        {R"(["a", false, 7, 0.25, "e", [3, 1, 3], {"-2": "m", "5": "n"}, {"z": 1}, ["s", 4], [{"word": "t"}]])", false},
        {R"({"key": "a", "tags": [], "names": [], "counts": {}, "seal": {"rank": null}, "seals": [null, ["u"]]})",
         false},
        {"\xEF\xBB\xBF { \"key\" : \"c\" , \"seal\": {\"word\": \"\\u5b57\\\"\\n\"}}  ", false},
        {R"({"key": "a", "seal": {"word": "x"}, "seal": {"rank": 2}, "key": "a"})", false},
        {R"({"key": "a", "worth": 3.0, "names": {"1.5": "a", " 2": "b"}})", true},
        {R"({"key": "a", "worth": 1e2, "weight": 1e2})", true},
        {R"({"key": "a\u0062"})", true},
        {R"({"key": "a", "key": "b"})", true},
        {R"({"k\u0065y": "a"})", true},
    };
    // Rows left to the tree include an integer written as 3.0 or 1e2, an escape in the key or in a
    // field's name, and a key given twice with different values. The same key given twice with one
    // value is still read straight, and so is an escape inside the seal's word.
    for (const auto& [row, tree] : cases) {
        const ComparedReadings compared;
        // A remark, a blank line and a plain second row follow each case, so the reader must also
        // find its way on after the row.
        charms.substitute(row + "\n// a remark\n\n" + R"({"key": "0"})");
        try {
            charms.load();
        } catch (const Error& error) {
            ADD_FAILURE() << row << ": " << error.what();
            continue;
        }
        // The flag serves as a count: exactly one entry when the row must be left to its tree,
        // none otherwise.
        EXPECT_EQ(tableReadings::leftToTree.size(), size_t(tree)) << row;
    }
    // The comparison above shows that both readings agree, not that they are right, so a few
    // values are checked here by themselves, with the comparison off.
    charms.substitute(R"({"key": "b", "names": {"-2": "m"}, "counts": {"z": 1}, "seal": ["s", 4]})"
                      "\n"
                      R"(["a"])");
    EXPECT_THAT(charms.getIds(), ElementsAre("a", "b"));
    EXPECT_EQ(charms.at("b").names.at(-2), "m");
    EXPECT_EQ(charms.at("b").seal.rank, std::optional(4));
}

TEST_F(Config, ARestartParsesOnlyWhatChangedAndDerivesFromFreshRows) {
    // Static, so that the lambda of `firstName` can use it without a capture. It must be set
    // before `firstName` is first read.
    static const ConfigTable<HerbRow>* current;
    // The "!" counts the runs of this step: rows prepared twice would read "old!!".
    const ConfigTable<HerbRow> herbs{"HerbConfig", [](std::vector<HerbRow>& rows) { rows.front().name += "!"; }};
    const Derived<std::string> firstName{[] { return current->rows().front().name; }};
    current = &herbs;
    install("config/HerbConfig.jsonl", R"([1, "old"])");
    ConfigCom::InitAll();
    // The addresses are kept to tell a reused row from a new one with equal content.
    const HerbRow* herb = &herbs.at(1);
    const ItemRow* item = &ItemConfig.at(10001);

    startRun();
    ConfigCom::PreInit();
    ConfigCom::InitAll();
    // The file is the same after the restart, so the row is the very same object, while the
    // derived name is worked out again from it.
    EXPECT_EQ(&herbs.at(1), herb);
    EXPECT_EQ(*firstName, "old!");

    install("config/HerbConfig.jsonl", R"([1, "new"])");
    ConfigCom::InitAll();
    EXPECT_EQ(*firstName, "new!");
    EXPECT_EQ(herb->name, "old!") << "a row that someone still holds stays readable";
    EXPECT_EQ(&ItemConfig.at(10001), item);
}

TEST_F(Config, ASubstituteEndsWithItsRun) {
    // Parameter 5 is 60000 in the shipped table, to which the restart must return.
    SystemParamConfig.substitute(R"({"key": 5, "value": 1})");
    EXPECT_EQ(systemParam<int>(5), 1);
    startRun();
    EXPECT_EQ(systemParam<int>(5), 60000);
}

TEST_F(Config, StringsKeepCommasBreakLinesAndTakeValues) {
    // A line splits at its first comma, so "a,b,c" gives "b,c", and the later "a" replaces "old".
    // A lone `\r` ends a line too. A written `\n` becomes the two characters `\n\r`, while a
    // written `\t` stays as it is.
    install("lang/Lang.txt", "a,old\r\n\r\na,b,c\r,x\nlines,1\\n2\\t\nratio,%d/%d");
    EXPECT_TRUE(stringCfgCom.reload());
    EXPECT_EQ(stringCfgCom.content("a"), "b,c");
    EXPECT_EQ(stringCfgCom.content(""), "x");
    EXPECT_EQ(stringCfgCom.content("lines"), "1\n\r2\\t");
    EXPECT_EQ(stringCfgCom.contentfmt("ratio", 3, 5), "3/5");
    EXPECT_EQ(stringCfgCom.contentfmt("absent", 3), "");
    // A text left out takes the key's; one given is kept without asking for the key.
    EXPECT_EQ(stringCfgCom.contentOr("", "a"), "b,c");
    EXPECT_EQ(stringCfgCom.contentOr("given", "absent"), "given");
    EXPECT_TRUE(log.empty());
}

TEST_F(Config, ADamagedOrMissingStringFileIsAFailure) {
    install("lang/Lang.txt", "a,1\n\nb,2\nbroken\nc,3");
    EXPECT_FALSE(stringCfgCom.reload());
    EXPECT_TRUE(logged("Lang.txt Format Error at line = 3"));
    // Joining both texts checks two things at once: "b", before the broken line, was kept as "2",
    // and "c", after it, was never read.
    EXPECT_EQ(stringCfgCom.content("b") + stringCfgCom.content("c"), "2");

    files().setSearchPaths({});
    EXPECT_FALSE(stringCfgCom.reload());
    EXPECT_TRUE(logged("lang/Lang.txt is missing"));
}

TEST_F(Config, TheKeyboardsCharacterLibraryStopsTheLoadingAbove499) {
    // Writes a library of the given length as "0,1,2,…" and drops the tables, since the library
    // would otherwise still be the one derived from the previous text.
    const auto library = [&](int characters) {
        std::string line = "mystery_word_trigger_library,";
        for (int n = 0; n < characters; ++n) line += (n ? "," : "") + std::to_string(n);
        install("lang/Lang.txt", line);
        ASSERT_TRUE(stringCfgCom.reload());
        ConfigCom::dropAll();
    };
    library(499);
    EXPECT_EQ(WordTriggerLibrary->size(), 499u);
    library(500);
    EXPECT_THROW(WordTriggerLibrary.load(), Error);
}

TEST_F(Config, EveryLevelOfTheForgeNamesAnEquipmentLevelCap) {
    // Ids are type × 100 + level, so 201 and 202 are levels 1 and 2 of type 2. The cap is the
    // entry that starts with 2, here 5 and then 9; the 900 belongs to another kind, and row 103,
    // of another type, may be empty.
    SlgBuildLvConfig.substitute(R"({"id": 201, "limit_param": [[2, 0, 5]]}
                                   {"id": 202, "limit_param": [[1, 0, 900], [2, 0, 9]]}
                                   {"id": 103, "limit_param": []})");
    EXPECT_EQ(EquipmentRules::MaxLv(), 9);
    // Level 2 now has no entry that starts with 2, so the whole table is refused at loading.
    SlgBuildLvConfig.substitute(R"({"id": 201, "limit_param": [[2, 0, 5]]}
                                   {"id": 202, "limit_param": [[1, 0, 900]]})");
    EXPECT_THROW(SlgBuildLvConfig.load(), Error);
}

TEST_F(Config, APieceRefinedBeyondTheTablesReturnsWhatTheirLastLevelCost) {
    constexpr int kBracer = 180111;
    const int top = EquipmentRules::MaxLv();
    // Makes sure that refining changes the award at all; otherwise the comparisons below would
    // hold for any level.
    EXPECT_NE(EquipmentRules::decomposeAward(kBracer, top), EquipmentRules::decomposeAward(kBracer, 0));
    for (const int level : {top + 1, INT_MAX})
        EXPECT_EQ(EquipmentRules::decomposeAward(kBracer, level), EquipmentRules::decomposeAward(kBracer, top))
            << level;
}

TEST_F(Config, FightPowerWeighsTheBasicAttributesAndRoundsUp) {
    using enum E_FIGHT_ATTR;
    EXPECT_EQ(calcFightPower({{CRIT_DAM, 50}, {HIT, 9}}), 0);
    EXPECT_EQ(calcFightPower({{ATK, 100}, {DEF, 50}, {MDF, 50}, {HP, 1000}}), 1900);
    // A hair above 1900 gives 1901, so the fraction is rounded up, not to the nearest.
    EXPECT_EQ(calcFightPower({{HP, 1900.0001}}), 1901);
    // The substitute replaces the whole table, so these four rows are all the parameters that the
    // next sum can find.
    SystemParamConfig.substitute("[5, 60000]\n[7, 10000]\n[173, 5000]\n[174, 2500]");
    EXPECT_EQ(calcFightPower({{ATK, 100}, {HP, 1000}, {DAM_LEVEL, 1}, {RESIST_LEVEL, 1}}), 900 + 1250);
}

TEST_F(Config, QualitiesAndStepsHaveTheirColoursFramesAndNames) {
    EXPECT_EQ(ColorConfig.color(5), (Color{209, 156, 13}));
    EXPECT_EQ(ColorConfig.alternativeOf({221, 131, 255}), (Color{255, 133, 254}));
    EXPECT_FALSE(ColorConfig.outline(1));
    EXPECT_EQ(E_COLOR_ICON(E_COLOR_TYPE::GOLDEN), "uires/common/board_pz_05.png");
    // A colour without a picture gives an empty path, whereas a step below the range, as -1
    // further down, still gets a picture.
    EXPECT_EQ(E_COLOR_ICON(E_COLOR_TYPE::DARKGRAY), "");
    EXPECT_EQ(E_ATTENDANT_ICON_BOARD(12), "uires/attendant/bd_tx_zi4.png");
    EXPECT_EQ(E_ATTENDANT_ICON_BOARD(-1), "uires/attendant/bd_tx_lv.png");
    EXPECT_EQ(E_ATTENDANT_SKILL_ICON(3), "uires/attendant/bd_tx_landi.png");
    EXPECT_EQ(E_ATTENDANT_BREACH_STR(9), "紫色+1");
    EXPECT_EQ(E_ATTENDANT_BREACH_STR(0), "");
}

}  // namespace
