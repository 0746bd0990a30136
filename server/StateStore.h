#pragma once

#include <memory>

#include "engine/core/Fields.h"

namespace server {

/// The saved records of a player or of the world: at most one of each type, made on first use and saved under the
/// type's bare name. A record stays at its address for as long as the store lives.
class StateStore {
public:
    template <Record T>
    T& state() {
        return *static_cast<T*>(open(kOperations<T>, true));
    }
    template <Record T>
    const T& state() const {
        return *static_cast<const T*>(open(kOperations<T>, false));
    }

    Value save() const;
    /// Before any record is used. Saved records that no feature asks for are kept as they are.
    void load(const Value& saved) { unread_ = saved; }

    /// From now on, remembers how each record looked before it was first handed out for changing.
    void beginChanges() { recording_ = true; }
    void endChanges(bool keep);

private:
    struct Operations {
        TypeGetter type;
        void* (*create)();
        void (*assign)(void* to, const void* from);
        void (*destroy)(void* record);
    };
    template <class T>
    static constexpr Operations kOperations{
        &typeOf<T>, []() -> void* { return new T{}; },
        [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* record) { delete static_cast<T*>(record); }};

    struct Entry {
        std::string name;
        std::shared_ptr<void> record;
        std::shared_ptr<void> before;
    };

    void* open(const Operations& operations, bool forChanging) const;

    mutable std::map<const Operations*, Entry> entries_;
    Value unread_;
    bool recording_ = false;
};

}  // namespace server
