/*
 * Turns the contacts Box2D holds after a step into begin, stay and end hooks on components.
 * afterStep records the touching pairs in pairs_, ends those the step did not renew, and only then
 * delivers the queued events, so hooks run once the bookkeeping is done. A collider that leaves in
 * between is taken out by colliderLeaving, which sends its end hooks at once, or by forget, which
 * sends none. pairs_ and the colliders' partners_ lists describe the same pairs and must change
 * together.
 */
#include "platform/physics/ContactTracker.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/physics/B2Math.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/WorldListener.hpp"
#include "platform/scene/Scene.hpp"

namespace engine::detail {

namespace {

// A collider that has no fixture counts as standing still.
Vec2 velocityOf(const b2Fixture* fixture) {
    return fixture ? fromB2(fixture->GetBody()->GetLinearVelocity()) : Vec2{};
}

}  // namespace

size_t ContactTracker::KeyHash::operator()(const Key& k) const {
    const auto a = reinterpret_cast<uintptr_t>(k.a);
    const auto b = reinterpret_cast<uintptr_t>(k.b);
    return std::hash<uintptr_t>{}(a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2)));
}

// The hash depends on which collider is a, so lookups must use keys made here. Serials 7 and 3
// give {3, 7} in either argument order, and the earlier collider becomes side a.
ContactTracker::Key ContactTracker::keyOf(Collider* x, Collider* y) {
    return x->serial_ < y->serial_ ? Key{x, y} : Key{y, x};
}

// ---- after a step ------------------------------------------------------------------------

void ContactTracker::afterStep(b2World& world, uint64_t step) {
    events_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) noteTouching(*c, step);
    // Must follow the walk above, which stamps the pairs that still touch with this step.
    endStalePairs(step);
    // Hooks below never add to events_ (a collider that leaves delivers its own ends).
    for (const Event& e : events_)
        if (e.phase == Phase::Begin) deliver(e, Phase::Begin);
    // Begin events pass this test too: a new pair gets its begin and its first stay in the same
    // step.
    for (const Event& e : events_)
        if (e.phase != Phase::End) deliver(e, Phase::Stay);
    for (const Event& e : events_)
        if (e.phase == Phase::End) deliver(e, Phase::End);
}

void ContactTracker::noteTouching(b2Contact& contact, uint64_t step) {
    const bool overlap = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    if (!overlap && !contact.IsEnabled()) return;  // passing through a one-way surface
    Collider* x = colliderOf(*contact.GetFixtureA());
    Collider* y = colliderOf(*contact.GetFixtureB());
    // A destroyed entity's colliders touch nothing any more: their pairs end now.
    if (!x || !y || !x->alive() || !y->alive()) return;
    // For a known pair try_emplace changes nothing, so the stored overlap flag is still the old
    // one when it is compared below.
    const Key key = keyOf(x, y);
    auto [it, isNew] = pairs_.try_emplace(key, PairState{step, overlap});
    Phase phase = Phase::Stay;
    if (isNew) {
        link(key);
        phase = Phase::Begin;
    } else if (it->second.overlap != overlap) {  // a collider turned sensor or solid
        // The end is queued under the old kind, before the flag is overwritten, so that it reaches
        // the hooks that heard the begin.
        if (wantsHooks(key, it->second.overlap)) events_.push_back(makeEvent(Phase::End, it->second.overlap, key));
        it->second.overlap = overlap;
        phase = Phase::Begin;
    }
    // Stamped before the early return below: a pair nobody listens to would otherwise look stale
    // and be removed.
    it->second.seen = step;
    if (!wantsHooks(key, overlap)) return;
    Event event = makeEvent(phase, overlap, key);
    if (!overlap) addPointsTo(event, contact);
    if (phase == Phase::Begin)
        if (const WorldListener::Approach* approach = listener_.approachOf(&contact)) {
            // makeEvent read the velocities as they are after the step; a begin takes the ones the
            // listener kept for this contact. They are in Box2D's fixture order, so they swap when
            // fixture A belongs to key.b.
            const bool flipped = colliderOf(*contact.GetFixtureA()) != key.a;
            event.velocityA = fromB2(flipped ? approach->velocityB : approach->velocityA);
            event.velocityB = fromB2(flipped ? approach->velocityA : approach->velocityB);
        }
    events_.push_back(event);
}

