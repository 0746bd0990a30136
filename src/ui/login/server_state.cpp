/*
 * Finds a server state's row in a fixed table and applies its word, colour and icon to two nodes
 * that the caller supplies.
 */
#include "ui/login/server_state.h"

#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"

namespace {

struct StateLook {
    SvrState state;
    const char* textKey;
    Color color;
    const char* icon;
};

constexpr Color kGray{139, 139, 139};
constexpr Color kGreen{86, 182, 0};

constexpr StateLook kLooks[] = {
    {SvrState::SVR_HOT, "svr_status_full", {148, 12, 199}, "uires/login/icon_dl3.png"},
    {SvrState::SVR_MAINTAIN, "svr_status_Maintenan", kGray, "uires/login/icon_dl1.png"},
    {SvrState::SVR_WAITOPEN, "svr_status_waitForOpen", kGray, nullptr},
    {SvrState::SVR_NEW, "svr_status_new", kGreen, "uires/login/icon_dl2.png"},
    {SvrState::SVR_OVERLOAD, "svr_status_overload", {232, 3, 8}, "uires/login/icon_dl4.png"},
    {SvrState::SVR_TUIJIAN, "svr_status_good", kGreen, "uires/login/icon_dl2.png"},
};
// Stands in for a state without a row in `kLooks`: it borrows the text of `SVR_HOT`, but in grey
// and with no icon.
constexpr StateLook kUnknownLook{{}, "svr_status_full", kGray, nullptr};

}  // namespace

void showServerState(SvrState state, Node& text, Node& icon) {
    const auto known = std::ranges::find(kLooks, state, &StateLook::state);
    const StateLook& look = known != std::end(kLooks) ? *known : kUnknownLook;
    text.as<Text>().setString(stringCfgCom.content(look.textKey));
    text.as<Text>().setTextColor(look.color);
    // A look without an icon, such as `SVR_WAITOPEN`, hides the node and leaves its texture alone,
    // so a reused node must be made visible again here.
    icon.setVisible(look.icon != nullptr);
    if (look.icon) icon.as<ImageView>().loadTexture(look.icon);
}
