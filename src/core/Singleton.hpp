#pragma once
// A component of which the process keeps one: the first one created wins and
// later copies remove their own entity. `Instance` finds or makes it.
//
//   class IAP_Manager : public Korvo::Singleton<IAP_Manager> { ... };
//   IAP_Manager::Instance(scene()).Buy(...);
//
// A class that overrides onCreate calls Singleton<T>::onCreate first and stops
// when its component is no longer alive.
#include <string>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace Korvo {

template <class T>
class Singleton : public engine::Component {
public:
    // Survive scene loads (scene data).
    bool dontDestroy = false;

    // The instance, one per T for the whole process.
    static inline engine::Ref<T> m_instance;

    // The instance: the one already taken, else any T in the scene, else a
    // new entity named after T carrying a new T.
    static T& Instance(engine::Scene& scene) {
        if (!m_instance.alive()) {
            if (T* found = scene.findObjectOfType<T>()) {
                m_instance = found;
            } else {
                engine::Entity& holder = scene.createEntity(typeName());
                m_instance = &holder.add<T>();
            }
        }
        return *m_instance.get();
    }

    void onCreate() override {
        T* self = static_cast<T*>(this);
        // An instance that Instance() took before its own creation hook ran is
        // the instance, not a copy of it.
        if (m_instance.alive() && m_instance.get() != self) {
            scene().destroy(entity());
            return;
        }
        m_instance = self;
        if (dontDestroy) entity().keepAcrossLoads();
    }

protected:
    // For T::fields.
    static void singletonFields(engine::Fields<T>& f) { f.field("dontDestroy", &Singleton<T>::dontDestroy); }

private:
    static std::string typeName() {
        const engine::ComponentType* type = engine::registeredTypeOf<T>;
        return type ? type->name : std::string("Singleton");
    }
};

}  // namespace Korvo
