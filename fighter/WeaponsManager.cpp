/*
 * Registers the two hand references so that they can be configured by name.
 */
#include "fighter/WeaponsManager.h"

#include "platform/scene/TypeRegistry.h"

using flail::WeaponsManager;
FLAIL_COMPONENT(WeaponsManager) {
    type.field("L_Hand", &WeaponsManager::L_Hand);
    type.field("R_Hand", &WeaponsManager::R_Hand);
}
