#pragma once

#include "protocol/ContentParam.h"
#include "types/ChatType.h"

/// One chat message on the wire; its channel and partner belong to the record around it.
struct ChatEntry {
    int64_t id = 0;
    int64_t uid = 0;
    std::string nick;
    int vip_lv = 0;
    int dh = 0;
    int avatar = 0;
    int pendant = 0;
    int title = 0;
    std::vector<ContentParam> param;
    int64_t time = 0;
    std::string content;
    E_MSG_TYPE msg_type = E_MSG_TYPE::PERSONAL;
    FIELDS(id, uid, nick, vip_lv, dh, avatar, pendant, title, param, time, content, msg_type)
};
