/*
 * Steps a cursor through the row ids of one movie while a MovieView shows the row under it. play
 * fills the list and opens the view, the view calls next as a row ends, and going past the last
 * row leads to stop.
 */
#include "ui/movie/MovieCom.h"

#include "Game.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/movie/MovieView.h"

GAME_MODULE(MovieCom)

void MovieCom::play(int rowId, Task done) {
    start(rowId);
    done_ = std::move(done);
    if (steps_.empty()) return stop();
    openMovieView();
}

void MovieCom::openMovieView() {
    make<MovieView>(this)->addToScene(UIZorder::PopWin);
}

void MovieCom::start(int rowId) {
    steps_ = movieRowsOf(rowId);
    cursor_ = steps_.empty() ? 0 : 1;
}

void MovieCom::next() {
    if (cursor_ == 0) return;
    if (++cursor_ > static_cast<int>(steps_.size())) return stop();
    refreshView();
}

void MovieCom::stop() {
    cursor_ = 0;
    steps_.clear();
    // The callback may play the next movie at once; only the view of the movie that ended closes.
    const Weak<MovieView> ended = getView<MovieView>();
    // done_ is emptied before the call, so a play made inside it can store its own callback.
    std::exchange(done_, {})();
    if (MovieView* view = ended.get()) view->destroy();
}

std::optional<MovieRow> MovieCom::getCurStepData() const {
    if (cursor_ < 1 || cursor_ > static_cast<int>(steps_.size())) return std::nullopt;
    const MovieRow* row = MovieConfig.find(steps_[cursor_ - 1]);
    return row ? std::optional<MovieRow>(*row) : std::nullopt;
}

void MovieCom::applySkipCallBacks(int rowId) {
    const std::vector<int> rows = movieRowsOf(rowId);
    // Rows that ended while the movie played have run their call-backs already.
    const size_t from = rows == steps_ && cursor_ > 0 ? static_cast<size_t>(cursor_ - 1) : 0;
    // With the cursor at 3 the loop starts at index 2, so the row still on screen is included; a
    // movie other than the one playing starts at 0.
    for (size_t index = from; index < rows.size(); ++index) {
        const std::string& callBack = MovieConfig.get(rows[index]).call_back;
        if (!callBack.empty()) StoryCom::callView(callBack);
    }
}

void MovieCom::clear() {
    cursor_ = 0;
    steps_.clear();
    done_ = {};
}
