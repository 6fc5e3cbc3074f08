/*
 * Registers the component type without any fields or operations.
 */
#include "fighter/AxeColliderFix.h"

#include "platform/scene/TypeRegistry.h"

using flail::AxeColliderFix;
FLAIL_COMPONENT(AxeColliderFix) {}
