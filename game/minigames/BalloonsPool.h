#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class GameObject;
class Prefab;

// Every balloon of a balloon game, made once at scene start and reused: a popped or
// expired balloon is only deactivated, so nothing is created or destroyed in play.
class BalloonsPool : public Component {
    HOG_COMPONENT(BalloonsPool)
public:
    // The pool of the loaded scene; null when there is none.
    static BalloonsPool* SharedInstance();

    // The first balloon, in pool order, that is not in play; null when all are.
    GameObject* GetPooledObject() const;
    const std::vector<Handle<GameObject>>& PooledObjects() const { return pooledObjects; }

    void OnCreate() override;
    void OnStart() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    std::vector<Handle<GameObject>> pooledObjects;
    std::vector<std::shared_ptr<Prefab>> objectsToPool;
    int amountToPool = 0;
};

} // namespace hog
