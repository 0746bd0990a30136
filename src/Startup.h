#pragma once

/// Takes the client from nothing to its first scene, and back. A failed step throws.
namespace startup {

/// Runs the start-up steps: settings, folders, versions, texts, tables, the network layer and `Game` with its frame
/// modules. No scene opens.
void prepare();
/// The first start: `prepare`, then the logo.
void launch();
/// At the end of this frame, rebuilds the game from the files as they are now and opens the login scene. Versions,
/// the server list, the channel's switches and local storage are kept.
void hotReload();
/// Reads the string table; a failure is logged, and the game goes on without its texts.
void loadStrings();
/// Undoes the steps, last first. The engine's services stay.
void shutDown();

}  // namespace startup
