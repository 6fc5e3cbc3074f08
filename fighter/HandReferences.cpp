/*
 * Registers the two hand references by name as fields of the component type.
 */
#include "fighter/HandReferences.h"

#include "platform/scene/TypeRegistry.h"

using flail::HandReferences;
FLAIL_COMPONENT(HandReferences) {
    type.field("L_Hand", &HandReferences::L_Hand);
    type.field("R_Hand", &HandReferences::R_Hand);
}
