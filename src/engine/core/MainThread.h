#pragma once

/// Whether this is the thread that the program started on, which alone runs the services, sets text and draws.
bool onMainThread();
