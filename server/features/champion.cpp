// The championship's sign-up, open to the ladder's first 32 places and to those who hold none.
#include "protocol/champion.h"
#include "server/Feature.h"
#include "server/features/bow.h"

namespace server {
namespace {

constexpr int kPlaceTooLow = 26060001;

struct ChampionEntry {
    bool signedUp = false;
    FIELDS(signedUp)
};

}  // namespace

FEATURE(Champion) {
    on(cmd::ChampionSign, [](Player& p, int) {
        require(maySignUpForChampionship(ladderPlaceOf(p)), kPlaceTooLow);
        p.state<ChampionEntry>().signedUp = true;
    });
}

}  // namespace server
