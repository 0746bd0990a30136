/*
 * Looks pictures up by path and remembers what it finds. `find`, `get` and `loadInBackground` all
 * go through `State::lookUp`, where a readable file wins over the source's picture but borrows its
 * insets. A file is only measured there; its pixels are decoded at the first drawing, or ahead of
 * it by `loadInBackground`, which leaves them in the `PictureFile` that the picture's loader
 * shares. Pictures put in by `add` stay through a change of source and through the bulk clean-ups.
 */
#include "engine/render/Pictures.h"

#include "engine/core/Findings.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/Io.h"
#include "engine/render/Renderer.h"

namespace {

constexpr Size kStandInSize{2, 2};

/// A picture's file, which may have been decoded ahead of its first drawing.
struct PictureFile {
    std::string fullPath;
    Image decoded;

    // Works from the path alone, so that another thread can call it without touching `decoded`.
    static Image decode(const std::string& path) { return Image::decode(readWholeFile(path).value_or(""), path); }

    Image load() {
        try {
            // The image decoded ahead is given away once; a later request reads the file again. A
            // failure ahead leaves `decoded` empty, so it is met again and printed here.
            return decoded.isEmpty() ? decode(fullPath) : std::exchange(decoded, {});
        } catch (const Error& error) {
            printError(error.what());
            return {};
        }
    }
};

/// A file that replaces one of the source's pictures is sliced in the same proportions.
Insets insetsLike(const Picture& model, Size size) {
    // A model 100 by 50 with 10 at the left and 5 at the top gives a file of 200 by 150 insets of
    // 20 and 15.
    const Insets insets = model.getInsets();
    if (insets == Insets{}) return insets;
    const double x = size.width / model.getSize().width;
    const double y = size.height / model.getSize().height;
    return {insets.top * y, insets.right * x, insets.bottom * y, insets.left * x};
}

}  // namespace

struct Pictures::State {
    struct Entry {
        Ref<Picture> picture;
        // Shared with the picture's loader and with a decoding under way, so that it outlasts the
        // entry.
        std::shared_ptr<PictureFile> file;
        bool added = false;
    };
    struct PathHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::shared_ptr<PictureSource> source;
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> entries;

    const Entry* lookUp(std::string_view path) {
        if (const auto known = entries.find(path); known != entries.end()) return &known->second;
        if (path.empty()) return nullptr;
        // The source is asked even when there is a file, because `useFile` needs its insets.
        Entry entry{source ? source->findPicture(path) : nullptr};
        if (const std::string fullPath = files().fullPathForFilename(path); !fullPath.empty()) useFile(entry, fullPath);
        if (entry.picture) entry.picture->setPath(path);
        // A path with nothing behind it is not remembered, so each request looks again. A damaged
        // file is, and is therefore not reported each time.
        if (!entry.picture && !entry.file) return nullptr;
        return &entries.emplace(path, std::move(entry)).first->second;
    }

    static void useFile(Entry& entry, const std::string& fullPath) {
        entry.file = std::make_shared<PictureFile>(PictureFile{fullPath});
        const std::optional<Size> size = Image::measure(readWholeFile(fullPath).value_or(""));
        if (!size) return printError("%s: not a PNG or JPEG picture", fullPath);
        const Insets insets = entry.picture ? insetsLike(*entry.picture, *size) : Insets{};
        entry.picture = Picture::bitmap(
            *size, [file = entry.file] { return file->load(); }, insets);
    }
};

Pictures& pictures() {
    return service<Pictures>();
}

Pictures::Pictures() : state_(std::make_unique<State>()) {}
Pictures::~Pictures() = default;

void Pictures::setSource(std::shared_ptr<PictureSource> source) {
    state_->source = std::move(source);
    std::erase_if(state_->entries, [](const auto& entry) { return !entry.second.added; });
}

Ref<Picture> Pictures::find(std::string_view path) {
    const State::Entry* entry = state_->lookUp(path);
    return entry ? entry->picture : nullptr;
}

Ref<Picture> Pictures::get(std::string_view path) {
    Ref<Picture> picture = find(path);
    if (picture || path.empty()) return picture;
    noteUnresolved("picture", path);
    picture = Picture::bitmap(kStandInSize, [] { return Image(1, 1); });
    picture->setPath(path);
    return picture;
}

void Pictures::add(std::string_view path, const Ref<Picture>& picture) {
    picture->setPath(path);
    state_->entries[std::string(path)] = {picture, nullptr, true};
}

void Pictures::forget(std::string_view path) {
    state_->entries.erase(std::string(path));
}

void Pictures::forgetAll() {
    std::erase_if(state_->entries, [](const auto& pair) { return !pair.second.added; });
}

void Pictures::removeUnused() {
    std::erase_if(state_->entries, [](const auto& pair) {
        const State::Entry& entry = pair.second;
        // A count of 1 is the map's own reference.
        return !entry.added && (!entry.picture || entry.picture->referenceCount() == 1);
    });
}

void Pictures::loadInBackground(std::string_view path, Task done) {
    const State::Entry* entry = state_->lookUp(path);
    // The picture is held until then, so that what was made for it is not forgotten with it meanwhile.
    if (entry && !entry->file && entry->picture)
        return renderer().paintAhead(*entry->picture, {this, [picture = entry->picture, done] { done(); }});
    const std::shared_ptr<PictureFile> file = entry ? entry->file : nullptr;
    // The other thread writes only to this image; `keep` moves it into the file afterwards, so
    // `decoded` never has two threads at it.
    const auto image = std::make_shared<Image>();
    const auto decode = [image, fullPath = file ? file->fullPath : ""] {
        try {
            if (!fullPath.empty()) *image = PictureFile::decode(fullPath);
        } catch (const Error&) {
            // It is reported when the picture is drawn.
        }
    };
    // Holding the picture keeps its count above 1, so `removeUnused` leaves the entry alone
    // meanwhile. `done` is called even when the path is unknown or decoding failed.
    const auto keep = [image, file, done, picture = entry ? entry->picture : nullptr] {
        if (file) file->decoded = std::move(*image);
        done();
    };
    io().runInBackground(decode, {this, keep});
}
