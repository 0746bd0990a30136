#pragma once

/// An attendant as the player has it, or would get it.
struct AttendantData {
    int tid = 0;
    int breach = 0;
};
