#pragma once

#include <optional>

#include "config/LingbaoExchangeConfig.h"
#include "lib/BaseCom.h"
#include "types/AttendantType.h"
#include "ui/attendant/AttendantData.h"

struct ExchangeStep;

/// What the recruit view adds to the attendant.
enum class RecruitMode { RECRUIT = 1, BUY_CHIP = 2, SHOW_GAIN_WAY = 3 };

/// The recruit view's extra argument.
struct RecruitArgs {
    /// In `RECRUIT`: the cultivation rank that offers the attendant, which the condition names.
    int needDh = 0;
};

/// How the obtained-attendant view was brought about.
struct RecruitSucceedParams {
    int64_t num = 0;
    /// The attendant was owned already, so its card became chips.
    bool is_show_chip = false;
    /// Runs when the player closes the view.
    Task callBack = {};
};

/// The data of `GlobalEvent::ON_LINGBAO_SELECTED`: a material chosen in the selection list.
struct LingbaoSelected {
    int tid = 0;
    int divt_id = 0;
    LingbaoDirection event_type = LingbaoDirection::OTHER;
};

/// Opens the recruit, obtained-attendant and exchange views, and sends the exchanges and atlas claims.
class WardsCom : public BaseCom {
public:
    /// The new states arrive with the tavern data, after `claimed` has run.
    void reqToGetAtlasRewards(AtlasKind kind, int id, Task claimed = {});

    // ---- Exchanges
    void openExchangeUI();
    void openWardsSelectUI(LingbaoDirection direction = LingbaoDirection::OTHER);
    /// So many exchanges of the row; the counts come with the item push.
    void reqToExchangeLB(int row, int64_t count);
    void openComExchange(int tid, int64_t shortfall, const std::string& tips, Task exchanged = {});
    void reqToExchangeItem(const std::vector<ExchangeStep>& steps, Task exchanged = {});

    // ---- Attendants
    /// Opens once the attendant's figure is on the device.
    void openRecruitUI(int tid, RecruitMode mode = RecruitMode::SHOW_GAIN_WAY, RecruitArgs args = {});
    void openRecruitSucceedUI(int tid, RecruitSucceedParams params = {}, std::optional<AttendantData> data = {});
};
