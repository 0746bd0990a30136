/*
 * Counts references and puts off deletion: the last release marks the object's token as gone and
 * queues the object, and `destroyReleased` deletes it if it is still unreferenced. A token
 * outlives its object until the last holder drops it.
 */
#include "engine/core/Ref.h"

#include <vector>

#include "engine/core/Error.h"

namespace {

/// Never destroyed, since handles in static objects are released after any static list would be.
std::vector<const RefCounted*>& released() {
    static auto* list = new std::vector<const RefCounted*>;
    return *list;
}

}  // namespace

void LifeToken::drop(LifeToken* token) {
    if (token && --token->holders == 0) delete token;
}

Owner::Owner() : token_(new LifeToken) {}

Owner::~Owner() {
    token_->exists = false;
    LifeToken::drop(token_);
}

void RefCounted::retain() const {
    // An object retained again while queued counts as existing once more.
    if (references_++ == 0) lifeToken()->exists = true;
}

void RefCounted::release() const {
    if (--references_ > 0) return;
    lifeToken()->exists = false;
    // The flag keeps an object released, retained and released again from being queued, and so
    // deleted, twice.
    if (!std::exchange(queued_, true)) released().push_back(this);
}

void RefCounted::destroyReleased() {
    while (!released().empty()) {
        const RefCounted* object = released().back();
        // Removed before the deletion, since a destructor may release further objects onto this
        // list; the loop takes those too.
        released().pop_back();
        if (object->references_ == 0) {
            delete object;
        } else {
            object->queued_ = false;
        }
    }
}

void failEmptyHandle(const std::type_info& type) {
    fail("an empty %s was used", typeName(type));
}
