/*
 * Runs the game server and its HTTP side until a signal asks for the end. The signal handler only
 * sets a flag, which `serve` reads between two polls, so shutdown happens in ordinary code and not
 * inside a handler.
 */
#include <csignal>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "server/Server.h"
#include "server/http/HttpServer.h"

namespace {

constexpr double kIdleWait = 0.02;

// A handler may interrupt any instruction, and this is the kind of object that the language lets
// it write.
volatile std::sig_atomic_t stopRequested = 0;

/// Beside the client's folder, so that neither can damage the other.
std::string savePath() {
    // The writable path must end in a separator: "/data/client/" gives
    // "/data/cloudroad-server/world.json", worked out from the text alone, without looking at the
    // disk.
    return std::filesystem::path(files().getWritablePath() + "../cloudroad-server/world.json").lexically_normal();
}

void serve() {
    server::Server::loadTables();
    server::Server game(
        {.port = server::Server::kDefaultPort, .savePath = savePath(), .httpPort = server::HttpServer::kDefaultPort});
    // Only the last part of the path is swapped, so the objects lie beside world.json.
    game.http().objects().setFolder(std::filesystem::path(savePath()).replace_filename("objects"));
    printRelease("The local server listens on 127.0.0.1:%d and :%d, and saves to %s", game.port(), game.http().port(),
                 savePath());
    while (!stopRequested) game.poll(kIdleWait);
}

}  // namespace

int main() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { stopRequested = 1; });
    int status = EXIT_SUCCESS;
    try {
        serve();
    } catch (const std::exception& error) {
        printRelease("The local server stops: %s", error.what());
        status = EXIT_FAILURE;
    }
    // Reached after success and failure alike, and by then `serve` has destroyed its server.
    shutDownServices();
    return status;
}
