#pragma once
// The live world: every entity of the active scene and the ones kept across
// loads, the indexes that find them, the hook lists that run them, and the
// timed sequences. The frame's order is driven by Game; each phase is one
// call here.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Sequence.hpp"
#include "platform/scene/Services.hpp"
#include "platform/scene/Tag.hpp"
#include "platform/scene/Time.hpp"

namespace engine {

// Where scenes come from (the data layer). Scenes are checked before the
// first frame, so loading a known scene cannot fail half-way.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool hasScene(std::string_view name) const = 0;
    virtual int buildIndexOf(std::string_view name) const = 0;  // -1 if not in the scene list
    // Builds the scene's entities into `scene` (no hooks run; the scene wakes them).
    virtual void build(Scene& scene, std::string_view name) const = 0;
    virtual TemplateRef findTemplate(std::string_view path) const = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- services, handed over by the host (Services.hpp) ---------------------------
    // Each accessor expects its service to be there; a scene built by a test
    // for one purpose may leave the others out.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    InputState& input() const { return *services_.input; }
    PhysicsWorld& physics() const { return *services_.physics; }
    PhysicsWorld* physicsIfAny() const { return services_.physics; }
    PreferencesStore& store() const { return *services_.store; }
    Random& random() const { return *services_.random; }
    AudioSystem& audio() const { return *services_.audio; }
    Haptics& haptics() const { return *services_.haptics; }
    RewardedVideo& video() const { return *services_.video; }
    Purchases& purchases() const { return *services_.purchases; }
    Analytics& analytics() const { return *services_.analytics; }
    Browser& browser() const { return *services_.browser; }
    const Services& services() const { return services_; }
    void setServices(const Services& services) { services_ = services; }
    void setSource(const SceneSource* source) { source_ = source; }
    const SceneSource* source() const { return source_; }

    // ---- entities ------------------------------------------------------------------
    // A new active entity; its components' hooks run as they are added.
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    // Instantiates a template; create and enable hooks have run when it returns.
    // An empty template spawns nothing and returns nullptr.
    Entity* spawn(const TemplateRef& tpl, Vec3 position, Vec3 eulerAngles = {}, Entity* parent = nullptr);
    Entity* spawn(const TemplateRef& tpl, Entity* parent = nullptr);
    // Marks the entity and its children destroyed now (Ref::alive() turns false)
    // and frees them at the end of the frame.
    void destroy(Entity* entity);
    void destroy(Entity& entity) { destroy(&entity); }

    // ---- finding ---------------------------------------------------------------------
    // The first active entity with the tag, in creation order; nullptr if none.
    Entity* findWithTag(const Tag& tag) const;
    Entity* findWithTag(std::string_view tag) const;
    std::vector<Entity*> findAllWithTag(const Tag& tag) const;
    std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    // The first active entity with the name; "A/B/C" walks down from a root named A.
    Entity* find(std::string_view nameOrPath) const;
    // The first component of exactly type T on an active entity.
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    // The same into a list the caller keeps (emptied first), which spares an
    // allocation to whoever asks every frame.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const;
    // Every entity not yet destroyed, roots first in creation order.
    std::vector<Entity*> roots() const;
    size_t liveEntityCount() const { return liveEntities_; }
    size_t liveComponentCount() const { return liveComponents_; }

    // ---- scenes ----------------------------------------------------------------------
    // Loads a scene by name at the end of this frame.
    void loadScene(std::string name);
    bool loadPending() const { return !pendingLoad_.empty(); }
    const std::string& activeSceneName() const { return activeName_; }
    int activeBuildIndex() const { return activeBuildIndex_; }
    // Loads a scene at once, outside the frame (start-up and tests).
    void loadSceneNow(std::string_view name);

    // ---- the frame's phases, called by Game ----------------------------------------
    void runStarts();
    void runPhysicsStepHooks(float dt);
    void runTicks(float dt);
    void runSequences();
    void runLateTicks(float dt);
    void endFrame();

