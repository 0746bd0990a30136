#pragma once

#include <optional>

#include "ui/common/UIer.h"

class BowCom;

/// The arena hub: the ladder, the season arena and the debate challenge, each open or showing what opens it, with a
/// red dot while fights are left. A guide marker may point at one of them until any is tapped.
class BowListUI : public UIer {
public:
    /// `clickIndex` counts the entries from 1; absent, no marker.
    BowListUI(BowCom* ctrler, std::optional<int> clickIndex = {});

    /// Builds the entries again, and places the marker 0.1 seconds later.
    void init();
    void initFigure();
    void onItem1Clicked();
    void onItem2Clicked();
    void onItem3Clicked();
    /// The close button tells the home city's arena building; the back key does not.
    void onClose() override;
    void refresh() override { init(); }

    /// The marker's node name.
    static constexpr std::string_view kMarker = "building_figure";

private:
    /// A tap on any entry removes the marker for good.
    void forgetMarker();

    std::optional<int> clickIndex_;
};
