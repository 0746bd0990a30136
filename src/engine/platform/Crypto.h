#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Digests, ciphers and signatures. Keys and data are raw bytes unless a name says hex. Usable from any thread.
namespace crypto {

/// In lower case.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);
std::string toBase64(std::string_view bytes);

std::string md5Hex(std::string_view bytes);
std::string sha1Hex(std::string_view bytes);
using Sha256 = std::array<uint8_t, 32>;
Sha256 sha256(std::string_view bytes);

inline constexpr size_t kAesBlockSize = 16;
/// AES-128 on each block by itself, without padding. Throws unless the key is one block and the data whole blocks.
std::string encryptAesEcb(std::string_view key, std::string_view blocks);
std::string decryptAesEcb(std::string_view key, std::string_view blocks);

/// A private key is any 32 secret bytes; these throw on another length.
std::string newEd25519PrivateKey();
std::string ed25519PublicKey(std::string_view privateKey);
std::string signEd25519(std::string_view privateKey, std::string_view message);
/// False also for a malformed key or signature.
bool verifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature);

}  // namespace crypto
