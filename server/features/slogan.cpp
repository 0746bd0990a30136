/*
 * Keeps one slogan per player, an id with optional own words, and sends it back on request; the
 * own-words id is refused unless the player's ladder place allows it.
 */
#include "config/BowSsSloganConfig.h"
#include "engine/text/Utf8.h"
#include "protocol/bow.h"
#include "server/Feature.h"
#include "server/features/bow.h"

namespace server {
namespace {

constexpr size_t kLongestWords = 20;

struct Slogan {
    int id = kDefaultSlogan;
    std::string words;
    FIELDS(id, words)
};

}  // namespace

FEATURE(Slogan) {
    on(cmd::BowSsSlogan, [](Player& p) {
        const Slogan& slogan = p.state<Slogan>();
        return s2c_bow_ss_slogan{.words = slogan.words, .id = slogan.id};
    });

    on(cmd::BowSsSetSlogan, [](Player& p, int id, const std::string& words) {
        require(id == kOwnWordsSlogan || BowSsSloganConfig.contains(id));
        require(id != kOwnWordsSlogan || mayUseOwnSloganWords(ladderPlaceOf(p)), BowCode::OwnWordsNeedPlace);
        // The limit counts decoded characters, not bytes, so twenty three-byte characters still
        // pass.
        require(utf8::decode(words).size() <= kLongestWords);
        p.state<Slogan>() = {id, words};
    });
}

}  // namespace server
