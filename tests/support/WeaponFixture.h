#pragma once
// Fighters from their templates with weapons from theirs, in a level with the
// hit titles, and helpers that deliver one contact or trigger report.
#include <string>
#include <vector>

#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "fighter/MeleeWeapon.h"
#include "fighter/PickUpWeapon.h"
#include "support/FighterFixture.h"

namespace flail::test {

class WeaponTest : public FighterTest {
protected:
    void SetUp() override;

    // A weapon from assets/templates/weapons/<kind>.json at `position`.
    MeleeWeapon& weapon(const std::string& kind, Vector2 position = {0, 10});
    GameObject& fighterAt(const std::string& kind, Vector2 position);
    // The left or right hand of a fighter and its pick-up.
    BodyPart& hand(GameObject& fighter, bool left = false);
    PickUpWeapon& pickUp(GameObject& fighter, bool left = false);
    static Health& health(GameObject& fighter) { return *fighter.GetComponent<Health>(); }
    static Health& health(BodyPart& part) { return *part.fighterHealth; }
    // A fighter's hand takes up `w` as a touch would.
    void arm(GameObject& fighter, MeleeWeapon& w, bool left = false);

    // One contact begin (or stay) from `other` to every component of `on`.
    void touch(GameObject& on, GameObject& other, Vector2 point, bool stay = false);
    // A bare object with a tag, a layer and a collider, for contacts and triggers.
    GameObject& thing(const std::string& name, const std::string& tag, bool trigger = false,
                      const std::string& layer = "Default");
    // The texts of the hit titles now on screen.
    std::vector<std::string> shownTitles() const;
    // Scaled seconds on the virtual clock (60 frames a second).
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
};

}  // namespace flail::test
