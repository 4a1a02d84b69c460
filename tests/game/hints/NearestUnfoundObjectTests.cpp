/*
 * Checks how NearestUnfoundObject picks from a list: the smallest distance to the camera in three
 * dimensions, found objects left out, the earlier entry on a tie, and null when nothing remains.
 */
#include "game/hints/NearestUnfoundObject.h"

#include "game/search/HiddenObject.h"
#include "platform/core/Transform.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hog {
namespace {

class NearestObject : public test::EngineFixture {
protected:
    struct Placed {
        Vector3 at;
        bool found = false;
    };
    // The result keeps the order of the input, so an index into the placed list also names the
    // object.
    std::vector<HiddenObject*> Place(const std::vector<Placed>& placed) {
        Scene& scene = engine->NewScene("Objects");
        std::vector<HiddenObject*> objects;
        for (size_t i = 0; i < placed.size(); ++i) {
            GameObject& object = scene.CreateObject("O" + std::to_string(i));
            object.GetTransform().SetPosition(placed[i].at);
            auto& hidden = object.AddComponent<HiddenObject>();
            hidden.IsFound = placed[i].found;
            objects.push_back(&hidden);
        }
        return objects;
    }
};

TEST_F(NearestObject, TheUnfoundObjectNearestInThreeDimensionsEarlierOnTies) {
    constexpr Vector3 camera{0, 0, -10};
    struct Case {
        const char* name;
        std::vector<Placed> placed;
        // Index of the expected object, or -1 where null is expected.
        int chosen;
    };
    for (const Case& c : {
             // The camera is at z = -10, so the squared distances here are 116, 102 and 104. In
             // the depth case they are 225 and 109; measured without z, the first object would win
             // instead.
             Case{"nearest wins", {{{4, 0, 0}}, {{1, 1, 0}}, {{-2, 0, 0}}}, 1},
             Case{"a tie goes to the earlier one", {{{3, 0, 0}}, {{-3, 0, 0}}, {{0, 3, 0}}}, 0},
             Case{"a found object is never chosen", {{{5, 5, 0}}, {{0, 0, 0}, true}, {{6, 0, 0}}}, 2},
             Case{"depth counts", {{{0, 0, 5}}, {{3, 0, 0}}}, 1},
             Case{"all found", {{{0, 0, 0}, true}, {{1, 0, 0}, true}}, -1},
             Case{"nothing at all", {}, -1},
         }) {
        SCOPED_TRACE(c.name);
        auto objects = Place(c.placed);
        HiddenObject* nearest = NearestUnfoundObject(objects, camera);
        EXPECT_EQ(nearest, c.chosen < 0 ? nullptr : objects[static_cast<size_t>(c.chosen)]);
    }
}

} // namespace
} // namespace hog
