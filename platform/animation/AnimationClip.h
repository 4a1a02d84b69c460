#pragma once

#include "platform/curves/AnimationCurve.h"
#include "platform/scene/Asset.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class AssetDatabase;
class Transform;

// The transform values a clip can animate, in local space.
enum class ClipProperty { LocalPositionX, LocalPositionY, Rotation, LocalScaleX, LocalScaleY };

// How the names of ClipProperty read in clip files.
inline constexpr std::array<std::string_view, 5> ClipPropertyNames{"localPosition.x", "localPosition.y", "rotation",
                                                                   "localScale.x", "localScale.y"};

enum class ClipWrap { Once, Loop };

struct ClipCurve {
    ClipProperty Property = ClipProperty::LocalPositionX;
    AnimationCurve Curve;
};

// Keyframed motion of one object's transform over a fixed length, from a file such as
// animations/idle.json:
//     {"name": "Idle", "length": 2, "loop": true,
//      "curves": {"localPosition.y": {"keys": [...]}, "rotation": {"keys": [...]}}}
// "name" defaults to the file's stem and "loop" to false; properties without a curve are
// left alone.
class AnimationClip : public Asset {
public:
    // length is in seconds and must be positive.
    AnimationClip(std::string name, float length, ClipWrap wrap, std::vector<ClipCurve> curves);

    // Throws AssetError naming the file and the field at fault.
    static std::shared_ptr<AnimationClip> LoadAsset(AssetDatabase& database, const std::string& contentPath);

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    ClipWrap Wrap() const { return wrap; }
    const std::vector<ClipCurve>& Curves() const { return curves; }

    // The clip's time in seconds at a normalised time (played fraction, 1 per pass): a
    // looping clip wraps around, one that plays once holds its ends.
    float TimeAt(float normalizedTime) const;
    // Writes the animated values at the clip time (seconds) into the transform.
    void Sample(float time, Transform& target) const;

private:
    std::string name;
    float length;
    ClipWrap wrap;
    std::vector<ClipCurve> curves;
};

} // namespace hog
