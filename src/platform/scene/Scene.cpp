/*
 * Owns the entities of a running scene, indexes them by tag, name and component class, and drives
 * component hooks and timed sequences through the phases of a frame. New components enter the hook
 * lists at once, but inside a BuildScope their create and enable hooks wait until the outermost
 * scope ends; enabling then queues the start for runStarts. Destroying takes two steps: destroy
 * marks a subtree dead at once, and freeDestroyed later runs the goodbye hooks, clears the indexes
 * and frees the memory. Scene loads are put off to endFrame in the same way.
 */
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {
// Keeps the order of the rest, which matters because the tag and name lists are sorted by entity
// id.
void eraseValue(std::vector<Entity*>& v, Entity* e) { v.erase(std::remove(v.begin(), v.end(), e), v.end()); }
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
    // Sequences go first, so the locals in their coroutine frames are destroyed while the entities
    // still exist.
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
    // Components may look at each other while they go: tell every one first,
    // free afterwards.
    for (auto& e : entities_)
        if (!e->destroyed_) destroy(e.get());
    freeDestroyed();
}

// ---- entities ------------------------------------------------------------------------

Entity& Scene::createEntity(std::string name, Entity* parent) {
    auto owned = std::make_unique<Entity>(*this, std::move(name));
    Entity& e = *owned;
    // Ids grow with creation; tagChanged and nameChanged sort by them.
    e.id_ = nextEntityId_++;
    entities_.push_back(std::move(owned));
    if (parent) {
        e.parent_ = parent;
        parent->children_.push_back(&e);
        e.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    entityCreated(e);
    return e;
}

void Scene::entityCreated(Entity& e) {
    ++liveEntities_;
    // Tag ids are positions in byTag_: a tag with id 5 grows a table of 3 lists to 6.
    if (byTag_.size() <= e.tag_.id()) byTag_.resize(e.tag_.id() + 1);
    byTag_[e.tag_.id()].push_back(&e);
    byName_[e.name_].push_back(&e);
}

// Position and angles are world values, even under a parent. The inner block closes the build
// scope after the pose is set, so the create and enable hooks of an outermost spawn already see
// it; within another build they wait for that scope.
Entity* Scene::spawn(const TemplateRef& tpl, Vec3 position, Vec3 eulerAngles, Entity* parent) {
    if (!tpl) return nullptr;
    Entity* root;
    {
        BuildScope build(*this);
        root = &tpl.get()->instantiate(*this, parent);
        root->setPosition(position);
        root->setEulerAngles(eulerAngles);
    }
    return root;
}

Entity* Scene::spawn(const TemplateRef& tpl, Entity* parent) {
    if (!tpl) return nullptr;
    BuildScope build(*this);
    return &tpl.get()->instantiate(*this, parent);
}

// Queues just the top entity of the subtree; hooks and memory wait for freeDestroyed. Null or an
// already destroyed entity is ignored.
void Scene::destroy(Entity* entity) {
    if (!entity || entity->destroyed_) return;
    // Mark the whole subtree at once so that every handle reads it as gone.
    std::vector<Entity*> stack{entity};
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        // A child destroyed earlier was counted then, and must not lower liveEntities_ twice.
        if (e->destroyed_) continue;
        e->destroyed_ = true;
        e->life_.kill();
        --liveEntities_;
        for (auto& c : e->components_) {
            if (c->alive()) --liveComponents_;
            c->life_.kill();
            c->destroyed_ = true;
        }
        for (Entity* child : e->children_) stack.push_back(child);
    }
    pendingDestroy_.push_back(entity);
}

