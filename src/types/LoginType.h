#pragma once

enum class LoginState { LoginNull = 0, LoginingSdk = 1, Logined = 2, Logout = 3 };

/// A game server's state in the server list.
enum class SvrState {
    SVR_HOT = 1,
    SVR_MAINTAIN = 2,
    SVR_WAITOPEN = 3,
    SVR_NEW = 4,
    SVR_OVERLOAD = 5,
    SVR_TUIJIAN = 99
};

enum class LoginType { visitor = 0, normal = 1, mobile = 2 };

/// Who vouches for an account: the game itself, or the publisher's SDK.
enum class SDK_AGENT_CFG { AGENT_SELFUSE = 0, AGENT_QEMSDK = 1 };
