#pragma once

#include "platform/math/Vector.h"

namespace hog {

class GameObject;
class RectTransform;
class Scene;
class Text;

// Pieces of the small cards that the local stand-ins of outside services draw over the game.
RectTransform& RectOf(GameObject& object);
// A rect element centred in its parent, at `position` from the centre.
GameObject& CardElement(Scene& scene, const char* name, GameObject& parent, Vector2 position, Vector2 size);
// A centred label filling a new child of `parent`.
Text& CardLabel(Scene& scene, GameObject& parent, const char* text, int fontSize, Color color, Vector2 size);

} // namespace hog
