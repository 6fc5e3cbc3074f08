/*
 * Puts fighters into an engine that advances only when a test ticks it. Helpers assemble scene
 * JSON around a fighter template, find parts by path, shift all bodies together and step past the
 * level's opening. The engine owns the physics world, so the raw physics pointer is good only from
 * SetUp until TearDown destroys the engine.
 */
#include "support/FighterFixture.h"

#include "support/BuildInto.h"

#include "match/LevelScreens.h"

namespace flail::test {

void FighterTest::SetUp() {
    FlailTest::SetUp();
    engine = std::make_unique<Engine>();
    physics = engine->addSubsystem(std::make_unique<PhysicsWorld>());
}

void FighterTest::TearDown() {
    engine.reset();
    FlailTest::TearDown();
}

GameObject* FighterTest::build(const std::string& json) { return buildInto(scene(), json); }

GameObject* FighterTest::fighter(const std::string& kind, Vector2 position, bool boxer) {
    // LevelScreens is built only when the scene has none, so `boxer` counts on the first call and
    // is ignored afterwards.
    if (!scene().FindObjectOfType<LevelScreens>())
        build(std::string(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens", "modeBoxer": )") +
              (boxer ? "true" : "false") + "}]}]}");
    return build(R"({"objects": [{"template": "fighters/)" + kind + R"(", "position": [)" +
                 std::to_string(position.x) + ", " + std::to_string(position.y) + "]}]}");
}

GameObject& FighterTest::part(GameObject& root, const std::string& name) {
    Transform* t = root.transform().Find(name);
    if (!t) throw std::runtime_error("no part " + name);
    return t->gameObject();
}

void FighterTest::place(GameObject& fighterRoot, Vector2 to) {
    // The same offset goes to every body, which keeps the pose: with the root at (1, 0) and `to`
    // at (4, 2), a body at (1, 1) lands at (4, 3).
    Vector2 by = to - Vector2(fighterRoot.transform().position());
    // Where every body goes, found before any moves: the parts hang under the root.
    std::vector<std::pair<Rigidbody2D*, Vector2>> moves;
    for (Rigidbody2D* body : fighterRoot.GetComponentsInChildren<Rigidbody2D>()) moves.emplace_back(body, body->position() + by);
    for (auto [body, at] : moves) {
        body->setPosition(at);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
}

void FighterTest::startFight() {
    frames(1);
    if (!LevelScreens::Instance || LevelScreens::Instance->ready()) return;
    LevelScreens::Instance->SkipMission();
    frames(5 * 60);
}

}  // namespace flail::test
