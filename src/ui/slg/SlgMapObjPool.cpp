/*
 * Recycles map nodes by kind, and for some kinds by name as well, using make, reuse and discard
 * functions registered per kind. A new object is tagged with its serial, kind and, where needed,
 * name, and those tags lead it back to the right idle list when it is returned. The pool holds a
 * reference to each object it has made, handed out or idle, until the object is discarded or the
 * pool is destroyed.
 */
#include "ui/slg/SlgMapObjPool.h"

#include "config/EffMgrConfig.h"
#include "engine/core/Error.h"
#include "engine/core/Findings.h"
#include "engine/render/Sprite.h"
#include "ui/common/Spine.h"
#include "ui/slg/slgActor/BaseActor.h"

// All idle sprites share one list, so the reuse function has to set the texture again; without
// arguments the old texture stays.
SlgMapObjPool::SlgMapObjPool() {
    setMapObjPoolFunc(
        SLG_MAP_POOL_OBJ_TYPE::Sprite,
        [](const Args& args) -> Ref<Node> {
            return make<Sprite>(args.empty() ? std::string() : args.front().text() + ".png");
        },
        [](Node& object, const Args& args) {
            if (auto* sprite = dynamic_cast<Sprite*>(&object); sprite && !args.empty()) {
                sprite->setTexture(args.front().text() + ".png");
            }
        });
    // Kept by name and without a reuse function: an idle effect is handed out only for the name it
    // was made with, so there is nothing to change on it.
    setMapObjPoolFunc(
        SLG_MAP_POOL_OBJ_TYPE::Spine,
        [](const Args& args) -> Ref<Node> {
            if (args.empty()) return nullptr;
            // An effect without a row would show the stand-in skeleton all over the map: it shows nothing instead.
            if (!EffMgrConfig.find(args.front().text())) {
                noteUnresolved("effect", args.front().text());
                return nullptr;
            }
            return Spine::create(args.front().text(), {.sub_file_idx = 2});
        },
        {}, {}, true);
}

SlgMapObjPool::~SlgMapObjPool() {
    onDestroy();
}

void SlgMapObjPool::setMapObjPoolFunc(SLG_MAP_POOL_OBJ_TYPE kind, Make make, Reuse reuse, Discard discard,
                                      bool keptByName) {
    kinds_[kind] = {std::move(make), std::move(reuse), std::move(discard), keptByName};
}

// Tags a newly made object, once in its life. An actor gets an extra retain here, which discard or
// onDestroy pays back with one release.
void SlgMapObjPool::file(Node& object, SLG_MAP_POOL_OBJ_TYPE kind, std::string_view name) {
    if (!object.getExData(kSerialKey).isNil()) fail("a map object is filed in its pool twice");
    object.setExData(kSerialKey, ++serial_);
    object.setExData(kKindKey, int(kind));
    if (kinds_[kind].keptByName) object.setExData(kNameKey, std::string(name));
    all_[serial_] = &object;
    if (BaseActor* actor = BaseActor::of(object)) {
        actor->retain();
        ++actorsMade_;
    }
}

Ref<Node> SlgMapObjPool::getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE kind, const Args& args) {
    const auto registered = kinds_.find(kind);
    if (registered == kinds_.end() || !registered->second.make) {
        fail("map object pool: no make function for kind %d", int(kind));
    }
    const Kind& functions = registered->second;
    const std::string name = functions.keptByName && !args.empty() ? args.front().text() : std::string();
    // This access creates the kind's entry in idle_, even when the list is empty. retMapObjToPool
    // relies on that entry to tell that the kind has been handed out.
    std::vector<Ref<Node>>& idle = idle_[kind][name];
    if (idle.empty()) {
        Ref<Node> object = functions.make(args);
        // A make function may decline by returning null; that passes to the caller and nothing is
        // filed.
        if (!object) return nullptr;
        file(*object, kind, name);
        return object;
    }
    Ref<Node> object = std::move(idle.back());
    idle.pop_back();
    if (functions.reuse) functions.reuse(*object, args);
    return object;
}

std::optional<SLG_MAP_POOL_OBJ_TYPE> SlgMapObjPool::kindOf(const Node& object) {
    const Value& kind = object.getExData(kKindKey);
    if (kind.isNil()) return {};
    return SLG_MAP_POOL_OBJ_TYPE(kind.asInt());
}

void SlgMapObjPool::retMapObjToPool(const Ref<Node>& object) {
    if (!object) return;
    // Null is ignored, but an object without a kind tag, or of a kind with no idle entry, is an
    // error.
    const std::optional<SLG_MAP_POOL_OBJ_TYPE> kind = kindOf(*object);
    const auto lists = kind ? idle_.find(*kind) : idle_.end();
    if (lists == idle_.end()) {
        fail("map object pool: an object of a kind it never handed out came back");
    }
    const Value& name = object->getExData(kNameKey);
    std::vector<Ref<Node>>& idle = lists->second[name.isNil() ? std::string() : name.text()];
    // Once the list for this name holds kIdleLimit objects, a further one is discarded instead of
    // kept.
    if (idle.size() < kIdleLimit) {
        idle.push_back(object);
        return;
    }
    discard(object, *kind);
}

// The caller's reference keeps the object alive after its all_ entry goes, so the discard function
// and the release still have a valid object.
void SlgMapObjPool::discard(const Ref<Node>& object, SLG_MAP_POOL_OBJ_TYPE kind) {
    all_.erase(object->getExData(kSerialKey).asInt());
    if (const Kind& functions = kinds_[kind]; functions.discard) functions.discard(*object);
    if (BaseActor* actor = BaseActor::of(*object)) actor->release();
}

void SlgMapObjPool::initPoolObjCount(SLG_MAP_POOL_OBJ_TYPE kind, int count) {
    const auto registered = kinds_.find(kind);
    if (registered == kinds_.end() || !registered->second.make) return;
    for (int i = 0; i < count; ++i) {
        // Makes objects without arguments, so a kind that needs a name, such as Spine, returns
        // null and is skipped; initPoolObjCountEx serves those.
        Ref<Node> object = registered->second.make({});
        if (!object) continue;
        file(*object, kind, {});
        idle_[kind][""].push_back(std::move(object));
    }
}

// Suits kinds kept by name: for the others getMapObjFromPool looks only under the empty name.
void SlgMapObjPool::initPoolObjCountEx(SLG_MAP_POOL_OBJ_TYPE kind, std::string_view name, int count) {
    const auto registered = kinds_.find(kind);
    if (registered == kinds_.end() || !registered->second.make) return;
    for (int i = 0; i < count; ++i) {
        Ref<Node> object = registered->second.make({std::string(name)});
        if (!object) continue;
        file(*object, kind, name);
        idle_[kind][std::string(name)].push_back(std::move(object));
    }
}

void SlgMapObjPool::onDestroy() {
    // Taking the map out first means a second call, such as the destructor's after an explicit
    // one, finds nothing to release twice. The local map keeps each object alive through the loop,
    // including those still handed out.
    const std::map<int64_t, Ref<Node>> made = std::exchange(all_, {});
    idle_.clear();
    for (const auto& [serial, object] : made) {
        if (BaseActor* actor = BaseActor::of(*object)) actor->release();
    }
}

// Asking creates no entry in idle_, so it cannot make a kind look as if it had been handed out.
size_t SlgMapObjPool::idleCount(SLG_MAP_POOL_OBJ_TYPE kind, std::string_view name) const {
    const auto lists = idle_.find(kind);
    if (lists == idle_.end()) return 0;
    const auto list = lists->second.find(name);
    return list == lists->second.end() ? 0 : list->second.size();
}
