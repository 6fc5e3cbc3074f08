/*
 * Builds fighters, weapons and bare objects from JSON, then calls the collision hooks of their
 * components directly, so a test needs no real overlap or physics step. Arming a fighter takes the
 * same path: arm finds the hand and sends it a touch from the weapon, leaving the pick-up to the
 * hand's own components.
 */
#include "support/WeaponFixture.h"

#include "fighter/HitTitle.h"
#include "fighter/HitTitlePool.h"
#include "platform/ui/Joystick.h"
#include "state/MatchFlags.h"

namespace flail::test {

void WeaponTest::SetUp() {
    FighterTest::SetUp();
    // This flag outlives a single test, so a value left by an earlier one is cleared here.
    MatchFlags::boosterStrength = false;
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens"}]},
                          {"template": "effects/EffectManagers"}]})");
}

MeleeWeapon& WeaponTest::weapon(const std::string& kind, Vector2 p) {
    GameObject* w = build(R"({"objects": [{"template": "weapons/)" + kind + R"(", "position": [)" +
                          std::to_string(p.x) + ", " + std::to_string(p.y) + "]}]}");
    // Stops with the weapon's name before the null pointer is used below.
    if (!w) throw std::runtime_error("no weapon " + kind);
    return *w->GetComponent<MeleeWeapon>();
}

GameObject& WeaponTest::fighterAt(const std::string& kind, Vector2 p) { return *fighter(kind, p); }

BodyPart& WeaponTest::hand(GameObject& f, bool left) {
    // Only the left name has a space before "(1)"; these are lookup keys, so keep them exactly as
    // spelt.
    return *part(f, left ? "2Quad_Hand_Left (1)" : "2Quad_Hand_Right(1)").GetComponent<BodyPart>();
}

PickUpWeapon& WeaponTest::pickUp(GameObject& f, bool left) { return *hand(f, left).GetComponent<PickUpWeapon>(); }

void WeaponTest::arm(GameObject& f, MeleeWeapon& w, bool left) {
    touch(hand(f, left).gameObject(), w.gameObject(), Vector2(hand(f, left).transform().position()));
}

void WeaponTest::touch(GameObject& on, GameObject& other, Vector2 point, bool stay) {
    Collision2D c;
    // The components get this same object in turn, so a change made by one hook is seen by the
    // next.
    c.gameObject = &other;
    c.contacts.push_back({point, {1, 0}, 0});
    for (auto& component : on.components()) {
        if (stay) component->OnCollisionStay2D(c);
        else component->OnCollisionEnter2D(c);
    }
}

GameObject& WeaponTest::thing(const std::string& name, const std::string& tag, bool trigger, const std::string& layer) {
    return *build(R"({"objects": [{"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": ")" + layer +
                  R"(", "components": [{"type": "BoxCollider2D", "isTrigger": )" + (trigger ? "true" : "false") +
                  "}]}]}");
}

std::vector<std::string> WeaponTest::shownTitles() const {
    std::vector<std::string> texts;
    // No pool gives an empty list, just as when no title is active. Otherwise texts come in pool
    // order.
    if (!HitTitlePool::Instance) return texts;
    for (auto& title : HitTitlePool::Instance->Gos)
        if (title && title->activeSelf()) texts.push_back(title->GetComponent<HitTitle>()->txtTitle->text);
    return texts;
}

}  // namespace flail::test
