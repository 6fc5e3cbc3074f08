/*
 * Calls the shared ensureModeTable when the component wakes, and holds no state itself.
 */
#include "progression/ModeTableLoader.h"

#include "platform/scene/TypeRegistry.h"
#include "state/ModeTable.h"

namespace flail {

void ModeTableLoader::Awake() { ensureModeTable(); }

}  // namespace flail

using flail::ModeTableLoader;
FLAIL_COMPONENT(ModeTableLoader) {}
