#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Node.h"
#include "types/SlgType.h"

/// Keeps the map objects that scrolling detaches, for reuse. Each kind is registered with a make function and optional
/// reuse and discard functions; a kind kept by name (skeletal animations, which cannot change their skeleton) has one
/// idle list per name, the others one list for all. At most `kIdleLimit` idle objects wait in a list.
class SlgMapObjPool {
public:
    static constexpr size_t kIdleLimit = 60;
    /// The arguments of a request: for a kind kept by name, the first is the name.
    using Args = std::vector<Value>;
    using Make = std::function<Ref<Node>(const Args&)>;
    using Reuse = std::function<void(Node&, const Args&)>;
    using Discard = std::function<void(Node&)>;

    /// Registers the two kinds every pool has: atlas sprites and skeletal animations.
    SlgMapObjPool();
    SlgMapObjPool(const SlgMapObjPool&) = delete;
    ~SlgMapObjPool();

    void setMapObjPoolFunc(SLG_MAP_POOL_OBJ_TYPE kind, Make make, Reuse reuse = {}, Discard discard = {},
                           bool keptByName = false);
    /// Null when the kind has no make function or it makes nothing.
    Ref<Node> getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE kind, const Args& args = {});
    /// The caller has detached it. Beyond the idle limit the object is discarded.
    void retMapObjToPool(const Ref<Node>& object);
    void initPoolObjCount(SLG_MAP_POOL_OBJ_TYPE kind, int count);
    void initPoolObjCountEx(SLG_MAP_POOL_OBJ_TYPE kind, std::string_view name, int count);
    /// Lets go of every object made, idle or in use.
    void onDestroy();

    size_t idleCount(SLG_MAP_POOL_OBJ_TYPE kind, std::string_view name = {}) const;
    /// Every object made and not discarded.
    size_t liveCount() const { return all_.size(); }
    /// Every object made since the pool began, ahead or on request; and of them the actors.
    int64_t madeCount() const { return serial_; }
    int64_t madeActorCount() const { return actorsMade_; }

    /// What the pool writes on the objects it makes.
    static std::optional<SLG_MAP_POOL_OBJ_TYPE> kindOf(const Node& object);
    static constexpr std::string_view kKindKey = "nSlgMapObjType";
    static constexpr std::string_view kNameKey = "p_sPoolParamName";
    static constexpr std::string_view kSerialKey = "nPoolObjGuid";

private:
    struct Kind {
        Make make;
        Reuse reuse;
        Discard discard;
        bool keptByName = false;
    };
    void file(Node& object, SLG_MAP_POOL_OBJ_TYPE kind, std::string_view name);
    void discard(const Ref<Node>& object, SLG_MAP_POOL_OBJ_TYPE kind);

    int64_t serial_ = 0;
    int64_t actorsMade_ = 0;
    std::map<SLG_MAP_POOL_OBJ_TYPE, Kind> kinds_;
    std::map<SLG_MAP_POOL_OBJ_TYPE, std::map<std::string, std::vector<Ref<Node>>, std::less<>>> idle_;
    std::map<int64_t, Ref<Node>> all_;
};