void ContactTracker::endStalePairs(uint64_t step) {
    struct Stale {
        Key key;
        bool overlap;
    };
    std::vector<Stale> stale;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == step) {
            ++it;
            continue;
        }
        stale.push_back({it->first, it->second.overlap});
        // Has to come before the erase, which destroys the key that it->first refers to.
        unlink(it->first);
        it = pairs_.erase(it);
    }
    // The map's order is the order of addresses: put the ends in entry order.
    std::sort(stale.begin(), stale.end(), [](const Stale& x, const Stale& y) {
        // Compares a first, then b: the serial pairs (2,9), (1,8), (2,5) come out as (1,8), (2,5),
        // (2,9).
        return x.key.a->serial_ != y.key.a->serial_ ? x.key.a->serial_ < y.key.a->serial_
                                                    : x.key.b->serial_ < y.key.b->serial_;
    });
    for (const Stale& s : stale)
        if (wantsHooks(s.key, s.overlap)) events_.push_back(makeEvent(Phase::End, s.overlap, s.key));
}

ContactTracker::Event ContactTracker::makeEvent(Phase phase, bool overlap, const Key& key) const {
    Event e;
    e.phase = phase;
    e.overlap = overlap;
    e.key = key;
    // The carriers are noted now because a collider may have left its body by the time the event
    // is delivered.
    e.carrierA = &key.a->bodyEntity();
    e.carrierB = &key.b->bodyEntity();
    e.velocityA = velocityOf(key.a->fixture_);
    e.velocityB = velocityOf(key.b->fixture_);
    return e;
}

void ContactTracker::addPointsTo(Event& event, b2Contact& contact) const {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A toward fixture B; ours from a toward b.
    const bool flipped = colliderOf(*contact.GetFixtureA()) != event.key.a;
    const Vec2 normal = fromB2(flipped ? -manifold.normal : manifold.normal);
    event.pointCount = std::min(contact.GetManifold()->pointCount, 2);
    for (int i = 0; i < event.pointCount; ++i) event.points[i] = {fromB2(manifold.points[i]), normal};
}

// One interested component on either side, or on the entity carrying it, is enough; deliverTo
// later finds the receivers for each side.
bool ContactTracker::wantsHooks(const Key& key, bool overlap) const {
    const uint32_t bit = overlap ? kHookOverlap : kHookContact;
    bool wanted = false;
    auto mark = [&wanted](Component&) { wanted = true; };
    for (const Collider* side : {key.a, key.b}) {
        if (!side->alive()) continue;
        scene_.forEachHooked(side->entity(), bit, mark);
        if (&side->bodyEntity() != &side->entity()) scene_.forEachHooked(side->bodyEntity(), bit, mark);
        if (wanted) return true;
    }
    return false;
}

void ContactTracker::link(const Key& key) {
    key.a->partners_.push_back(key.b);
    key.b->partners_.push_back(key.a);
}

void ContactTracker::unlink(const Key& key) {
    std::erase(key.a->partners_, key.b);
    std::erase(key.b->partners_, key.a);
}

// ---- leaving colliders ----------------------------------------------------------------------

void ContactTracker::colliderLeaving(Collider& collider) {
    if (collider.partners_.empty()) return;
    // The ends are gathered first and delivered after the loop, since a hook may come back here
    // and change pairs_ and the partner lists.
    std::vector<Event> ends;
    for (Collider* partner : std::exchange(collider.partners_, {})) {
        const Key key = keyOf(&collider, partner);
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        ends.push_back(makeEvent(Phase::End, it->second.overlap, key));
        pairs_.erase(it);
        std::erase(partner->partners_, &collider);
    }
    // The pairs are already gone, so if a hook makes this collider leave again, no end is sent
    // twice.
    for (const Event& e : ends) deliver(e, Phase::End);
}