// Loops because onDisable and onDestroy may destroy more entities, which form the next batch.
// Within a batch the order is hooks, indexes, parent links, memory.
void Scene::freeDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<Entity*> batch;
        batch.swap(pendingDestroy_);
        // Collect each subtree, then say goodbye to every component before any memory goes.
        // A child destroyed on its own and then with its parent is in two subtrees:
        // collect each entity once.
        std::vector<Entity*> doomed;
        std::unordered_set<Entity*> seen;
        for (Entity* root : batch) {
            std::vector<Entity*> stack{root};
            while (!stack.empty()) {
                Entity* e = stack.back();
                stack.pop_back();
                if (!seen.insert(e).second) continue;
                doomed.push_back(e);
                for (Entity* child : e->children_) stack.push_back(child);
            }
        }
        for (Entity* e : doomed)
            for (auto& c : e->components_) {
                // Disable goes to components that had been enabled and destroy to those that had
                // been created, so one whose entity was never active gets neither.
                if (c->enableSent_) { c->enableSent_ = false; c->onDisable(); }
                if (c->created_) c->onDestroy();
            }
        unindex(doomed, seen);
        // Unlinking the roots is enough, since a deeper entity's parent is freed along with it.
        // Without this a surviving parent would keep a dangling child pointer.
        for (Entity* root : batch) root->detachFromParent();
        // Forces the sweep below, which calls alive() on the listed components and so must run
        // before their memory goes.
        hookListsDirty_ = true;
        compactHookLists();
        // Free: children are owned by the scene's list, not by their parent.
        std::erase_if(entities_, [&](const std::unique_ptr<Entity>& e) { return seen.count(e.get()) > 0; });
    }
}

void Scene::unindex(const std::vector<Entity*>& doomed, const std::unordered_set<Entity*>& gone) {
    // Each list of the tag and class indexes that holds one of them is swept
    // once: a batch of hundreds (a scene's menu going at once) would
    // otherwise sweep the long lists, the untagged entities' above all, once
    // for every entity.
    std::vector<char> tags(byTag_.size(), 0), classes(byClass_.size(), 0);
    for (Entity* e : doomed) {
        if (e->tag_.id() < tags.size()) tags[e->tag_.id()] = 1;
        // Names are swept per entity, and a list left empty is dropped so that unused names take
        // no room.
        if (auto it = byName_.find(e->name_); it != byName_.end()) {
            eraseValue(it->second, e);
            if (it->second.empty()) byName_.erase(it);
        }
        for (auto& c : e->components_)
            if (c->classId_ < classes.size()) classes[c->classId_] = 1;
    }
    for (size_t id = 0; id < tags.size(); ++id)
        if (tags[id]) std::erase_if(byTag_[id], [&](Entity* e) { return gone.count(e) > 0; });
    // Class entries become null here; compactHookLists takes the nulls out.
    for (size_t id = 0; id < classes.size(); ++id)
        if (classes[id])
            std::replace_if(byClass_[id].begin(), byClass_[id].end(),
                            [&](Component* c) { return c && gone.count(c->entity_) > 0; }, static_cast<Component*>(nullptr));
}

void Scene::compactHookLists() {
    if (!hookListsDirty_) return;
    auto gone = [](Component* c) { return c == nullptr || !c->alive(); };
    std::erase_if(ticks_, gone);
    std::erase_if(lateTicks_, gone);
    std::erase_if(physicsSteps_, gone);
    std::erase_if(sceneLoaded_, gone);
    std::erase_if(pendingStart_, gone);
    for (auto& list : byClass_) std::erase(list, nullptr);
    hookListsDirty_ = false;
}

// Runs after e.tag_ has changed, so the old tag is passed in to find the list to leave.
void Scene::tagChanged(Entity& e, const Tag& oldTag) {
    if (e.destroyed_) return;
    if (oldTag.id() < byTag_.size()) eraseValue(byTag_[oldTag.id()], &e);
    if (byTag_.size() <= e.tag_.id()) byTag_.resize(e.tag_.id() + 1);
    // Keep creation order so that "the first one" does not depend on renames.
    auto& list = byTag_[e.tag_.id()];
    // Finds the first younger entity: id 4 goes into 2, 3, 7 just before 7.
    list.insert(std::upper_bound(list.begin(), list.end(), &e,
                                 [](const Entity* a, const Entity* b) { return a->id_ < b->id_; }),
                &e);
}

// Works as tagChanged does, keyed by name, so find still meets the oldest entity first after a
// rename.
void Scene::nameChanged(Entity& e, const std::string& oldName) {
    if (e.destroyed_) return;
    if (auto it = byName_.find(oldName); it != byName_.end()) {
        eraseValue(it->second, &e);
        if (it->second.empty()) byName_.erase(it);
    }
    auto& list = byName_[e.name_];
    list.insert(std::upper_bound(list.begin(), list.end(), &e,
                                 [](const Entity* a, const Entity* b) { return a->id_ < b->id_; }),
                &e);
}

// ---- components and their hooks ---------------------------------------------------------

