#pragma once

/// Gives the system back what the process has freed and still keeps for later allocations; for when much has been
/// freed at once, as when a screen has closed.
void handBackFreedMemory();
