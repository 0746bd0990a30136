#pragma once

#include <memory>

#include "engine/core/Callback.h"
#include "engine/render/Picture.h"

/// Supplies the pictures that have no file.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    /// Null when the source does not know the path. It must be cheap: painting is left to the picture's painter.
    virtual Ref<Picture> findPicture(std::string_view path) = 0;
};

/// Finds pictures by path and remembers them: first a file on the search path, then the source. A path that begins
/// with "#" names a frame of a sheet.
class Pictures : public Owner {
public:
    Pictures();
    ~Pictures() override;

    void setSource(std::shared_ptr<PictureSource> source);
    /// Null when there is none, or its file is damaged.
    Ref<Picture> find(std::string_view path);
    /// As `find`, but what is missing is noted as unresolved and gives a transparent stand-in. Null for an empty path.
    Ref<Picture> get(std::string_view path);
    /// Makes a picture made in code, or a frame ("#name"), known by that path until it is forgotten.
    void add(std::string_view path, const Ref<Picture>& picture);
    /// The next request looks again, as is needed after the file has been replaced.
    void forget(std::string_view path);
    /// As `forget`, for everything that was found by path.
    void forgetAll();
    /// Forgets what was found by path and is shown by no node.
    void removeUnused();

    /// Decodes the picture's file on another thread, or paints its recipe there where it may, then calls `done` in a
    /// later frame: its first drawing then only uploads it.
    void loadInBackground(std::string_view path, Task done);

private:
    struct State;
    std::unique_ptr<State> state_;
};

Pictures& pictures();
