/*
 * Calls popPanel on the configured transform with true on enable and false on disable, so
 * activating the component's object drives both directions.
 */
#include "progression/ShopPannel.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/Booster_Item.h"

namespace flail {

void ShopPannel::OnEnable() { popPanel(pannel, true); }
void ShopPannel::OnDisable() { popPanel(pannel, false); }

}  // namespace flail

using flail::ShopPannel;
FLAIL_COMPONENT(ShopPannel) { type.field("pannel", &ShopPannel::pannel); }
