#pragma once

namespace hog {

class GameObject;
class Scene;

// A copy of a live object and everything below it under parent (or as the last root of
// scene), with the same active and enabled flags, transforms and field values.
// References into the copied tree point into the copy; others keep their targets. The
// copy's components are not created yet. Throws std::logic_error for a component whose
// type is not registered.
GameObject& CopyObject(const GameObject& original, Scene& scene, GameObject* parent);

} // namespace hog
