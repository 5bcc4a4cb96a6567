#include "platform/scene/Component.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

Scene& Component::scene() const { return entity_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && entity_->activeInHierarchy(); }

void Component::setTicking(bool on) {
    if (on == ticking_) return;
    ticking_ = on;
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
