/*
 * Registers the mask, a component with no behaviour of its own.
 */
#include "platform/ui/RectMask.h"

#include "platform/scene/ComponentRegistry.h"

namespace hog {

HOG_REGISTER_COMPONENT(RectMask)

} // namespace hog
