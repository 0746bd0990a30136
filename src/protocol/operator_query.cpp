#include "protocol/operator_query.h"

#include "config/Settings.h"
#include "engine/core/Format.h"
#include "engine/platform/Crypto.h"

namespace {

std::string sign(const std::string& key, const std::string& text) {
    std::string digest = crypto::md5Hex(key + text + key);
    for (char& digit : digest) digit = char(std::toupper(digit));
    return digest;
}

}  // namespace

OperatorQuery& OperatorQuery::add(std::string key, const Value& value) {
    values_.emplace_back(std::move(key), value.toString());
    return *this;
}

const std::string& OperatorQuery::operator[](std::string_view key) const {
    static const std::string none;
    for (const auto& [name, value] : values_) {
        if (name == key) return value;
    }
    return none;
}

std::string OperatorQuery::signature(std::span<const std::string_view> keys) const {
    std::string text;
    for (const std::string_view key : keys) text.append(key).append((*this)[key]);
    return sign(settings().signingKey, text);
}

std::string OperatorQuery::trackSignature() const {
    return sign(settings().trackingKey, (*this)["time"] + (*this)["server_id"] + (*this)["server_id"]);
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
