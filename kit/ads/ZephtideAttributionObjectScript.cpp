/*
 * Registers the attribution component, whose behaviour is written inline in its header.
 */
#include "kit/ads/ZephtideAttributionObjectScript.h"

#include "platform/scene/ComponentRegistry.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideAttributionObjectScript)

} // namespace hog
