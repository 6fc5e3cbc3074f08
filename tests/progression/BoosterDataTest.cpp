// A booster button with an index outside the three boosters is broken level data.
#include "support/EngineFixture.h"

using namespace flail::test;

TEST_F(EngineTest, ABoosterIndexOutsideTheThreeIsADataErrorAtLoad) {
    std::string error = buildError(R"({"objects": [{"name": "B", "components": [{"type": "BoosterScript", "index": 3}]}]})");
    EXPECT_NE(error.find("BoosterScript.index: expected a number from 0 to 2, got 3"), std::string::npos) << error;
    EXPECT_EQ(buildError(R"({"objects": [{"name": "B", "components": [{"type": "BoosterScript", "index": 2}]}]})"), "");
}
