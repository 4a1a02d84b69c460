/*
 * Builds a fixed set of inactive balloons and hands out the idle ones. OnCreate registers the pool
 * in the engine's statics, where SharedInstance finds it, and OnStart fills it, so it is empty
 * until then. A balloon's active state is the only record of whether it is in use.
 */
#include "game/minigames/BalloonsPool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(BalloonsPool)

namespace {

struct SharedPool {
    Handle<BalloonsPool> instance;
};

} // namespace

BalloonsPool* BalloonsPool::SharedInstance() { return Engine::Current().Statics<SharedPool>().instance.Get(); }

void BalloonsPool::OnCreate() { Engine::Current().Statics<SharedPool>().instance.Reset(this); }

void BalloonsPool::OnStart() {
    std::vector<const Prefab*> templates;
    // Empty template slots are dropped first, so the random draw below cannot land on a null one.
    for (auto& prefab : objectsToPool)
        if (prefab) templates.push_back(prefab.get());
    if (templates.empty()) {
        if (amountToPool > 0) Log::Error("BalloonsPool: no balloon templates to make balloons from", this);
        return;
    }
    for (int i = 0; i < amountToPool; ++i) {
        const Prefab& chosen = *templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
        GameObject& balloon = Instantiate(chosen);
        balloon.SetActive(false);
        pooledObjects.emplace_back(&balloon);
    }
}

// The balloon is not reserved: the caller has to activate it, or the next call returns the same
// one. Destroyed balloons are skipped.
GameObject* BalloonsPool::GetPooledObject() const {
    for (const Handle<GameObject>& pooled : pooledObjects)
        if (GameObject* balloon = pooled.Get(); balloon && !balloon->ActiveInHierarchy()) return balloon;
    return nullptr;
}

void BalloonsPool::VisitFields(FieldVisitor& visitor) {
    visitor.Field("objectsToPool", objectsToPool);
    visitor.Field("amountToPool", amountToPool);
}

void BalloonsPool::VisitState(StateVisitor& visitor) const {
    // Counted afresh on each visit, since no running total is kept.
    int inPlay = 0;
    for (const Handle<GameObject>& pooled : pooledObjects)
        if (GameObject* balloon = pooled.Get(); balloon && balloon->ActiveInHierarchy()) ++inPlay;
    visitor.State("Pooled", pooledObjects.size());
    visitor.State("InPlay", inPlay);
}

} // namespace hog
