#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/settings/KitSettings.h"

#include <fmt/format.h>

#include <string>

namespace hog {

// The base of the kit's managers: the first component of T becomes T's Instance for the
// run, a later copy is removed with its whole object, and the instance may be kept across
// scene loads. Managers do their set-up in OnAwake, never in their own OnCreate, so that a
// removed copy never sets anything up.
template <class T>
class Singleton : public Component {
public:
    // The registered instance, or null when there is none or it has been destroyed.
    static T* Instance() { return Engine::Current().Statics<Registration>().Instance.Get(); }

    void OnCreate() override {
        Registration& registration = Engine::Current().Statics<Registration>();
        if (registration.Instance) {
            // Switched off first so none of the copy's components starts before it goes.
            GetGameObject().SetActive(false);
            Engine::Current().Destroy(GetGameObject());
            return;
        }
        T* own = GetGameObject().template GetComponent<T>();
        registration.Instance.Reset(own ? own : static_cast<T*>(this));
        className = std::string(TypeName());
        // The build's settings win over the scene's values.
        KitSettings::ApplyTo(*this);
        if (dontDestroyOnLoad) Engine::Current().KeepAcrossLoads(GetGameObject());
        OnAwake();
    }

    void VisitFields(FieldVisitor& visitor) override { visitor.Field("dontDestroyOnLoad", dontDestroyOnLoad); }

    struct Registration {
        Handle<T> Instance;
    };

protected:
    virtual void OnAwake() {}

    template <class Message>
    void Log(const Message& message) const {
        ::hog::Log::Info(Prefixed(message), this);
    }
    template <class Message>
    void Warning(const Message& message) const {
        ::hog::Log::Warning(Prefixed(message), this);
    }
    template <class Message>
    void Error(const Message& message) const {
        ::hog::Log::Error(Prefixed(message), this);
    }

    bool dontDestroyOnLoad = false;
    std::string className;

private:
    template <class Message>
    std::string Prefixed(const Message& message) const {
        return fmt::format("<b>[{0}]</b> {1}", className, message);
    }
};

} // namespace hog
