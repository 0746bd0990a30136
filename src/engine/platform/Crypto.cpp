/*
 * Wraps OpenSSL's digests, AES-128 in ECB mode and Ed25519 signatures, and converts bytes to and
 * from text. Binary data travels in std::string, which in() and out() present to OpenSSL as
 * unsigned bytes. Failed library calls go through check() and end in fail(), while fromHex and
 * verifyEd25519 report bad input by their result.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <memory>

#include "engine/core/Error.h"

namespace crypto {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kSignatureSize = 64;

// Owns an OpenSSL object together with its free function, which has to be passed along with the
// pointer.
template <class T>
using Handle = std::unique_ptr<T, void (*)(T*)>;

const unsigned char* in(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The string has to have its full size already, because OpenSSL writes into it and cannot make it
// grow.
unsigned char* out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// Takes a bool, so a call that can return a negative number on failure has to be compared with 1
// first; a bare negative would count as success.
void check(bool succeeded, const char* what) {
    if (!succeeded) fail("%s failed", what);
}

std::string digestHex(const EVP_MD* kind, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    check(EVP_Digest(bytes.data(), bytes.size(), out(digest), nullptr, kind, nullptr), "digest");
    return toHex(digest);
}

std::string aesEcb(std::string_view key, std::string_view blocks, bool encrypt) {
    // An AES-128 key is as long as one block, so the same constant checks both.
    if (key.size() != kAesBlockSize || blocks.size() % kAesBlockSize != 0) fail("AES takes whole blocks");
    const Handle<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string result(blocks.size(), '\0');
    int written = 0;
    check(EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, in(key), nullptr, encrypt) &&
              EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
              EVP_CipherUpdate(context.get(), out(result), &written, in(blocks), blocks.size()),
          "AES");
    return result;
}

Handle<EVP_PKEY> loadPrivateKey(std::string_view bytes) {
    Handle<EVP_PKEY> key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, in(bytes), bytes.size()),
                         EVP_PKEY_free);
    // A key of the wrong length gives a null pointer here, so it is reported before anything uses
    // it.
    check(key != nullptr, "reading a private key");
    return key;
}

}  // namespace

std::string toHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    // The byte is unsigned so that the shift gives an index from 0 to 15: 0x3F becomes '3' and
    // 'f'.
    for (const unsigned char byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (const char* pair = hex.data(); pair != hex.data() + hex.size(); pair += 2) {
        unsigned char byte = 0;
        // Both characters have to be used up. In "4g" the reading stops after the 4, so the whole
        // text is refused. An empty text gives empty bytes, not nullopt.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += char(byte);
    }
    return bytes;
}

std::string toBase64(std::string_view bytes) {
    // Each three bytes begun give four characters, and EVP_EncodeBlock adds a closing zero. Five
    // bytes need 7 / 3 * 4 + 1 = 9, and the resize then cuts the text to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(out(text), in(bytes), bytes.size()));
    return text;
}

std::string md5Hex(std::string_view bytes) {
    return digestHex(EVP_md5(), bytes);
}

std::string sha1Hex(std::string_view bytes) {
    return digestHex(EVP_sha1(), bytes);
}

// Gives the raw digest, unlike the MD5 and SHA-1 functions, which return hex.
Sha256 sha256(std::string_view bytes) {
    // Fetched once: a fetch at each call would cost more than the digest of a short text.
    static const Handle<EVP_MD> kind(EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free);
    Sha256 digest{};
    check(kind && EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, kind.get(), nullptr), "digest");
    return digest;
}

std::string encryptAesEcb(std::string_view key, std::string_view blocks) {
    return aesEcb(key, blocks, true);
}

std::string decryptAesEcb(std::string_view key, std::string_view blocks) {
    return aesEcb(key, blocks, false);
}

std::string newEd25519PrivateKey() {
    // An Ed25519 private key is simply 32 random bytes, so nothing has to be computed from them.
    std::string key(kKeySize, '\0');
    check(RAND_priv_bytes(out(key), key.size()) == 1, "making a key");
    return key;
}

std::string ed25519PublicKey(std::string_view privateKey) {
    std::string key(kKeySize, '\0');
    size_t size = key.size();
    // The temporary key lives until the end of this whole statement, so the pointer from get()
    // stays valid during the call.
    check(EVP_PKEY_get_raw_public_key(loadPrivateKey(privateKey).get(), out(key), &size), "deriving a public key");
    return key;
}

std::string signEd25519(std::string_view privateKey, std::string_view message) {
    const auto key = loadPrivateKey(privateKey);
    const Handle<EVP_MD_CTX> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(kSignatureSize, '\0');
    size_t size = signature.size();
    // No digest is named, because Ed25519 does its own hashing and takes the message in one call.
    check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
              EVP_DigestSign(context.get(), out(signature), &size, in(message), message.size()) == 1,
          "signing");
    return signature;
}

bool verifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature) {
    const Handle<EVP_PKEY> key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, in(publicKey), publicKey.size()),
                               EVP_PKEY_free);
    const Handle<EVP_MD_CTX> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The key is tested first, so a malformed one gives false before it is used. The comparisons
    // with 1 matter because an error can come back as a negative number.
    return key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), in(signature), signature.size(), in(message), message.size()) == 1;
}

}  // namespace crypto
