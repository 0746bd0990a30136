#pragma once

#include <string>
#include <string_view>

#include "server/StateStore.h"

namespace server {

/// The world's file and, beside it, its journal. The file holds the whole world as one JSON text, as
/// `World::takeWhole` spells it, with the name of its journal; the journal holds a first line with that name and then
/// one line for each round of saving that changed something, with the records that it changed (`World::takeChanges`),
/// and of a record saved by its entries the entries alone, under a key of their own. So a round's write follows what
/// it changed, and the whole world is written anew only when the journal has grown as large as it, or at a clean
/// stop. Every write is synced before it answers true.
class Journal {
public:
    /// Beside the world's file.
    static std::string pathOf(const std::string& savePath) { return savePath + ".journal"; }

    /// The saved world with the lines of its journal read over it, each record as its text, as `World` takes it;
    /// absent when there is none. Its reading makes no tree of the whole world's values. A file that is not a saved
    /// world is set aside. A journal named for another file (left by a stop after the file was written anew, before
    /// the journal was) is not read; nor is a last line that was not written whole, nor anything after a damaged
    /// line, which keeps a copy of the journal beside it (the start writes the world anew). A file without a
    /// journal's name is read as it is.
    static std::optional<SavedWorld> load(const std::string& savePath);
    /// As `load`, as `World::save` gives it; absent when there is none.
    static Value read(const std::string& savePath);

    /// A journal this long is not written anew, however small the world: reading it back stays quick.
    static constexpr size_t kLeastBound = 4 << 20;

    /// Nothing is written for an empty path. With a `bound`, the journal is full at that many bytes, whatever the
    /// world's size.
    explicit Journal(std::string savePath, size_t bound = 0) : savePath_(std::move(savePath)), bound_(bound) {}

    /// Writes the whole world anew, as `World::takeWhole` spells it, under a new name for its journal, and then the
    /// journal empty. Until both have been written, the former file and journal stand; a stop between the two leaves
    /// the new file, which reads without the former journal.
    bool rewrite(std::string world);
    /// One line of changes at the journal's end. A failure may leave a part of the line: the next write must be a
    /// `rewrite`.
    bool append(std::string_view line);
    bool isEmpty() const { return lineBytes_ == 0; }
    /// Whether the journal holds as much as the world, or more, and a `rewrite` is due.
    bool isFull() const;

private:
    std::string savePath_;
    size_t bound_;
    size_t wholeBytes_ = 0;
    size_t lineBytes_ = 0;
};

}  // namespace server
