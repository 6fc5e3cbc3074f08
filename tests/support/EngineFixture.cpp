/*
 * Runs an engine over the test project and gathers the hook calls of Recorder components in one
 * static list. SetUp empties that list before the engine is made.
 */
#include "support/EngineFixture.h"

#include "support/BuildInto.h"

#include "platform/scene/TypeRegistry.h"

namespace flail::test {

std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

std::vector<std::string> eventsOf(const std::string& label) {
    std::vector<std::string> out;
    // The colon is part of the match, so label "A" picks up "A:Start" but not "AB:Start".
    for (auto& e : events())
        if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

void EngineTest::SetUp() {
    FlailTest::SetUp();
    Assets::setRoot(FLAIL_TEST_DATA_DIR "/assets");
    Template::clearCache();
    events().clear();
    engine = std::make_unique<Engine>();
}

void EngineTest::TearDown() {
    // The engine goes first, while the assets root it was set up with is still in place.
    engine.reset();
    Assets::setRoot(FLAIL_ASSETS_DIR);
    Template::clearCache();
    FlailTest::TearDown();
}

GameObject* EngineTest::build(const std::string& json) { return buildInto(scene(), json); }

std::string EngineTest::buildError(const std::string& json) {
    return SceneBuilder::buildSceneData("test.json", json, scene()).error;
}

}  // namespace flail::test

using flail::test::Recorder;
FLAIL_COMPONENT(Recorder) {
    type.field("label", &Recorder::label);
    type.field("target", &Recorder::target);
    type.field("targets", &Recorder::targets);
    type.field("value", &Recorder::value);
    type.operation("ping", &Recorder::ping);
}
