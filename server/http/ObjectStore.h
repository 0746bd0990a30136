#pragma once

#include <map>
#include <optional>
#include <string>

namespace server {

/// The stand-in for the operator's file hosting: updates, app packages, sub-packages, models and voice messages.
/// Paths are those of the addresses, such as "/update/19.02.01.1.zip".
class ObjectStore {
public:
    /// Files in that folder are served as well, and what is put is kept there.
    void setFolder(std::string folder) { folder_ = std::move(folder); }

    void put(const std::string& path, std::string bytes);
    /// Puts an archive, and beside it its signature by that Ed25519 key.
    void putSigned(const std::string& path, const std::string& archive, std::string_view privateKey);
    std::optional<std::string> find(const std::string& path) const;
    void remove(const std::string& path);

private:
    std::string folder_;
    std::map<std::string, std::string> objects_;
};

}  // namespace server
