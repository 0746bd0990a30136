#pragma once

#include <optional>

#include "config/MovieConfig.h"
#include "lib/BaseCom.h"

/// Plays scripted movies: the rows of `MovieConfig` that share a `step_id`, one after another, on a `MovieView`.
class MovieCom : public BaseCom {
public:
    /// Plays the whole movie that the row belongs to, from its first row; `done` runs when it ends, not when it is
    /// skipped. A second call replaces the movie on screen, whose `done` then never runs.
    void play(int rowId, Task done = {});
    /// What a skipped movie leaves behind: the call-backs of its rows that have not ended, on the views that are open.
    void applySkipCallBacks(int rowId);

    /// Takes the rows of the movie and puts the cursor on its first.
    void start(int rowId);
    /// The following row, or the end.
    void next();
    /// Ends the movie: the end callback runs while the view is still on screen, then the view closes.
    void stop();
    /// The row at the cursor; none when no movie plays.
    std::optional<MovieRow> getCurStepData() const;
    /// 1-based; 0 while no movie plays.
    int getCursor() const { return cursor_; }
    const std::vector<int>& getStepList() const { return steps_; }

    void clear() override;

private:
    void openMovieView();

    std::vector<int> steps_;
    int cursor_ = 0;
    Task done_;
};
