/*
 * Calls popPanel on the configured card, with true when the component is enabled and false when it
 * is disabled.
 */
#include "progression/ShopCardPopIn.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/BoosterShopPanel.h"

namespace flail {

void ShopCardPopIn::OnEnable() { popPanel(panel, true); }
void ShopCardPopIn::OnDisable() { popPanel(panel, false); }

}  // namespace flail

using flail::ShopCardPopIn;
FLAIL_COMPONENT(ShopCardPopIn) { type.field("panel", &ShopCardPopIn::panel); }
