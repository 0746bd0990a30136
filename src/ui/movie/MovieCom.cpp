#include "ui/movie/MovieCom.h"

#include "engine/core/Findings.h"

GAME_MODULE(MovieCom)

void MovieCom::play(int /*movieId*/, Task done) {
    notYetBuilt("MovieCom::play");
    done();
}

void MovieCom::applySkipCallBacks(int /*movieId*/) {
    notYetBuilt("MovieCom::applySkipCallBacks");
}