void Scene::componentAdded(Component& c) {
    ++liveComponents_;
    // Orders grow with each added component, so appending keeps ticks_ sorted by order_, the key
    // pauseTicks and resumeTicks search by.
    c.order_ = nextComponentOrder_++;
    if ((c.hooks_ & kHookTick) && c.ticking_) ticks_.push_back(&c);
    if (c.hooks_ & kHookLateTick) lateTicks_.push_back(&c);
    if (c.hooks_ & kHookPhysicsStep) physicsSteps_.push_back(&c);
    if (c.hooks_ & kHookSceneLoaded) sceneLoaded_.push_back(&c);
    if (byClass_.size() <= c.classId_) byClass_.resize(c.classId_ + 1);
    byClass_[c.classId_].push_back(&c);
    // Comes last because wake runs hooks, which may look the component up or destroy it. During a
    // build, waking is left to the end of the scope.
    if (!building() && c.entity_->activeInHierarchy_) wake(c);
}

// Create (once), then enable, and queue the start.
void Scene::wake(Component& c) {
    // Together with created_ and enableSent_ this lets wake be called repeatedly. BuildScope
    // relies on that when its loop reaches an entity that a nested spawn has already woken.
    if (!c.alive() || !c.entity_->activeInHierarchy_) return;
    if (!c.created_) {
        // Set before the hook, so a wake from inside onCreate does not create twice.
        c.created_ = true;
        c.onCreate();
        // onCreate may have destroyed the component or switched its entity off; enable and start
        // must not follow then.
        if (!c.alive() || !c.entity_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableSent_) {
        c.enableSent_ = true;
        c.onEnable();
        // A component enabled again after its start is not queued again, and startQueued_ keeps
        // one toggled before its start from being listed twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

// Pairs onDisable with an earlier onEnable; a component that was not enabled hears nothing.
void Scene::sleep(Component& c) {
    if (c.enableSent_) {
        c.enableSent_ = false;
        c.onDisable();
    }
}

void Scene::entityActivityChanged(Entity& e, bool nowActive) {
    // The end of the build reads the final activity, so changes made on the way send no hooks.
    if (building()) return;
    // Index loop: a hook may add components to this entity.
    for (size_t i = 0; i < e.components_.size(); ++i) {
        Component& c = *e.components_[i];
        if (nowActive) wake(c);
        else sleep(c);
    }
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s), firstEntity_(s.entities_.size()) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
    // The outermost scope began first, so its firstEntity_ also covers what nested scopes built.
    if (--scene_.buildDepth_ > 0) return;
    // Wake in creation order: parents before children, components in list order.
    for (size_t i = firstEntity_; i < scene_.entities_.size(); ++i) {
        // The size is read anew each turn, so entities that hooks create are visited too.
        Entity* e = scene_.entities_[i].get();
        if (e->destroyed_ || !e->activeInHierarchy_) continue;
        for (size_t k = 0; k < e->components_.size(); ++k) scene_.wake(*e->components_[k]);
    }
}

// ---- finding ------------------------------------------------------------------------------

Entity* Scene::findWithTag(const Tag& tag) const {
    // The table grows when an entity takes a tag, so an id beyond it has no entities. In the loop
    // below the oldest active one wins.
    if (tag.id() >= byTag_.size()) return nullptr;
    for (Entity* e : byTag_[tag.id()])
        if (e->activeInHierarchy_ && !e->destroyed_) return e;
    return nullptr;
}

Entity* Scene::findWithTag(std::string_view name) const {
    Tag tag;
    return Tag::lookup(name, tag) ? findWithTag(tag) : nullptr;
}

std::vector<Entity*> Scene::findAllWithTag(const Tag& tag) const {
    std::vector<Entity*> out;
    if (tag.id() >= byTag_.size()) return out;
    for (Entity* e : byTag_[tag.id()])
        if (e->activeInHierarchy_ && !e->destroyed_) out.push_back(e);
    return out;
}

std::vector<Entity*> Scene::findAllWithTag(std::string_view name) const {
    Tag tag;
    return Tag::lookup(name, tag) ? findAllWithTag(tag) : std::vector<Entity*>{};
}

Entity* Scene::find(std::string_view path) const {
    // A path with a slash starts at a root; a plain name matches at any depth.
    if (path.find('/') != std::string_view::npos) return findRootPath(path);
    auto it = byName_.find(path);
    if (it == byName_.end()) return nullptr;
    for (Entity* e : it->second)
        if (e->activeInHierarchy_ && !e->destroyed_) return e;
    return nullptr;
}

Entity* Scene::findRootPath(std::string_view path) const {
    // "Menu/Panel/Button" looks for roots named "Menu" and asks each for "Panel/Button". Roots may
    // share a name, so a miss under one moves on to the next.
    const size_t slash = path.find('/');
    auto it = byName_.find(path.substr(0, slash));
    if (it == byName_.end()) return nullptr;
    for (Entity* e : it->second) {
        if (e->parent_ || e->destroyed_) continue;
        Entity* hit = e->findChild(path.substr(slash + 1));
        if (hit && hit->activeInHierarchy_) return hit;
    }
    return nullptr;
}

std::vector<Entity*> Scene::roots() const {
    std::vector<Entity*> out;
    for (auto& e : entities_)
        if (!e->parent_ && !e->destroyed_) out.push_back(e.get());
    return out;
}

// ---- scenes -----------------------------------------------------------------------------

void Scene::loadScene(std::string name) { pendingLoad_ = std::move(name); }

// An unknown name changes nothing. Otherwise the old entities leave with their hooks before the
// name changes and the new ones are built.
void Scene::loadSceneNow(std::string_view name) {
    if (!source_ || !source_->hasScene(name)) {
        log::error("Scene \"{}\" does not exist; staying in \"{}\"", name, activeName_);
        return;
    }
    for (Entity* root : roots())
        if (!root->keep_) destroy(root);
    freeDestroyed();
    activeName_ = std::string(name);
    activeBuildIndex_ = source_->buildIndexOf(name);
    {
        // This scope closes before the loop below, so create and enable hooks have run when
        // onSceneLoaded goes out; starts wait for runStarts.
        BuildScope build(*this);
        source_->build(*this, name);
    }
    for (size_t i = 0; i < sceneLoaded_.size(); ++i) {
        Component* c = sceneLoaded_[i];
        if (c && c->isActiveAndEnabled()) c->onSceneLoaded(activeName_);
    }
}

// ---- the frame's phases -------------------------------------------------------------------

void Scene::runStarts() {
    // Index loop: starts may spawn entities whose components queue their own starts;
    // those start in this same call.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || !c->alive()) continue;
        if (!c->isActiveAndEnabled()) {
            c->startQueued_ = false;  // queued again by its next enable
            continue;
        }
        // The tick and physics loops pass over a component until it has started.
        c->started_ = true;
        c->onStart();
    }
    // Emptied in one go, since erasing inside the loop would shift entries not yet reached.
    pendingStart_.clear();
}

namespace {
// Runs `hook` on every component of `list` that may run now. Components added
// during the loop have not started and wait for their start.
template <class F>
void runList(std::vector<Component*>& list, F&& hook) {
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started() && c->isActiveAndEnabled()) hook(*c);
    }
}
}  // namespace

