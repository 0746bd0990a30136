#pragma once

#include <cstdint>
#include <string>

/// The custom events of `HttpCom`; each carries an `HttpEventData`.
namespace HttpEvent {
inline constexpr std::string_view HTTP_PROCESS_EVENT = "HTTP_PROCESS_EVENT";
inline constexpr std::string_view HTTP_UNZIP_EVENT = "HTTP_UNZIP_EVENT";
inline constexpr std::string_view HTTP_FINISH_EVENT = "HTTP_FINISH_EVENT";
inline constexpr std::string_view HTTP_FAIL_EVENT = "HTTP_FAIL_EVENT";
}  // namespace HttpEvent

struct HttpEventData {
    std::string url;
    /// The local path of a download.
    std::string file = {};
    int64_t totalSize = 0;
    int64_t recvSize = 0;
    /// The body of a GET.
    std::string response = {};
    /// Why it failed.
    std::string msg = {};
    /// The download was refused as unsafe or not the operator's, so asking again is of little use.
    bool rejected = false;
};
