#pragma once

#include "engine/core/Value.h"

/// The query of a request to the operator's web API: its values in order, as they were before escaping.
class OperatorQuery {
public:
    OperatorQuery& add(std::string key, const Value& value);
    /// Empty when there is no such key.
    const std::string& operator[](std::string_view key) const;

    /// Of those keys and their values, between two copies of the signing key.
    std::string signature(std::span<const std::string_view> keys) const;
    /// The same between two copies of another key.
    std::string signature(std::span<const std::string_view> keys, std::string_view key) const;
    /// Of the time and the server, between two copies of the tracking key.
    std::string trackSignature() const;
    /// Whether the query's `flag` is that one; see `isSameSecret`.
    bool hasFlag(std::string_view expected) const;
    /// "?key=value&...", with whatever would alter the query escaped.
    std::string toString() const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

/// The keys that each request signs.
namespace SignedKeys {
inline constexpr std::string_view ServerList[] = {"channel_id", "from_id", "version", "full_version", "time"};
inline constexpr std::string_view GiftCode[] = {"channel_id", "from_id", "player_id", "coupon", "server_id", "time"};
inline constexpr std::string_view TestPurchase[] = {"player_id", "product_id"};
// The operator's own word to the game server, signed with a key that no client holds.
/// The operator tells the game server that a player's phone is bound.
inline constexpr std::string_view PhoneBound[] = {"player_id", "time"};
/// The operator tells the game server that a player has registered their real name.
inline constexpr std::string_view RealName[] = {"player_id", "time"};
/// The operator withdraws the marquee's waiting messages.
inline constexpr std::string_view MarqueeClear[] = {"action", "time"};
}  // namespace SignedKeys

/// Compares a signature, token or permit with the one expected, taking as long wherever they first differ, so that
/// the time of a refusal tells nothing of how much of a guess was right.
bool isSameSecret(std::string_view given, std::string_view expected);

/// Letters, digits and the characters of `kept` stay, a blank becomes "+", and every other byte "%XX".
std::string escapeQueryValue(std::string_view value, std::string_view kept);
