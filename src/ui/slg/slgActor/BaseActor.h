#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "types/SlgType.h"

class CoverFade;
class ImageView;
class LoadingBar;
class SlgMapObjPool;
class Sprite;
class Text;

/// What every object on the world map shares: the widget it is drawn on (it lives as a component of that widget, so
/// the layer's node pool keeps both alive together), its kind, the name plate with level, name and progress bar, a
/// figure, an area decal, one pooled skeletal animation, an optional periodic update, and how it is put into a layer
/// node and taken off the map. Each kind keeps its own record (`MapActor`). The reference count mirrors the references
/// that the node pool holds, and the last release ends the actor (`onDestroy`).
class BaseActor : public Component {
public:
    BaseActor(Node& widget, SLG_MAP_POOL_OBJ_TYPE kind);

    /// Makes an actor of that kind on the widget and binds it to the pool.
    template <class T>
    static T& create(Node& widget, SlgMapObjPool& pool) {
        T& actor = widget.addComponent<T>();
        actor.setObjPool(pool);
        actor.attachWidget();
        return actor;
    }
    /// The actor that a pooled widget carries, if it is one of that class. The map's passes look each object's actor
    /// up every frame: it is found by its family, and only a class below `BaseActor` takes a cast.
    template <class T = BaseActor>
    static T* of(const Node& widget) {
        for (const Ref<Component>& component : widget.getComponents()) {
            if (component->family() != &kFamily) continue;
            auto* actor = static_cast<BaseActor*>(component.get());
            if constexpr (std::is_same_v<T, BaseActor>) {
                return actor;
            } else {
                return dynamic_cast<T*>(actor);
            }
        }
        return nullptr;
    }

    SLG_MAP_POOL_OBJ_TYPE getActorType() const { return kind_; }
    /// The side of the footprint, in tiles.
    virtual int getObjSize() const { return 1; }
    virtual bool isPrivate() const { return false; }
    virtual bool hasData() const = 0;
    /// Binds the name plate; the widget stands on its bottom centre.
    virtual void attachWidget();
    void setObjPool(SlgMapObjPool& pool) { pool_ = &pool; }
    Node& getWidget() const { return node(); }

    /// "" hides the figure.
    void setActorSprite(std::string_view frame);
    void setWorldAreaSprite(std::optional<std::string_view> frame);
    /// The decal of the tile's world area, `prefix` followed by the area, for areas 1 to 6; the middle area and the
    /// tiles outside every area have none.
    void showWorldAreaOf(int key, std::string_view prefix);
    /// One pooled skeletal animation of that effect; "" removes it.
    virtual void setActorSpine(std::string_view effect, double offsetY = 0);
    void setActorSpineScale(double scale);
    virtual void changeActorSpineAnimation(std::string_view animation);
    virtual void clearActorSpine();
    /// What it shows now, for the layers and the tests: the figure, the decal and the skeletal animation with its
    /// effect name; null where there is none.
    Sprite* getActorSprite() const { return figure_.get(); }
    Sprite* getWorldAreaSprite() const { return areaDecal_.get(); }
    Node* getActorSpine() const { return spine_.get(); }
    const std::string& getActorSpineName() const { return spineName_; }
    void setNamePos(double y);
    /// A bullet exploded on the actor's tile.
    virtual void onHurted() {}
    void setName(std::string_view text, std::optional<uint32_t> rgb = {});
    virtual double calcNameContentWidth() const;
    virtual void adjustNamePosX();
    void setProgressVisible(bool visible);
    /// Fades the name plate out while it lies under the cover, and back in once it has come out. An actor that the
    /// view hides lies off screen, where nothing covers it. Gives whether the plate is at rest: shown or faded out as
    /// its verdict says, or without a plate in sight to fade.
    bool keepNameClearOf(const CoverFade& fade) const;
    void setLevel(int level);
    virtual void setPosition(Vec2 point) { node().setPosition(point); }
    void setVisible(bool visible) { node().setVisible(visible); }

