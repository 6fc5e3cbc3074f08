/*
 * Registers the blade marker as a component without any fields.
 */
#include "fighter/AxeBladeMarker.h"

#include "platform/scene/TypeRegistry.h"

using flail::AxeBladeMarker;
FLAIL_COMPONENT(AxeBladeMarker) {}
