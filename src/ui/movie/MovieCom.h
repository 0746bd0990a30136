#pragma once

#include "lib/BaseCom.h"

/// Plays scripted movies.
class MovieCom : public BaseCom {
public:
    /// Plays the movie of `MovieConfig`; `done` runs when it ends or is skipped.
    void play(int movieId, Task done = {});
    /// What a skipped movie would have left on the home city: its rows' callbacks, applied to the open home view.
    void applySkipCallBacks(int movieId);
};
