#pragma once

#include <cstddef>
#include <vector>

namespace hog {

class GameObject;

// Where an object's picture falls in the world's drawing, so that the backends draw and
// the point query picks by one rule. Of two objects, the one on top is:
//   1. the one with the higher sorting order: its SpriteRenderer's, else that of the
//      nearest SpriteRenderer above it, else the lowest possible;
//   2. then the one with the smaller world z (nearer the camera);
//   3. then the one later in the hierarchy: later loaded scene, later root, and below a
//      parent or later among siblings, depth first.
struct DrawOrder {
    int SortingOrder = 0;
    float Z = 0;
    // Index of the scene among the loaded ones, then sibling indices from the root.
    std::vector<size_t> HierarchyPath;

    // For a picture that sorts by its own order (a text, a renderer being drawn).
    static DrawOrder Of(const GameObject& object, int sortingOrder);
    // Sorting order as step 1 finds it.
    static DrawOrder Of(const GameObject& object);

    // Whether a is drawn over b.
    static bool IsAbove(const DrawOrder& a, const DrawOrder& b);
};

} // namespace hog
