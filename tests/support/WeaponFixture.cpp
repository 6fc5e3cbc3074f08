/*
 * Drives weapon and fighter scripts by calling their contact hooks directly, so a test needs no
 * real collision. Objects are built from JSON text into the live scene, and the helpers hand out
 * references into it. arm() goes through hand() and touch(), so a pick-up starts from the same
 * hook as a physics contact.
 */
#include "support/WeaponFixture.h"

#include "fighter/SkillTextManager.h"
#include "fighter/TitleSkillEffect.h"
#include "platform/ui/Joystick.h"
#include "state/BadLogic.h"

namespace flail::test {

void WeaponTest::SetUp() {
    FighterTest::SetUp();
    // A static flag outlives a test, so each one starts with it cleared.
    BadLogic::boosterStengh = false;
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "GUIManager"}]},
                          {"template": "effects/EffectManagers"}]})");
}

StickWeaponScript& WeaponTest::weapon(const std::string& kind, Vector2 p) {
    GameObject* w = build(R"({"objects": [{"template": "weapons/)" + kind + R"(", "position": [)" +
                          std::to_string(p.x) + ", " + std::to_string(p.y) + "]}]}");
    // Stops here with the kind in the message, before the null pointer is used below.
    if (!w) throw std::runtime_error("no weapon " + kind);
    return *w->GetComponent<StickWeaponScript>();
}

GameObject& WeaponTest::fighterAt(const std::string& kind, Vector2 p) { return *fighter(kind, p); }

SwapColorOnHit& WeaponTest::hand(GameObject& f, bool left) {
    // The names must match exactly: the left one has a space before its bracket, the right one has
    // none.
    return *part(f, left ? "2Quad_Hand_Left (1)" : "2Quad_Hand_Right(1)").GetComponent<SwapColorOnHit>();
}

PickUpWeapon& WeaponTest::pickUp(GameObject& f, bool left) { return *hand(f, left).GetComponent<PickUpWeapon>(); }

void WeaponTest::arm(GameObject& f, StickWeaponScript& w, bool left) {
    touch(hand(f, left).gameObject(), w.gameObject(), Vector2(hand(f, left).transform().position()));
}

void WeaponTest::touch(GameObject& on, GameObject& other, Vector2 point, bool stay) {
    Collision2D c;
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
    // Without a manager the list is simply empty; null and inactive titles are skipped too.
    if (!SkillTextManager::Instance) return texts;
    for (auto& title : SkillTextManager::Instance->Gos)
        if (title && title->activeSelf()) texts.push_back(title->GetComponent<TitleSkillEffect>()->txtTitle->text);
    return texts;
}

}  // namespace flail::test
