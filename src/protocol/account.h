#pragma once

#include "protocol/Command.h"

/// Sent with the login, and compared with the server's.
inline constexpr std::string_view kProtocolVersion = "5D5E76E7";

/// The login request; it is the whole payload.
struct c2s_account_login {
    int64_t tick = 0;
    std::string sign;
    std::string app_version;
    int agent = 0;
    std::string account;
    std::string account_name;
    /// Always empty.
    std::string reserved;
    std::string channel_id;
    std::string platform;
    std::string device_id;
    std::string proto_ver;
    std::string guid;
    std::string cp_ext;
    std::string from_id;
    std::string mac;
    std::string bind_channel_id;
    FIELDS(tick, sign, app_version, agent, account, account_name, reserved, channel_id, platform, device_id, proto_ver,
           guid, cp_ext, from_id, mac, bind_channel_id)
};

/// Why a login is refused.
namespace LoginRefusal {
inline constexpr int Banned = 10001001;
inline constexpr int Closed = 10001003;
inline constexpr int BadRequest = 10001004;
}  // namespace LoginRefusal

struct s2c_account_login {
    /// 0, or a `LoginRefusal`.
    int reason = 0;
    /// When the refusal ends, in seconds.
    int64_t time = 0;
    int reason_code = 0;
    int64_t uid = 0;
    std::string proto_ver;
    /// The server's clock, in seconds.
    int64_t tick = 0;
    FIELDS(reason, time, reason_code, uid, proto_ver, tick)
};

enum class KickReason { Maintenance = 10007001, LoggedInElsewhere = 10007002, ByOperator = 10007003 };

struct s2c_account_logout {
    KickReason reason{};
    FIELDS(reason)
};

struct s2c_heart_beat {
    /// The number that the request carried.
    int syc = 0;
    /// The server's clock, in milliseconds.
    int64_t time = 0;
    FIELDS(syc, time)
};

using s2c_account_connect = CodeReply;
using s2c_message_err = CodeReply;
using s2c_common_error_code = CodeReply;

namespace cmd {
inline constexpr Command<s2c_account_connect> AccountConnect{10000};
inline constexpr Command<s2c_account_login> AccountLogin{10001};
inline constexpr Command<s2c_account_logout> AccountLogout{10007};
inline constexpr Command<s2c_heart_beat> HeartBeat{10008};
inline constexpr Command<s2c_message_err> MessageErr{10009};
/// Also answers a refused request whose own record has no `code`.
inline constexpr Command<s2c_common_error_code> CommonErrorCode{11061};
}  // namespace cmd
