/*
 * Keeps bytes under web paths, in memory while no folder is set and in files below the folder once
 * there is one. A lookup tries memory first and then the folder. The catch-all route at the end
 * answers with what a lookup finds, or with 404.
 */
#include "server/http/ObjectStore.h"

#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "server/http/HttpServer.h"

namespace server {
namespace {

// The part after the leading slash is judged as a relative path: "/update/a.zip" as
// "update/a.zip". That slash also separates the folder from the path where the two are joined.
bool staysInside(const std::string& path) {
    return path.starts_with('/') && isContainedPath(path.substr(1));
}

}  // namespace

void ObjectStore::put(const std::string& path, std::string bytes) {
    require(staysInside(path), HttpStatus::BadRequest);
    if (folder_.empty()) {
        objects_[path] = std::move(bytes);
    } else {
        require(files().write(folder_ + path, bytes), HttpStatus::Failed);
    }
}

void ObjectStore::remove(const std::string& path) {
    require(staysInside(path), HttpStatus::BadRequest);
    objects_.erase(path);
    if (!folder_.empty()) files().removeFile(folder_ + path);
}

void ObjectStore::putSigned(const std::string& path, const std::string& archive, std::string_view privateKey) {
    put(path, archive);
    put(path + ".sig", crypto::signEd25519(privateKey, archive));
}

std::optional<std::string> ObjectStore::find(const std::string& path) const {
    if (const auto kept = objects_.find(path); kept != objects_.end()) return kept->second;
    // A path that leaves the folder finds nothing here, whereas `put` and `remove` refuse it with
    // 400.
    return !folder_.empty() && staysInside(path) ? readWholeFile(folder_ + path) : std::nullopt;
}

/// Whatever no other route answers.
ROUTE(Object, "/*") {
    std::optional<std::string> bytes = server.http().objects().find(call.path);
    // Where no sub-packages are published, the app is whole.
    if (!bytes && call.path.ends_with("/sub_pkg_cfg.txt")) return HttpAnswer::json(Value::list());
    require(bytes.has_value(), HttpStatus::NotFound);
    return {std::move(*bytes)};
}

}  // namespace server
