#pragma once

#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// What a report's bottom bar does: delete its mail, share it to the world or the guild channel, open the other
/// player's card and go to the target on the map. A link's copy has no mail, so every button is disabled.
struct ReportBarParams {
    std::optional<int64_t> mailId;
    /// 0 leaves the contact button disabled.
    int64_t contactPlayer = 0;
    bool robbery = false;
    std::string robberyCaption;
    int robberyPos = 0;
    /// The question asked before the delete.
    std::string deleteQuestion;
};

/// What the war and spy reports share: their bottom bar with its share panel, and the jump to a target.
class SlgReportView : public UIer {
public:
    bool isShareShown() const { return shareShown_; }
    /// Jumps the map to the tile after asking; every view closes once the map is there.
    static void jumpTo(int tileKey);

protected:
    /// Binds the bar once the layout is loaded.
    void initBottomBar(ReportBarParams params);
    /// A visible copy of one of the layout's item templates.
    Ref<Node> clone(std::string_view name) const;
    /// Appends an item to the content list; false for none.
    bool addItem(const Ref<Node>& item);
    /// Whether the unit is a world monster of that kind.
    static bool isMonsterOfType(const UnitInfo& unit, SLG_MON_TYPE type);

private:
    void showShare(bool shown);
    void share(int channel);

    ReportBarParams params_;
    bool shareShown_ = false;
};
