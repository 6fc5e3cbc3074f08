#include "state/ModeInPlay.h"

namespace flail {

void ModeInPlay::CreateClould(ModeTable modes) { MODEINFOS = std::move(modes); }

MODEINFO* ModeInPlay::_MODEINFO(const std::string& keyMode) {
    if (MODEINFOS) {
        for (MODEINFO& mode : *MODEINFOS) {
            if (mode.keyMode == keyMode) {
                // Shares ownership of the table, so the record outlives a replaced table.
                CURMODEINFO = std::shared_ptr<MODEINFO>(MODEINFOS, &mode);
                break;
            }
        }
    }
    return CURMODEINFO.get();
}

}  // namespace flail
