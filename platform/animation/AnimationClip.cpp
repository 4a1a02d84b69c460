/*
 * Reads an animation clip from its JSON document and applies its curves to a transform. LoadAsset
 * checks each field while filling local variables and builds the clip only at the end, so a bad
 * document throws AssetError and leaves no half-filled clip behind. In use, TimeAt turns a played
 * fraction into clip seconds, and Sample evaluates the curves at those seconds. Sample does no
 * wrapping or clamping itself, so callers pass their time through TimeAt first.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/core/Transform.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

namespace hog {
namespace {

[[noreturn]] void Fail(const std::string& contentPath, std::string_view field, std::string_view reason) {
    throw AssetError(fmt::format("animation clip {}: {}: {}", contentPath, field, reason));
}

// A name's position in ClipPropertyNames becomes its enum value: "rotation" is found at index 2,
// which casts to ClipProperty::Rotation. The array and the enum must therefore keep the same
// order, or curves would drive the wrong value.
std::vector<ClipCurve> ReadCurves(const nlohmann::ordered_json& curves, const std::string& contentPath) {
    if (!curves.is_object()) Fail(contentPath, "curves", "expected an object");
    std::vector<ClipCurve> read;
    for (auto& [key, value] : curves.items()) {
        auto name = std::find(ClipPropertyNames.begin(), ClipPropertyNames.end(), key);
        if (name == ClipPropertyNames.end())
            Fail(contentPath, "curves." + key,
                 fmt::format("unknown property; clips animate {}", fmt::join(ClipPropertyNames, ", ")));
        try {
            read.push_back({static_cast<ClipProperty>(name - ClipPropertyNames.begin()),
                            AnimationCurve::FromJson(nlohmann::json(value), contentPath + ": curves." + key)});
        } catch (const std::runtime_error& e) {
            // The curve's own message names the file, the property and the key.
            throw AssetError(e.what());
        }
    }
    return read;
}

} // namespace

AnimationClip::AnimationClip(std::string name_, float length_, ClipWrap wrap_, std::vector<ClipCurve> curves_)
    : name(std::move(name_)),
      length(length_),
      wrap(wrap_),
      curves(std::move(curves_)) {
    // Players divide by this length to get a normalised time. LoadAsset has already rejected other
    // values, but clips built in code have just this assert, which is gone when NDEBUG is defined.
    assert(length > 0 && "a clip needs a positive length");
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(AssetDatabase& database, const std::string& contentPath) {
    JsonFile file = JsonFile::Read(database.FullPath(contentPath));
    if (!file.Problem.empty()) throw AssetError(fmt::format("animation clip {}: {}", contentPath, file.Problem));
    const nlohmann::ordered_json& document = file.Document;
    if (!document.is_object()) throw AssetError(fmt::format("animation clip {}: expected an object", contentPath));

    std::string name = std::filesystem::path(contentPath).stem().string();
    float length = 0;
    bool hasLength = false;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<ClipCurve> curves;
    for (auto& [key, value] : document.items()) {
        if (key == "name") {
            if (!value.is_string()) Fail(contentPath, key, "expected text");
            name = value.get<std::string>();
        } else if (key == "length") {
            // The type test must come first, because get<double>() on text would throw the JSON
            // library's own exception instead of an AssetError naming the field.
            if (!value.is_number() || !(value.get<double>() > 0) || !std::isfinite(value.get<double>()))
                Fail(contentPath, key, fmt::format("expected a positive number of seconds, got {}", value.dump()));
            length = value.get<float>();
            hasLength = true;
        } else if (key == "loop") {
            if (!value.is_boolean()) Fail(contentPath, key, "expected true or false");
            wrap = value.get<bool>() ? ClipWrap::Loop : ClipWrap::Once;
        } else if (key == "curves") {
            curves = ReadCurves(value, contentPath);
        } else {
            // A misspelled key stops the load rather than silently leaving a default in place.
            Fail(contentPath, key, "unknown field");
        }
    }
    // Only the length is required; without "curves" the clip loads and Sample writes back the
    // values it read.
    if (!hasLength) Fail(contentPath, "length", "missing");
    return std::make_shared<AnimationClip>(std::move(name), length, wrap, std::move(curves));
}

float AnimationClip::TimeAt(float normalizedTime) const {
    if (wrap == ClipWrap::Once) return std::clamp(normalizedTime, 0.0f, 1.0f) * length;
    // Subtracting the floor also wraps negative times forward: with a length of 2, 2.25 gives 0.25
    // and so 0.5 s, while -0.25 gives 0.75 and so 1.5 s. Exactly 1 gives 0, the start of the next
    // pass.
    float fraction = normalizedTime - std::floor(normalizedTime);
    return fraction * length;
}

void AnimationClip::Sample(float time, Transform& target) const {
    // Starting from the current values keeps whatever has no curve, such as position.y when just
    // "localPosition.x" is animated. If two curves name the same property, the later one wins.
    Vector3 position = target.LocalPosition();
    float rotation = target.LocalRotation();
    Vector3 scale = target.LocalScale();
    for (const ClipCurve& curve : curves) {
        float value = curve.Curve.Evaluate(time);
        switch (curve.Property) {
        case ClipProperty::LocalPositionX: position.x = value; break;
        case ClipProperty::LocalPositionY: position.y = value; break;
        case ClipProperty::Rotation: rotation = value; break;
        case ClipProperty::LocalScaleX: scale.x = value; break;
        case ClipProperty::LocalScaleY: scale.y = value; break;
        }
    }
    target.SetLocalPosition(position);
    target.SetLocalRotation(rotation);
    target.SetLocalScale(scale);
}

} // namespace hog
