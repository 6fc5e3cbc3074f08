#pragma once
// The coin wallet: coins and stars in memory, mirrored to COIN and TOTALSTAR.
// Spenders and earners change `coin`, then call UpCoin.

namespace flail {

class Wallet {
public:
    static inline int coin = 0;
    static inline int totalStar = 0;
    static void reset() { coin = totalStar = 0; }  // as a fresh process starts

    static void GetCoin();       // coin <- COIN
    static void UpCoin();        // COIN <- coin; save
    static void GetTotalStar(); // totalStar <- TOTALSTAR
    static void UpTotalStar();   // TOTALSTAR <- totalStar; save
};

}  // namespace flail
