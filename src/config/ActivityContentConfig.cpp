/*
 * Completes content rows with the gifts of the products they sell, and turns limit types into
 * string keys. `addLeagueGifts` is handed to the table in the header, so it works on whole rows in
 * place.
 */
#include "config/ActivityContentConfig.h"

#include "config/RechargeConfig.h"

// Appends to `award`, so a second pass over the same rows would list the gifts twice.
void addLeagueGifts(std::vector<ActivityContentRow>& rows) {
    for (ActivityContentRow& row : rows) {
        if (row.recharge_id == 0) continue;
        const RechargeRow* product = RechargeConfig.find(row.recharge_id);
        // A pack whose product is unknown keeps just its own award.
        if (product == nullptr) continue;
        for (const RechargeGift& gift : product->gift_id) {
            row.award.push_back({E_ROLE_ATTR_TYPE::LEAGUE_GIFT, gift.id, gift.count});
        }
    }
}

std::string_view packLimitKey(int buyLimitType) {
    static constexpr std::string_view keys[] = {"",
                                                "person_day",
                                                "person_forever",
                                                "server_day",
                                                "server_forever",
                                                "person_week",
                                                "server_week",
                                                "person_month",
                                                "acti_left_time_tpl"};
    // The type is the index: 5 gives "person_week", while 0, negative and too large types give "".
    return buyLimitType >= 0 && buyLimitType < int(std::size(keys)) ? keys[buyLimitType] : "";
}

std::string_view exchangeLimitKey(int buyLimitType) {
    // Not in numerical order: type 1 reads `act_left_count2` and type 2 `act_left_count1`.
    static constexpr std::string_view keys[] = {"", "act_left_count2", "act_left_count1", "act_left_count3",
                                                "act_left_count4"};
    return buyLimitType >= 0 && buyLimitType < int(std::size(keys)) ? keys[buyLimitType] : "";
}
