/*
 * Registers the component and data asset types of the scene tests, so that files can name them as
 * type strings; the using declarations let the macros take unqualified names.
 */
#include "platform/scene/SceneTestTypes.h"
#include "platform/scene/ComponentRegistry.h"

using hog::test::SceneTestAllKinds;
using hog::test::SceneTestAnchorAsset;
using hog::test::SceneTestKind;
using hog::test::SceneTestMarker;
using hog::test::SceneTestProbe;
using hog::test::SceneTestRareKind;

HOG_REGISTER_COMPONENT(SceneTestMarker)
HOG_REGISTER_COMPONENT(SceneTestAllKinds)
HOG_REGISTER_COMPONENT(SceneTestProbe)
HOG_REGISTER_DATA_ASSET(SceneTestKind)
HOG_REGISTER_DATA_ASSET(SceneTestRareKind)
HOG_REGISTER_DATA_ASSET(SceneTestAnchorAsset)
