/*
 * Drives the title from one coroutine: it sets its own scale to full, slides its child pieces
 * linearly, then removes its object 1.5 seconds after the slides begin. Pieces are picked by child
 * order, so reordering the children changes which one moves along which axis.
 */
#include "match/BossTitle.h"

#include "platform/anim/Tween.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void BossTitle::Start() { StartCoroutine(run()); }

// Scaled seconds: the HUD holds the time scale at 1 while a boss title runs.
Task BossTitle::run() {
    co_await WaitForSeconds(0);
    transform().setLocalScale({1, 1, 1});
    const auto& pieces = transform().children();
    auto slide = [&](size_t i, bool alongY, float to) {
        // A title with fewer than four children slides just those it has.
        if (i >= pieces.size()) return;
        Transform& piece = *pieces[i];
        (alongY ? Tween::moveLocalY(piece, to, 0.5f) : Tween::moveLocalX(piece, to, 0.5f)).setEase(Ease::Linear);
    };
    slide(0, true, -150);
    slide(1, false, -1);
    slide(2, false, -1);
    slide(3, true, 107);
    co_await WaitForSeconds(1.5f);
    Destroy(&gameObject());
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::BossTitle;
FLAIL_COMPONENT(BossTitle) {}
