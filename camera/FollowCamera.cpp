#include "camera/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/EnemyLineUp.h"
#include "camera/OldTvOverlay.h"
#include "camera/SafeArea.h"
#include "camera/SlowMotion.h"
#include "fighter/BodyPart.h"
#include "fighter/BodyPartNames.h"
#include "fighter/FightEvents.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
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

// Paused, the camera holds still; but the ready countdown, under pause until
// "GO!", is framed like the fight.
bool FollowCamera::framesNow() const {
    return !MatchFlags::pause || (SlowMotion::Instance && SlowMotion::Instance->readying());
}

void FollowCamera::LateUpdate() {
    if (!player || !framesNow()) return;
    Transform& self = transform();
    Vector3 camera = self.position();
    sumTracked(camera);
    ++countIndex;  // the player
    Vector3 me = player->position();
    Vector3 middle{(xMax + me.x) / countIndex, (yMax + me.y) / countIndex, -10};
    if (Vector3::Distance(camera, me) > Vector3::Distance(camera, point_Cam_check)) point_Cam_check = me;

    Camera* view = GetComponent<Camera>();
    Rect safeArea = SafeArea::now();
    // The HUD or a banner coming or going moves the aim: glide there.
    if (safeArea != safeArea_) requestGlide();
    safeArea_ = safeArea;
    SafeView safe = SafeView::of(safeArea, {float(Screen::width()), float(Screen::height())});
    std::optional<Rect> fighters = view ? fightersBounds() : std::nullopt;
    if (view) view->orthographicSize = frameSize(*view, safe, fighters);
    target = view ? aimAt(middle, *view, safe, fighters) : middle;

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
    // Wherever the glide has got to, nobody is left outside the safe area.
    if (view) self.setPosition(heldInView(self.position(), *view, safe, fighters));
    contact = Vector3::Distance(self.position(), target) <= contactDistance;

    Camera* main = Camera::main();
    if (SlowMotion::Instance && main)
        SlowMotion::Instance->lookedPlayer = insideViewBox(main->WorldToViewportPoint(point_Cam_check));
}

// The tracked enemy points of this frame: their sums, the farthest, and a
// glide whenever one leaves or comes in.
void FollowCamera::sumTracked(Vector3 camera) {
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
}

std::optional<Rect> FollowCamera::area() const {
    if (areaMax.x <= areaMin.x || areaMax.y <= areaMin.y) return std::nullopt;
    return Rect::MinMax(areaMin, areaMax);
}

// The fighters with `room` round them, as far as the arena goes.
Rect FollowCamera::withRoom(const Rect& fighters, float room) const {
    constexpr float far = 1e6f;
    return grownWithin(fighters, room, area().value_or(Rect{-far, -far, 2 * far, 2 * far}));
}

// Every drawn part of the player and of the tracked fighters in play
// (those just brought in included), or nothing when none has parts.
std::optional<Rect> FollowCamera::fightersBounds() {
    std::optional<Rect> bounds;
    auto add = [&](Transform* point) {
        if (!point || !point->gameObject().activeInHierarchy() || !point->parent()) return;
        for (const Ref<SpriteRenderer>& part : partsOf(point->parent()->gameObject())) {
            SpriteRenderer* sprite = part;
            if (!sprite || !sprite->gameObject().activeInHierarchy()) continue;
            Rect r = sprite->worldBounds();
            bounds = bounds ? bounds->united(r) : r;
        }
    };
    add(player);
    for (auto& entry : enemiesTrans) add(entry);
    for (auto& entry : incoming_) add(entry);
    return bounds;
}

const std::vector<Ref<SpriteRenderer>>& FollowCamera::partsOf(GameObject& fighter) {
    uint64_t structure = Engine::current().scene().structureVersion();
    if (structure != framedAt_) {
        framed_.clear();
        framedAt_ = structure;
    }
    for (const Framed& f : framed_)
        if (f.root.get() == &fighter) return f.parts;
    return framed_.emplace_back(Framed{&fighter, bodyPartSprites(fighter)}).parts;
}

// The size of this frame: the zoom asked for, widened to frame the fighters
// with room to spare (eased) and at once as far as they need, and never
// wider than the whole arena needs.
float FollowCamera::frameSize(const Camera& view, const SafeView& safe, const std::optional<Rect>& fighters) {
    SlowMotion* slow = SlowMotion::Instance;
    // Without a slow-motion controller the zoom is the size the camera was given, by its scene or since.
    if (!framedKnown_ || view.orthographicSize != givenSize_) ownSize_ = view.orthographicSize;
    float zoom = slow ? slow->zoomSize : ownSize_;
    float normal = slow ? slow->orthoSizeNormal : ownSize_;
    std::optional<Rect> arena = area();
    float widest = arena ? sizeToShow(safe, *arena) : std::numeric_limits<float>::max();
    float wanted = fighters ? sizeToShow(safe, withRoom(*fighters, sizeRoom)) : 0;
    float needed = fighters ? sizeToShow(safe, withRoom(*fighters, partMargin)) : 0;

    float goal = std::min(std::max(wanted, normal), widest);
    if (!framedKnown_) {
        framedSize_ = goal;
        framedKnown_ = true;
    }
    // Eased on real time, so slow motion does not slow it, the last bit at a steady pace.
    float dt = Time::unscaledDeltaTime();
    float ease = 1 - std::exp(-dt / (goal > framedSize_ ? widenSeconds : narrowSeconds));
    framedSize_ = Mathf::MoveTowards(framedSize_, goal, std::max(std::fabs(goal - framedSize_) * ease, settleSpeed * dt));
    // The hit zoom closes in on the framing; the wide sizes of the start and of pause open it up.
    float size = zoom < normal ? framedSize_ * zoom / normal : std::max(framedSize_, zoom);
    givenSize_ = std::min(std::max(size, needed), widest);
    return givenSize_;
}

// Where the camera aims: the fighters' middle at the middle of the safe
// area, moved to leave room round every part, with the safe area in the arena.
Vector3 FollowCamera::aimAt(Vector3 middle, const Camera& view, const SafeView& safe,
                            const std::optional<Rect>& fighters) const {
    float size = view.orthographicSize;
    Vector2 at = Vector2(middle) - safe.middle() * size;
    if (fighters) at = placeToShow(safe, size, withRoom(*fighters, aimRoom), at);
    if (std::optional<Rect> arena = area()) at = keptInside(safe, size, *arena, at);
    return {at.x, at.y, middle.z};
}

Vector3 FollowCamera::heldInView(Vector3 at, const Camera& view, const SafeView& safe,
                                 const std::optional<Rect>& fighters) const {
    float size = view.orthographicSize;
    Vector2 p{at.x, at.y};
    if (fighters) p = placeToShow(safe, size, withRoom(*fighters, partMargin), p);
    if (std::optional<Rect> arena = area()) p = keptInside(safe, size, *arena, p);
    return {p.x, p.y, at.z};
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
    // Framed from now on; tracked once the frame ends.
    incoming_ = next;
    co_await WaitForEndOfFrame{};
    enemiesTrans = std::move(next);
    incoming_.clear();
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
