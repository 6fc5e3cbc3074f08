#include "control/DetectingDistance.h"

#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/HealthScript.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void DetectingDistance::Start() {
    playerOne = GUIManager::playerObject;
    playerTwo = EnemiesManager::firstEnemy;
}

// After a death the indicators keep their last state.
void DetectingDistance::Update() {
    if (!HealthScript::checkDistance) return;
    playerTwo = EnemiesManager::scndEnemy;
    if (!playerOne || !playerTwo) return;
    float d = Vector3::Distance(playerOne->transform().position(), playerTwo->transform().position());
    // Which side the left indicator stands for is not settled: it stays hidden.
    if (leftSide) leftSide->SetActive(false);
    if (rightSide) rightSide->SetActive(d >= kFarApart);
}

}  // namespace flail

using flail::DetectingDistance;
FLAIL_COMPONENT(DetectingDistance) {
    type.field("playerOne", &DetectingDistance::playerOne);
    type.field("playerTwo", &DetectingDistance::playerTwo);
    type.field("rightSide", &DetectingDistance::rightSide);
    type.field("leftSide", &DetectingDistance::leftSide);
}
