/*
 * Hands out class numbers and passes a component's changes on to its scene. The enabled and
 * ticking flags are stored here first, and then the scene is told to wake, sleep, resume or pause
 * the component. Sequences are run by the scene, on behalf of the component's entity.
 */
#include "platform/scene/Component.hpp"

#include <typeindex>
#include <unordered_map>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

uint32_t componentClassIdOf(const std::type_info& type) {
    // By the type_info's address first: one pointer to hash, which is what a
    // component joining an entity asks. A new address asks by the type's name.
    static std::unordered_map<const std::type_info*, uint32_t> byAddress;
    static std::unordered_map<std::type_index, uint32_t> byType;
    if (auto it = byAddress.find(&type); it != byAddress.end()) return it->second;
    // The size is read before the insertion, so numbers run 0, 1, 2 without gaps; a type already
    // present keeps its number.
    const auto [named, fresh] = byType.emplace(std::type_index(type), static_cast<uint32_t>(byType.size()));
    byAddress.emplace(&type, named->second);
    return named->second;
}

Scene& Component::scene() const { return entity_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && entity_->activeInHierarchy(); }

void Component::setTicking(bool on) {
    if (on == ticking_) return;
    ticking_ = on;
    // The scene is told only about a live component with the tick hook; otherwise just the flag
    // changes.
    if (!(hooks_ & kHookTick) || !life_.alive()) return;
    if (on) scene().resumeTicks(*this);
    else scene().pauseTicks(*this);
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!life_.alive()) return;
    if (on) scene().wake(*this);
    else scene().sleep(*this);
}

SequenceId Component::startSequence(Sequence sequence) { return scene().startSequence(*entity_, std::move(sequence)); }

bool Component::isSequenceRunning(SequenceId id) const { return scene().sequenceRunning(id); }

void Component::stopSequence(SequenceId id) { scene().stopSequence(id); }

}  // namespace engine
