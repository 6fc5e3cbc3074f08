/*
 * Makes a level scene load the mode table on Awake if none is held yet.
 */
#include "progression/ModeTableData.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/ModeTable.h"

namespace flail {

void ModeTableData::Awake() { ensureModeTable(); }

}  // namespace flail

using flail::ModeTableData;
FLAIL_COMPONENT(ModeTableData) {}
