#pragma once

#include "ui/common/UIer.h"

struct PowerManualResRow;
struct PowerRating;

enum class E_POWER_MANUAL_PAGE { SOURCE_PAGE = 1, GET_PAGE = 2 };

/// The power manual: how strong each side of the account is for the cave's level, and where to get what raises it.
class CCPowerManual : public UIer {
public:
    explicit CCPowerManual(E_POWER_MANUAL_PAGE page = E_POWER_MANUAL_PAGE::SOURCE_PAGE);

private:
    void changePage(E_POWER_MANUAL_PAGE page);
    Node& addRow(std::string_view model, const std::string& title, const std::string& icon);
    void addRatingRow(const PowerRating& rating);
    void addResourceRow(const PowerManualResRow& resource);
};
