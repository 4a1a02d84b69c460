#pragma once

#include "platform/curves/AnimationCurve.h"
#include "platform/scene/Asset.h"

#include <memory>
#include <string>

namespace hog {

class AssetDatabase;

// A curve shared by content path, from a file such as curves/fade.json holding
// {"keys": [...]}.
class CurveAsset : public Asset {
public:
    explicit CurveAsset(AnimationCurve curve);

    const AnimationCurve& Curve() const { return curve; }

    static std::shared_ptr<CurveAsset> LoadAsset(AssetDatabase& database, const std::string& contentPath);

private:
    AnimationCurve curve;
};

} // namespace hog
