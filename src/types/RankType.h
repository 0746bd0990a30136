#pragma once

/// The rank boards, as the server numbers them.
enum class E_RANK_TYPE {
    BOW = 1,
};
