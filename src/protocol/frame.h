#pragma once

#include <optional>
#include <string>
#include <string_view>

class Random;

/// One message in either direction. On the wire: 16 bits of length, the command and the sequence number in 32 bits
/// each, all big-endian, and the body.
struct Frame {
    /// What the signed length field can describe.
    static constexpr size_t kMaxBody = 32759;

    int cmd = 0;
    /// The request's number, or 0 in a push.
    int seq = 0;
    std::string body;

    /// Throws when the body is too long.
    std::string toBytes() const;
};

/// Cuts a received stream into frames, however it was split or joined on the way.
class FrameSplitter {
public:
    void append(std::string_view bytes);
    /// The next whole frame, if there is one.
    std::optional<Frame> next();
    /// A length field described no frame: nothing after it can be trusted, and the connection should end.
    bool isBroken() const { return broken_; }

private:
    std::string buffer_;
    size_t consumed_ = 0;
    bool broken_ = false;
};

/// The login request's body is the only one that travels encrypted.
std::string encryptLoginBody(std::string_view body, std::string_view passPhrase, Random& random);
/// Absent when it was not made with this pass phrase.
std::optional<std::string> decryptLoginBody(std::string_view cipherText, std::string_view passPhrase);
