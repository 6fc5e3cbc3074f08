#include "match/FarEnemyIndicator.h"

#include "fighter/Health.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void FarEnemyIndicator::Start() {
    playerOne = LevelScreens::playerObject;
    playerTwo = Roster::firstEnemy;
}

// After a death the indicators keep their last state.
void FarEnemyIndicator::Update() {
    if (!Health::checkDistance) return;
    playerTwo = Roster::secondEnemy;
    if (!playerOne || !playerTwo) return;
    float d = Vector3::Distance(playerOne->transform().position(), playerTwo->transform().position());
    // Which side the left indicator stands for is not settled: it stays hidden.
    if (leftSide) leftSide->SetActive(false);
    if (rightSide) rightSide->SetActive(d >= kFarApart);
}

}  // namespace flail

using flail::FarEnemyIndicator;
FLAIL_COMPONENT(FarEnemyIndicator) {
    type.field("playerOne", &FarEnemyIndicator::playerOne);
    type.field("playerTwo", &FarEnemyIndicator::playerTwo);
    type.field("rightSide", &FarEnemyIndicator::rightSide);
    type.field("leftSide", &FarEnemyIndicator::leftSide);
}
