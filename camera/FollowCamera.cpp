#include "camera/FollowCamera.h"

#include <algorithm>

#include "camera/EnemyLineUp.h"
#include "camera/OldTvOverlay.h"
#include "camera/SlowMotion.h"
#include "fighter/BodyPartNames.h"
#include "fighter/FightEvents.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"

namespace flail {

namespace {

Vector3 lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

}  // namespace

void FollowCamera::Start() {
    if (!Instance) Instance = this;
    // A dead fighter is no longer followed; the player's revive glides.
    FightEvents::fell = [](const Transform* centre) {
        if (Instance) Instance->_RemoveTarger(centre);
    };
    FightEvents::reviveStarted = [] {
        if (Instance) Instance->slowCam();
    };
    GameObject* tagged = FindWithTag("Player");
    player = tagged ? tagged->transform().Find(PartNames::kFollowPoint) : nullptr;
    bool boxer = LevelInPlay::boxer();
    enemiesTrans.clear();
    if (!roster) roster = FindObjectOfType<EnemyLineUp>();
    if (roster)
        for (auto& enemy : roster->enemies)
            enemiesTrans.emplace_back(enemy ? enemy->transform().Find(boxer ? PartNames::kTorsoBottom : PartNames::kCenterPoint)
                                            : nullptr);
    // Every level starts with a glide.
    styleA = true;
    blockStyleA = false;
    offOldTV = false;
    // The level's overlay lives in its HUD; a scene without one glides without it.
    if (!OldTV) OldTV = Engine::current().scene().FindObjectOfType<OldTvOverlay>(true);
}

void FollowCamera::LateUpdate() {
    if (MatchFlags::pause || !player) return;
    Transform& self = transform();
    Vector3 camera = self.position();
    tempDistanceMax = 0;
    xMax = yMax = 0;
    countIndex = 0;
    int active = 0;
    for (auto& entry : enemiesTrans) {
        Transform* point = entry.get();
        if (!point) {
            // A fighter left the fight: frame the others with a glide.
            requestGlide();
            continue;
        }
        // A reserve enemy waiting off stage is not framed until it comes in.
        if (!point->gameObject().activeInHierarchy()) continue;
        ++active;
        Vector3 at = point->position();
        float d = Vector3::Distance(camera, at);
        if (d > tempDistanceMax) {
            tempDistanceMax = d;
            point_Cam_check = at;
        }
        xMax += at.x;
        yMax += at.y;
        ++countIndex;
    }
    if (activeTracked_ >= 0 && active != activeTracked_) requestGlide();
    activeTracked_ = active;

    ++countIndex;  // the player
    Vector3 me = player->position();
    target = keptInArea({(xMax + me.x) / countIndex, (yMax + me.y) / countIndex, -10});
    if (Vector3::Distance(camera, me) > Vector3::Distance(camera, point_Cam_check)) point_Cam_check = me;

    if (styleA) {
        self.setPosition(lerp(camera, target, glideStep));
        if (!blockStyleA) {
            blockStyleA = true;
            StartCoroutine(delay_BlockStyleA());
            if (OldTV && !offOldTV) OldTV->PlayOldTV();
            offOldTV = false;
        }
    } else {
        self.setPosition(target);
    }
    contact = Vector3::Distance(self.position(), target) <= contactDistance;

    Camera* view = Camera::main();
    if (SlowMotion::Instance && view)
        SlowMotion::Instance->lookedPlayer = insideViewBox(view->WorldToViewportPoint(point_Cam_check));
}

Vector3 FollowCamera::keptInArea(Vector3 p) const {
    Camera* view = GetComponent<Camera>();
    if (!view || areaMax.x <= areaMin.x || areaMax.y <= areaMin.y) return p;
    float halfHeight = view->orthographicSize, halfWidth = halfHeight * view->aspect();
    // Centred where the view is wider than the area, else within it.
    auto keep = [](float v, float lo, float hi, float half) {
        if (hi - lo <= 2 * half) return (lo + hi) / 2;
        return std::clamp(v, lo + half, hi - half);
    };
    return {keep(p.x, areaMin.x, areaMax.x, halfWidth), keep(p.y, areaMin.y, areaMax.y, halfHeight), p.z};
}

bool FollowCamera::insideViewBox(Vector3 v) { return v.x > 0 && v.x < viewBox && v.y > 0 && v.y < viewBox; }

// One glide (and one watch) at a time: a request while gliding changes nothing.
void FollowCamera::requestGlide() {
    if (styleA) return;
    styleA = true;
    blockStyleA = false;
}

void FollowCamera::slowCam() { requestGlide(); }

Task FollowCamera::delay_BlockStyleA() {
    for (;;) {
        co_await WaitForSecondsRealtime(0.5f);
        if (contact) break;
    }
    styleA = false;  // snap from the next frame on
}

void FollowCamera::addNewEnemies(int value, std::vector<Ref<Transform>> transTemp) {
    requestGlide();
    transTemp.resize(std::clamp<size_t>(size_t(std::max(value, 0)), 0, transTemp.size()));
    StartCoroutine(replaceEnemies(std::move(transTemp)));
}

Task FollowCamera::replaceEnemies(std::vector<Ref<Transform>> next) {
    co_await WaitForEndOfFrame{};
    enemiesTrans = std::move(next);
    activeTracked_ = -1;
}

void FollowCamera::_RemoveTarger(const Transform* id) {
    if (!id) return;
    for (auto& entry : enemiesTrans)
        if (entry.get() == id) entry = nullptr;
}

}  // namespace flail

using flail::FollowCamera;
FLAIL_COMPONENT(FollowCamera) {
    type.field("roster", &FollowCamera::roster);
    type.field("OldTV", &FollowCamera::OldTV);
    type.field("areaMin", &FollowCamera::areaMin);
    type.field("areaMax", &FollowCamera::areaMax);
    type.operation("slowCam", &FollowCamera::slowCam);
}