    /// Every `interval` seconds (0: every frame), until stopped; a second call changes nothing.
    void scheduleUpdate(double interval = 0);
    void unscheduleUpdate();
    virtual void updateFunc(double /*dt*/) {}
    /// Into the layer node at that z-order; already there, only the z-order changes.
    virtual void setParentLayout(Node& layerNode, int zOrder);
    /// Off the map: the animation back to the pool, the update stopped, the widget detached, the record forgotten.
    virtual void removeFromParent();

    /// The node pool takes one reference when it makes the actor and gives it back when it lets the actor go.
    virtual void retain() { ++references_; }
    /// At 0 the actor ends: `onDestroy` runs once.
    virtual void release();
    int getReferenceCount() const { return references_; }
    /// The actor will not be used again; the base forgets its pool.
    virtual void onDestroy() { pool_ = nullptr; }

    static constexpr int kFigureZ = 10;
    static constexpr int kAreaZ = 11;
    static constexpr int kSpineZ = 20;
    static constexpr int kNameZ = 999;

    /// The plate's left margin, before the level.
    static constexpr double kNameLeft = 6;
    /// The level label's least width, before the name.
    static constexpr double kLevelMinWidth = 23;

protected:
    virtual void dropData() = 0;
    SlgMapObjPool* pool() const { return pool_; }
    Node* namePlate() const { return panName_.get(); }
    Node* spineNode() const { return spine_.get(); }
    const std::string& spineName() const { return spineName_; }
    void setSpineName(std::string_view name) { spineName_ = name; }
    Text* nameLabel() const { return txtName_.get(); }
    Text* levelLabel() const { return txtLvl_.get(); }
    Node* progressBar() const { return progress_.get(); }
    Node* progressBg() const { return progressBg_.get(); }
    double namePosX() const { return namePosX_; }
    /// The plate's background, an atlas frame; it keeps its nine slices whatever its width.
    void setNameBg(std::string_view frame);
    /// 0 to 100, on the plate's bar.
    void setProgressPercent(double percent);
    /// The level label's slot: its width, at least `kLevelMinWidth`; 0 without a label.
    double levelSlotWidth() const;
    /// The level at the left of the plate and the name right after it.
    void layNameLabels();

private:
    /// What every actor sets as its family.
    static const char kFamily;

    Sprite& ensureSprite(Weak<Sprite>& sprite, int zOrder);

    SLG_MAP_POOL_OBJ_TYPE kind_;
    SlgMapObjPool* pool_ = nullptr;
    Weak<Node> panName_;
    Weak<Node> nameBg_;
    Weak<Text> txtLvl_;
    Weak<Text> txtName_;
    Weak<Node> progressBg_;
    Weak<Node> progress_;
    double namePosX_ = 0;
    /// The cover's version and the shape epoch of the pass that last reached the plate's verdict: while the version
    /// holds and nothing in the widget's subtree has changed its shape since, the verdict does.
    mutable uint64_t judgedAt_ = 0;
    mutable uint32_t judgedShape_ = 0;
    mutable bool plateClear_ = true;
    Weak<Sprite> figure_;
    Weak<Sprite> areaDecal_;
    Ref<Node> spine_;
    std::string spineName_;
    bool scheduled_ = false;
    int references_ = 0;
};

/// An actor that shows one record of its kind. The pool makes actors ahead without a record; `updateInfo` with none
/// then changes nothing.
template <class Record>
class MapActor : public BaseActor {
public:
    using BaseActor::BaseActor;
    using RecordType = Record;

    void setData(const Record& record) { record_ = record; }
    const Record* getData() const { return record_ ? &*record_ : nullptr; }
    bool hasData() const override { return record_.has_value(); }
    int getObjSize() const override {
        if constexpr (requires(const Record& r) { r.objSize; }) {
            return record_ ? std::max(1, record_->objSize) : 1;
        } else {
            return 1;
        }
    }
    bool isPrivate() const override {
        if constexpr (requires(const Record& r) { r.bPrivate; }) {
            return record_ && record_->bPrivate;
        } else {
            return false;
        }
    }
    /// Stores the record and redraws the actor from it.
    virtual void updateInfo(const Record* record) {
        if (record) setData(*record);
    }

protected:
    void dropData() override { record_.reset(); }

private:
    std::optional<Record> record_;
};
