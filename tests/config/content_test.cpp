#include <sstream>

#include "config/AttrTransConfig.h"
#include "config/ConfigCom.h"
#include "config/GameSystemConfig.h"
#include "config/LanguageConfig.h"
#include "config/StringTable.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"

namespace {

using Content = EngineTest;

TEST_F(Content, EveryTableLoads) {
    for (const ConfigEntry* entry : ConfigCom::entries()) EXPECT_NO_THROW(entry->load());
}

TEST_F(Content, StringKeysAreUnique) {
    EXPECT_TRUE(stringCfgCom.reload());
    std::istringstream lines(files().read(stringCfgCom.file()).value());
    std::set<std::string> keys;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.empty() || keys.insert(line.substr(0, line.find(','))).second) << "repeated key: " << line;
    }
}

TEST_F(Content, ItemsAndCurrenciesPointAtThingsThatExist) {
    const auto checkSources = [](const auto& row) {
        for (const GainWay& way : row.gain_type) EXPECT_TRUE(GameSystemConfig.contains(way.system_id)) << row.name;
        for (const int tid : row.related_tool) EXPECT_TRUE(ItemConfig.contains(tid)) << row.name;
    };
    std::ranges::for_each(ItemConfig, checkSources);
    std::ranges::for_each(AttrTransConfig, checkSources);
}

TEST_F(Content, EveryChainOfPreFunctionsEnds) {
    for (const GameSystemRow& row : GameSystemConfig) {
        std::set<int> seen;
        for (int id = row.id; id != 0; id = GameSystemConfig.at(id).pre_sys_id) {
            ASSERT_TRUE(seen.insert(id).second) << "function " << row.id << " waits for itself";
        }
    }
}

}  // namespace
