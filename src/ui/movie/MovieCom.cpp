#include "ui/movie/MovieCom.h"

GAME_MODULE(MovieCom)
