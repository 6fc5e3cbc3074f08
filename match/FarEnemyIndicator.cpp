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
    Vector3 from = playerOne->transform().position(), to = playerTwo->transform().position();
    bool far = Vector3::Distance(from, to) >= kFarApart;
    // Straight above or below counts as the right: one arrow is always enough.
    bool toTheLeft = to.x < from.x;
    if (leftSide) leftSide->SetActive(far && toTheLeft);
    if (rightSide) rightSide->SetActive(far && !toTheLeft);
}

}  // namespace flail

using flail::FarEnemyIndicator;
FLAIL_COMPONENT(FarEnemyIndicator) {
    type.field("playerOne", &FarEnemyIndicator::playerOne);
    type.field("playerTwo", &FarEnemyIndicator::playerTwo);
    type.field("rightSide", &FarEnemyIndicator::rightSide);
    type.field("leftSide", &FarEnemyIndicator::leftSide);
}
