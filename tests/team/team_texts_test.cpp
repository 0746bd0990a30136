// The team's rules and tips speak of the hunt's token by the name of its item, and promise its drops only to the
// members who pay it, as the server hands them out.
#include <gmock/gmock.h>

#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "protocol/team.h"
#include "support/EngineTest.h"

namespace {

using TeamTexts = EngineTest;
using testing::HasSubstr;
using testing::Not;

TEST_F(TeamTexts, TheHuntsTextsNameItsTokenAsItsItemDoesAndPromiseDropsOnlyToThoseWhoPay) {
    const AttrList cost = systemParam<AttrList>(kTeamCostParam);
    ASSERT_EQ(cost.size(), 1u);
    const std::string& token = ItemConfig.at(cost.front().subtype).name;
    ASSERT_FALSE(token.empty());
    // The rules text, the tip of a member short of the token and the leader's, who must pay it.
    for (const char* key : {"mk_team_tip1", "mk_team_tip49", "mk_team_tip55"}) {
        EXPECT_THAT(stringCfgCom.content(key), HasSubstr(token)) << key;
    }
    // A member who readies without paying gets no drops, as the dialog of unticking the cost says.
    const std::string rules = stringCfgCom.content("mk_team_tip1");
    EXPECT_THAT(rules, Not(HasSubstr("全员共享")));
    EXPECT_THAT(rules, HasSubstr("消耗了" + token + "的队员"));
}

}  // namespace
