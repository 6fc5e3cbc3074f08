#pragma once
// The coin wallet: coins and stars in memory, mirrored to COIN and TOTALSTAR.
// Spenders and earners change `coin`, then call UpCoin.
#include "state/ResetOnNewMatch.h"

namespace flail {

class Wallet {
public:
    static inline int coin = 0;
    static inline int totalStar = 0;
    FLAIL_RESET_ON_NEW_MATCH(coin, totalStar);
    static void reset() { coin = totalStar = 0; }  // as a fresh process starts

    static void GetCoin();       // coin <- COIN
    static void UpCoin();        // COIN <- coin; save
    static void GetTotalStar(); // totalStar <- TOTALSTAR
    static void UpTotalStar();   // TOTALSTAR <- totalStar; save
};

}  // namespace flail