void Scene::runPhysicsStepHooks(float dt) {
    runList(physicsSteps_, [dt](Component& c) { c.onPhysicsStep(dt); });
}

// The cursor is a member so that a tick that takes a component off the list,
// or puts one back, keeps the loop on the one it was at.
void Scene::runTicks(float dt) {
    // Tells pauseTicks and resumeTicks that the cursor is in use and may need moving.
    runningTicks_ = true;
    for (tickCursor_ = 0; tickCursor_ < ticks_.size(); ++tickCursor_) {
        Component* c = ticks_[tickCursor_];
        if (c->started() && c->isActiveAndEnabled()) c->onTick(dt);
    }
    runningTicks_ = false;
}

void Scene::pauseTicks(Component& c) {
    const auto earlier = [](const Component* a, uint64_t order) { return a->order_ < order; };
    const auto it = std::lower_bound(ticks_.begin(), ticks_.end(), c.order_, earlier);
    // Another component at that place, or the end, means c is not listed.
    if (it == ticks_.end() || *it != &c) return;
    const size_t at = static_cast<size_t>(it - ticks_.begin());
    ticks_.erase(it);
    // With A, B, C and the cursor at 1, B taking itself off leaves A, C and cursor 0; the loop's
    // increment then lands on C, which would otherwise miss its tick.
    if (runningTicks_ && at <= tickCursor_) --tickCursor_;  // wraps below 0 and back: well defined
}

