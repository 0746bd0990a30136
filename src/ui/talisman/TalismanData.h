#pragma once

/// A talisman with what the tables say of it.
struct TalismanData {
    int tid = 0;
};
