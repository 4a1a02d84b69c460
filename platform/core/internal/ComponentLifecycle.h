#pragma once

namespace hog {

class Component;
class Engine;
class GameObject;

// The engine's side of the lifecycle, driven only by objects, components and what builds
// them from files; game code neither calls nor needs it, and this header is kept from it.
class ComponentLifecycle {
public:
    static ComponentLifecycle Of(Engine& engine) { return ComponentLifecycle(engine); }

    void OnComponentAdded(Component& component);
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    // Injects and creates the components below the root that are active and not yet
    // created, all of them before any creation step, in update order.
    void CreatePending(GameObject& root);

private:
    explicit ComponentLifecycle(Engine& running) : engine(running) {}
    Engine& engine;
};

} // namespace hog