    // ---- for the data layer and the engine ---------------------------------------
    // While a build is open, entities and components are created without hooks;
    // closing it wakes everything made since it opened, in creation order.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    private:
        Scene& scene_;
        size_t firstEntity_;
    };
    bool building() const { return buildDepth_ > 0; }

    // Timed sequences (see Component::startSequence).
    SequenceId startSequence(Entity& owner, Sequence sequence);
    bool sequenceRunning(SequenceId id) const;
    void stopSequence(SequenceId id);

    // Calls `f(component)` for every live component that overrides a contact
    // or overlap hook; used by the physics layer to dispatch.
    template <class F>
    void forEachHooked(const Entity& e, uint32_t hookBit, F&& f) const {
        // Index loop: a hook may add components to the entity.
        const auto& list = e.components();
        for (size_t i = 0; i < list.size(); ++i) {
            Component& c = *list[i];
            if ((c.hooks_ & hookBit) && c.isActiveAndEnabled() && c.started()) f(c);
        }
    }

private:
    friend class Entity;
    friend class Component;

    struct SequenceSlot {
        SequenceId id;
        Sequence::Handle handle;
        Ref<Entity> owner;
        uint64_t suspendedFrame;
    };

    void entityCreated(Entity& e);
    void componentAdded(Component& c);
    void pauseTicks(Component& c);
    void resumeTicks(Component& c);
    void wake(Component& c);
    void sleep(Component& c);
    void entityActivityChanged(Entity& e, bool nowActive);
    void tagChanged(Entity& e, const Tag& oldTag);
    void nameChanged(Entity& e, const std::string& oldName);
    void freeDestroyed();
    // Takes the entities of `doomed` (the set `gone`) out of the indexes.
    void unindex(const std::vector<Entity*>& doomed, const std::unordered_set<Entity*>& gone);
    void compactHookLists();
    bool resumeSequence(SequenceSlot& slot);  // false when it has ended
    Entity* findRootPath(std::string_view path) const;

    Time time_;
    Services services_;
    const SceneSource* source_ = nullptr;

    std::vector<std::unique_ptr<Entity>> entities_;  // creation order
    std::vector<Entity*> pendingDestroy_;
    std::vector<std::vector<Entity*>> byTag_;        // by Tag::id(), creation order
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<Entity*>, NameHash, std::equal_to<>> byName_;
    std::vector<std::vector<Component*>> byClass_;   // by Component::classId(), creation order
    std::vector<Component*> ticks_, lateTicks_, physicsSteps_, sceneLoaded_;  // each in creation order
    size_t tickCursor_ = 0;    // the tick running now, while runTicks runs
    bool runningTicks_ = false;
    uint64_t nextComponentOrder_ = 1;
    std::vector<Component*> pendingStart_;
    bool hookListsDirty_ = false;
    size_t liveEntities_ = 0;
    size_t liveComponents_ = 0;
    int buildDepth_ = 0;
    uint64_t nextEntityId_ = 1;

    std::vector<SequenceSlot> sequences_;
    SequenceId nextSequenceId_ = 1;

    std::string pendingLoad_;
    std::string activeName_;
    int activeBuildIndex_ = -1;
};

template <class T>
T* Scene::findObjectOfType() const {
    const uint32_t id = componentClassId<T>();
    if (id >= byClass_.size()) return nullptr;
    for (Component* c : byClass_[id])
        if (c && c->alive() && c->entity().activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
}

template <class T>
void Scene::findObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    const uint32_t id = componentClassId<T>();
    if (id >= byClass_.size()) return;
    for (Component* c : byClass_[id])
        if (c && c->alive() && c->entity().activeInHierarchy()) out.push_back(static_cast<T*>(c));
}

template <class T>
std::vector<T*> Scene::findObjectsOfType() const {
    std::vector<T*> out;
    findObjectsOfType(out);
    return out;
}

}  // namespace engine
