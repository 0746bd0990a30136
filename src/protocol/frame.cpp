/*
 * Builds and cuts the length-prefixed frames of the stream, and wraps the login body in AES.
 * `append` adds received bytes, then `next` is called until it returns nothing; both share a
 * buffer and a count of the bytes already handed out. The two login functions derive the same key
 * from the pass phrase and agree on an eight-byte prefix.
 */
#include "protocol/frame.h"

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/platform/Crypto.h"
#include "protocol/big_endian.h"

namespace {

constexpr size_t kLengthSize = 2;
/// The command and the sequence number.
constexpr int kHeaderSize = 8;
/// Two random bytes, the same two again, and the body's length.
constexpr size_t kLoginPrefixSize = 8;

std::string messageKey(std::string_view passPhrase) {
    // Cut, or filled with zero bytes, to one AES block, so that it can serve as both key and plain
    // text.
    std::string phrase(passPhrase);
    phrase.resize(crypto::kAesBlockSize);
    return crypto::encryptAesEcb(phrase, phrase);
}

}  // namespace

std::string Frame::toBytes() const {
    if (body.size() > kMaxBody) fail("a body of %d bytes does not fit in a frame (cmd %d)", body.size(), cmd);
    std::string bytes;
    // The length leaves out its own two bytes: a body of 5 gives 13, and 15 bytes on the wire.
    appendBigEndian(bytes, kHeaderSize + body.size(), kLengthSize);
    appendBigEndian(bytes, cmd, 4);
    appendBigEndian(bytes, seq, 4);
    return bytes + body;
}

void FrameSplitter::append(std::string_view bytes) {
    // `next` only moves `consumed_`, so the bytes it has passed are dropped here, once per append.
    buffer_.erase(0, std::exchange(consumed_, 0));
    if (!broken_) buffer_ += bytes;
}

std::optional<Frame> FrameSplitter::next() {
    const std::string_view rest = std::string_view(buffer_).substr(consumed_);
    if (rest.size() < kLengthSize) return std::nullopt;
    // From 0x8000 up the value turns negative, and so counts as broken too.
    const auto length = int16_t(readBigEndian(rest.substr(0, kLengthSize)));
    broken_ = length < kHeaderSize;
    // Nothing is consumed here, so a partial frame waits for more bytes and a bad length is met
    // again on each call.
    if (broken_ || rest.size() < kLengthSize + length) return std::nullopt;

    consumed_ += kLengthSize + length;
    const std::string_view frame = rest.substr(kLengthSize, length);
    return Frame{int(readBigEndian(frame.substr(0, 4))), int(readBigEndian(frame.substr(4, 4))),
                 std::string(frame.substr(kHeaderSize))};
}

std::string encryptLoginBody(std::string_view body, std::string_view passPhrase, Random& random) {
    const std::string check{char(random.next()), char(random.next())};
    std::string plain = check + check;
    // Tells the body from the padding: 5 bytes make 13 with the prefix, and 3 random ones fill the
    // block.
    appendBigEndian(plain, body.size(), 4);
    plain += body;
    while (plain.size() % crypto::kAesBlockSize != 0) plain += char(random.next());
    return crypto::encryptAesEcb(messageKey(passPhrase), plain);
}

std::optional<std::string> decryptLoginBody(std::string_view cipherText, std::string_view passPhrase) {
    if (cipherText.empty() || cipherText.size() % crypto::kAesBlockSize != 0) return std::nullopt;
    const std::string plain = crypto::decryptAesEcb(messageKey(passPhrase), cipherText);
    const uint64_t length = readBigEndian(plain.substr(4, 4));
    if (plain[0] != plain[2] || plain[1] != plain[3] || length > plain.size() - kLoginPrefixSize) return std::nullopt;
    return plain.substr(kLoginPrefixSize, length);
}
