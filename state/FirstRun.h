#pragma once
// The first-run block, run by the main menu each time it is created: seeds
// the saved defaults once per install (never over a save that holds
// progress: there the marker is put back), then loads the wallet.

namespace flail {

struct FirstRunResult {
    bool loadLevel = false;          // ToLevel is 1: open straight on the level list
    bool firstTimePlayGame = false;  // the defaults were written in this run
};

FirstRunResult runFirstRunBlock();

}  // namespace flail
