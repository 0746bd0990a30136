#pragma once

/// A member's job in the guild.
enum class E_LEAGUE_JOB { LEADER = 1, MANAGER = 2, FOLLOWER = 3 };