// For colliders being destroyed or whose fixture Box2D removed: the pairs vanish without end
// hooks.
void ContactTracker::forget(Collider& collider) {
    for (Collider* partner : std::exchange(collider.partners_, {})) {
        pairs_.erase(keyOf(&collider, partner));
        std::erase(partner->partners_, &collider);
    }
}

// ---- delivery --------------------------------------------------------------------------------

void ContactTracker::deliver(const Event& event, Phase phase) {
    // A begin or stay goes only to a pair that still touches: an earlier hook
    // may have ended it (and sent its end hooks already).
    auto touching = [&] {
        auto it = pairs_.find(event.key);
        return it != pairs_.end() && it->second.overlap == event.overlap && event.key.a->alive() &&
               event.key.b->alive();
    };
    if (phase != Phase::End && !touching()) return;
    deliverTo(event, phase, true);
    // Asked again because a hook on side a may have ended the pair or changed its kind.
    if (phase != Phase::End && !touching()) return;
    deliverTo(event, phase, false);
}

void ContactTracker::deliverTo(const Event& event, Phase phase, bool sideA) {
    Collider& self = sideA ? *event.key.a : *event.key.b;
    Collider& other = sideA ? *event.key.b : *event.key.a;
    if (!self.alive()) return;  // a destroyed entity gets no more hooks
    Entity& own = self.entity();
    Entity* carrier = sideA ? event.carrierA : event.carrierB;

    // Collect first: a hook may add components to these entities.
    const uint32_t bit = event.overlap ? kHookOverlap : kHookContact;
    // receivers_ is used as a stack, since a hook can set off another delivery. If this one fills
    // places 0 to 2, a nested one starts at base 3 and cuts the list back to 3 when done. The
    // loops use indices because that growth may move the storage.
    const size_t base = receivers_.size();
    auto collect = [this](Component& c) { receivers_.push_back(&c); };
    scene_.forEachHooked(own, bit, collect);
    if (carrier != &own && carrier->alive()) scene_.forEachHooked(*carrier, bit, collect);
    const size_t end = receivers_.size();

    if (event.overlap) {
        const Overlap overlap{&self, &other, &other.entity()};
        for (size_t i = base; i < end; ++i) {
            Component& r = *receivers_[i];
            // An earlier receiver's hook may have switched this one off.
            if (!r.isActiveAndEnabled()) continue;
            if (phase == Phase::Begin) r.onOverlapEnter(overlap);
            else if (phase == Phase::Stay) r.onOverlapStay(overlap);
            else r.onOverlapExit(overlap);
        }
    } else {
        Contact contact;
        contact.collider = &self;
        contact.otherCollider = &other;
        contact.other = &other.entity();
        contact.otherBody = sideA ? event.carrierB : event.carrierA;
        // The other side's velocity as seen from this one: with a at (2, 0) and b at (-1, 0), a
        // gets (-3, 0) and b gets (3, 0).
        contact.relativeVelocity = sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
        contact.pointCount = phase == Phase::End ? 0 : event.pointCount;
        // Our normal: from the other collider toward this one.
        for (int i = 0; i < contact.pointCount; ++i)
            contact.points[i] = {event.points[i].point, sideA ? -event.points[i].normal : event.points[i].normal};
        for (size_t i = base; i < end; ++i) {
            Component& r = *receivers_[i];
            if (!r.isActiveAndEnabled()) continue;
            if (phase == Phase::Begin) r.onContactBegin(contact);
            else if (phase == Phase::Stay) r.onContactStay(contact);
            else r.onContactEnd(contact);
        }
    }
    receivers_.resize(base);
}

}  // namespace engine::detail
