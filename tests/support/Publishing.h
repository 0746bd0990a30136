#pragma once

#include "config/Settings.h"
#include "engine/platform/Archive.h"
#include "engine/platform/Crypto.h"
#include "server/http/HttpServer.h"

/// Puts an archive on the local server, signed with a key made for this process, which the client is told to trust.
/// Gives the archive's address.
inline std::string publishArchive(server::Server& server, const std::string& path,
                                  const std::vector<ArchiveEntry>& entries) {
    static const std::string privateKey = crypto::newEd25519PrivateKey();
    settings().updatePublicKey = crypto::toHex(crypto::ed25519PublicKey(privateKey));
    server.http().objects().putSigned(path, packArchive(entries), privateKey);
    return server.http().url() + path;
}

/// How often the file itself has been asked for, leaving out the queries of its size.
inline int downloadsOf(server::Server& server, std::string_view path) {
    return int(std::ranges::count(server.http().received(path), "GET", &server::HttpCall::method));
}
