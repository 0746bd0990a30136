#pragma once

#include <optional>

#include "ui/common/UIer.h"

/// Buys protection for the home base: one of the configured lengths, each adding fatigue; what would carry fatigue
/// past its cap costs extra. While protection runs the view counts it down.
class CCBuildingPingZhang : public UIer {
public:
    /// A protection length as parameter 106 gives it.
    struct Choice {
        int64_t hours = 0;
        int64_t fatigue = 0;
        std::string board;
    };

    explicit CCBuildingPingZhang(BaseCom* ctrler);

    void destroy(Task closed = {}) override;
    static std::vector<Choice> choices();

protected:
    void updateFunc(double dt) override;

private:
    void initChoices();
    void select(Node& cell, const Choice& choice);
    void refreshFatigue();
    void refreshLeftTime();
    void onBuy();
    void buy();

    std::optional<Choice> chosen_;
};
