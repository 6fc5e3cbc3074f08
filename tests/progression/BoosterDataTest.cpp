// Booster data that cannot work is a data error at load: a button index outside
// the three boosters, a shop entry selling anything but a booster stock or for a negative price.
#include "support/EngineFixture.h"

using namespace flail::test;

using BoosterDataTest = EngineTest;

TEST_F(BoosterDataTest, ABoosterIndexOutsideTheThreeIsADataErrorAtLoad) {
    std::string error = buildError(R"({"objects": [{"name": "B", "components": [{"type": "BoosterScript", "index": 3}]}]})");
    EXPECT_NE(error.find("BoosterScript.index: expected a number from 0 to 2, got 3"), std::string::npos) << error;
    EXPECT_EQ(buildError(R"({"objects": [{"name": "B", "components": [{"type": "BoosterScript", "index": 2}]}]})"), "");
}

TEST_F(BoosterDataTest, AShopEntryMustSellOneOfTheThreeBoosterStocks) {
    std::string error = buildError(R"({"objects": [{"name": "I", "components": [{"type": "BoosterShopEntry", "key_Booster": "COIN"}]}]})");
    EXPECT_NE(error.find("BoosterShopEntry.key_Booster: expected BOOSTER_HEALTH, BOOSTER_STRENGH or BOOSTER_KILL, got \"COIN\""),
              std::string::npos) << error;
    error = buildError(R"({"objects": [{"name": "I", "components": [{"type": "BoosterShopEntry", "price": -50}]}]})");
    EXPECT_NE(error.find("BoosterShopEntry.price"), std::string::npos) << error;
    EXPECT_EQ(buildError(R"({"objects": [{"name": "I", "components": [{"type": "BoosterShopEntry", "key_Booster": "BOOSTER_KILL", "price": 200}]}]})"), "");
}
