/*
 * Keeps the values of a web request in the order they were added, signs chosen ones and writes
 * them all as query text. Lookup and signatures read the values unescaped; escaping happens only
 * as the text is built. A signature covers what the query holds at that moment, so its values must
 * be added first.
 */
#include "protocol/operator_query.h"

#include "config/Settings.h"
#include "engine/core/Format.h"
#include "engine/platform/Crypto.h"

namespace {

// The digest is in capital hex and `isSameSecret` minds case, so a signature compared with it must
// be in capitals too.
std::string sign(std::string_view key, const std::string& text) {
    std::string digest = crypto::md5Hex(std::string(key) + text + std::string(key));
    for (char& digit : digest) digit = char(std::toupper(digit));
    return digest;
}

}  // namespace

OperatorQuery& OperatorQuery::add(std::string key, const Value& value) {
    values_.emplace_back(std::move(key), value.toString());
    return *this;
}

// Of a repeated key the first entry is found. The reference may point into `values_`, so a later
// `add` can leave it dangling.
const std::string& OperatorQuery::operator[](std::string_view key) const {
    static const std::string none;
    for (const auto& [name, value] : values_) {
        if (name == key) return value;
    }
    return none;
}

std::string OperatorQuery::signature(std::span<const std::string_view> keys) const {
    return signature(keys, settings().signingKey);
}

std::string OperatorQuery::signature(std::span<const std::string_view> keys, std::string_view key) const {
    std::string text;
    // With player_id 7 and time 9 the text is "player_id7time9"; a key that is absent still adds
    // its name.
    for (const std::string_view name : keys) text.append(name).append((*this)[name]);
    return sign(key, text);
}

std::string OperatorQuery::trackSignature() const {
    return sign(settings().trackingKey, (*this)["time"] + (*this)["server_id"] + (*this)["server_id"]);
}

bool OperatorQuery::hasFlag(std::string_view expected) const {
    return isSameSecret((*this)["flag"], expected);
}

std::string OperatorQuery::toString() const {
    std::string text;
    for (const auto& [key, value] : values_)
        text += (text.empty() ? "?" : "&") + key + "=" + escapeQueryValue(value, "-._:");
    return text;
}

std::string escapeQueryValue(std::string_view value, std::string_view kept) {
    std::string escaped;
    for (const unsigned char byte : value) {
        if ((byte < 0x80 && std::isalnum(byte)) || kept.find(char(byte)) != kept.npos) {
            escaped += char(byte);
        } else {
            escaped += byte == ' ' ? "+" : fmt::format("%{:02X}", int(byte));
        }
    }
    return escaped;
}

bool isSameSecret(std::string_view given, std::string_view expected) {
    // Every byte of the expected one is read, and the differences gathered without a branch on them.
    size_t difference = given.size() ^ expected.size();
    for (size_t index = 0; index < expected.size(); ++index) {
        // Past its end a shorter guess reads as 0; the XOR of the sizes has already marked it as
        // different.
        const unsigned char guessed = index < given.size() ? given[index] : 0;
        difference |= guessed ^ static_cast<unsigned char>(expected[index]);
    }
    return difference == 0;
}