void Scene::resumeTicks(Component& c) {
    const auto earlier = [](const Component* a, uint64_t order) { return a->order_ < order; };
    const auto it = std::lower_bound(ticks_.begin(), ticks_.end(), c.order_, earlier);
    if (it != ticks_.end() && *it == &c) return;
    const size_t at = static_cast<size_t>(it - ticks_.begin());
    ticks_.insert(it, &c);
    // With A, C and the cursor at 1 on C, putting B back inserts it at 1 and moves the cursor to
    // 2, still on C, which would otherwise tick twice. One inserted beyond the cursor is reached
    // in this same pass.
    if (runningTicks_ && at <= tickCursor_) ++tickCursor_;
}

void Scene::runLateTicks(float dt) {
    runList(lateTicks_, [dt](Component& c) { c.onLateTick(dt); });
}

void Scene::endFrame() {
    freeDestroyed();
    if (!pendingLoad_.empty()) {
        // Taken out before loading, so a loadScene call from a hook during the load stays pending
        // for the next endFrame. The clear is needed because a moved-from string has unspecified
        // content.
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loadSceneNow(name);
    }
}

// ---- timed sequences ----------------------------------------------------------------------

SequenceId Scene::startSequence(Entity& owner, Sequence sequence) {
    // After release the coroutine is this function's to destroy if it cannot run. A result of 0
    // means nothing was started.
    Sequence::Handle h = sequence.release();
    if (!h || !owner.alive()) {
        if (h) h.destroy();
        return 0;
    }
    const SequenceId id = nextSequenceId_++;
    SequenceSlot slot{id, h, Ref<Entity>(&owner), time_.frameCount};
    // Runs the sequence up to its first wait at once. One that ends without waiting is not stored,
    // though the caller still gets its id.
    if (resumeSequence(slot)) sequences_.push_back(std::move(slot));
    return id;
}

bool Scene::resumeSequence(SequenceSlot& slot) {
    // Cleared so that its value after the resume tells whether a new wait was asked for. A
    // sequence suspended without one is ended like a finished one.
    slot.handle.promise().waitKind = WaitKind::None;
    slot.handle.resume();
    if (slot.handle.done() || slot.handle.promise().waitKind == WaitKind::None) {
        slot.handle.destroy();
        slot.handle = {};
        return false;
    }
    slot.suspendedFrame = time_.frameCount;
    return true;
}

bool Scene::sequenceRunning(SequenceId id) const {
    // A dead owner counts as stopped even before runSequences has dropped the slot.
    for (auto& s : sequences_)
        if (s.id == id && s.handle) return s.owner.alive();
    return false;
}

void Scene::stopSequence(SequenceId id) {
    // The slot is emptied, not erased, because runSequences walks the list by index; its final
    // sweep removes it.
    for (auto& s : sequences_)
        if (s.id == id && s.handle) {
            s.handle.destroy();
            s.handle = {};
        }
}

void Scene::runSequences() {
    // A wait counts from the frame after the one in which it began, and only
    // sequences that existed when this phase began are looked at.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceSlot& slot = sequences_[i];
        if (!slot.handle) continue;
        if (!slot.owner.alive()) {
            slot.handle.destroy();
            slot.handle = {};
            continue;
        }
        // A wait of 0.05 begun in frame 10 is untouched in that frame. With deltas of 0.02 it
        // falls to 0.03, 0.01 and -0.01 in frames 11 to 13, and resumes in 13.
        if (slot.suspendedFrame == time_.frameCount) continue;
        auto& p = slot.handle.promise();
        bool due = false;
        switch (p.waitKind) {
            // The small tolerance ends a wait that rounding has left just above zero, instead of
            // holding it for one more frame.
            case WaitKind::Game: p.remaining -= time_.deltaTime; due = p.remaining <= 1e-6; break;
            case WaitKind::Unscaled: p.remaining -= time_.unscaledDeltaTime; due = p.remaining <= 1e-6; break;
            case WaitKind::Frame: due = true; break;
            case WaitKind::None: due = true; break;
        }
        if (due) {
            SequenceSlot copy = slot;  // resuming may start new sequences and grow the list
            const bool going = resumeSequence(copy);
            // Written back by index, because the slot reference may point into storage the grown
            // list has left. An ended sequence leaves an empty slot, so positions hold until the
            // sweep.
            sequences_[i] = going ? copy : SequenceSlot{copy.id, {}, {}, 0};
        }
    }
    std::erase_if(sequences_, [](const SequenceSlot& s) { return !s.handle; });
}

}  // namespace engine
