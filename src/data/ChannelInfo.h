#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Services.h"

/// The channel's switches and update offer, from the last server-list reply. It survives a hot reload.
struct ChannelInfo {
    int isChangeAcct = 1;
    int isExchange = 1;
    int isPay = 1;
    std::optional<int> isTelBind;
    std::optional<int> isCopyright;
    std::string maintainUrl;
    std::string noticeUrl;
    /// 0 while the build is under store review.
    int package_verify = 1;
    std::string tel;
    std::string weixin = "test";
    std::optional<std::string> full_version;
    std::optional<std::string> gamein_version;
    std::optional<std::string> update_url;
    std::optional<std::string> apkpath;
    std::optional<int> update_status;
    FIELDS(isChangeAcct, isExchange, isPay, isTelBind, isCopyright, maintainUrl, noticeUrl, package_verify, tel, weixin,
           full_version, gamein_version, update_url, apkpath, update_status)
};

/// The notice board's address, and its page once fetched. Start-up sets the default address.
struct NoticeBoard {
    std::string normal;
    std::optional<std::string> webContent;
};

inline ChannelInfo& g_channelInfo() {
    return service<ChannelInfo>();
}

inline NoticeBoard& notice_url_tab() {
    return service<NoticeBoard>();
}
