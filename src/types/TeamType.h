#pragma once

/// Kinds of group team.
enum class E_TEAM_TYPE { SLG_TEAM = 0, COPY_TEAM = 1, ARENA_TEAM = 2 };

/// Whether a team still takes members.
enum class E_TEAM_STATE { MAKING = 0, LOCKING = 1 };

/// What a team request asks for.
enum class E_TEAM_OPT { APPLY = 0, CANCEL = 1, CREATE = 2, CREATE_WITH_LV = 3 };

/// Kinds of member notice; those from 100 on are made by the client.
enum class E_TEAM_MATE_EVENT { KICK = 0, QUIT = 1, TRANSFER = 2, INVITE = 100, SELECT_TARGET = 101 };
