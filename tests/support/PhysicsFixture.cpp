/*
 * Sets up a physics world that steps once per frame under a gravity of -10, with helpers to place
 * boxes and floors. ContactLog keeps the reported contacts in order, for tests to count, search or
 * list by hook name.
 */
#include "support/PhysicsFixture.h"

#include "support/BuildInto.h"

#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SceneBuilder.h"
#include "platform/data/Template.h"
#include "platform/scene/TypeRegistry.h"

namespace flail::test {

int ContactLog::count(const std::string& hook) const {
    int n = 0;
    for (auto& e : entries) n += e.hook == hook;
    return n;
}

// The result points into the log itself, or is null when the hook was not reported.
const ContactLog::Entry* ContactLog::first(const std::string& hook) const {
    for (auto& e : entries)
        if (e.hook == hook) return &e;
    return nullptr;
}

std::vector<std::string> ContactLog::hooks() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.hook);
    return out;
}

void ContactLog::note(const std::string& hook, Collision2D& c) {
    // The entry is stored before the callback runs, so a callback that reads the log already finds
    // it.
    entries.push_back({hook, c.gameObject ? c.gameObject->name : "", c});
    if (onReport && c.collider) onReport(hook, *c.collider);
}

void ContactLog::noteTrigger(const std::string& hook, Collider2D& c) {
    // A trigger report brings a collider but no collision, so that part of the entry stays empty.
    entries.push_back({hook, c.gameObject().name, {}});
    if (onReport) onReport(hook, c);
}

void PhysicsTest::SetUp() {
    FlailTest::SetUp();
    Assets::setRoot(FLAIL_ASSETS_DIR);  // the game's layers
    Template::clearCache();
    EngineOptions options;
    options.frameTime = ProjectSettings::get().fixedDeltaTime;  // one physics step per frame
    engine = std::make_unique<Engine>(options);
    world = engine->addSubsystem(std::make_unique<PhysicsWorld>());
    Physics2D::setGravity({0, -10});
}

void PhysicsTest::TearDown() {
    engine.reset();
    FlailTest::TearDown();
}

GameObject* PhysicsTest::box(const std::string& name, Vector2 position, Vector2 size, bool isStatic,
                             Transform* parent) {
    GameObject* o = scene().CreateObject(name, parent);
    o->transform().setPosition(position);
    // Static here means having no Rigidbody2D, just the collider.
    if (!isStatic) o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}

// Positions are box centres: for top 0 the centre is at -0.5 and the box spans -1 to 0.
GameObject* PhysicsTest::floor(float top) { return box("Floor", {0, top - 0.5f}, {100, 1}, true); }

GameObject* PhysicsTest::build(const std::string& json) { return buildInto(scene(), json); }

}  // namespace flail::test

using flail::test::ContactLog;
FLAIL_COMPONENT(ContactLog) {}
