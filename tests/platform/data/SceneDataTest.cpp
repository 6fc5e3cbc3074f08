// Scene and template data: building, references, templates, loading, errors.
#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;

using SceneDataTest = EngineTest;

// The Recorder on P points at "Kid", which the JSON lists only later under "children", so a
// reference has to be resolved after the whole tree exists.
TEST_F(SceneDataTest, BuildsObjectsWithTransformsTagsLayersAndFields) {
    GameObject* p = build(R"({"objects": [{"name": "P", "tag": "Player", "layer": "Player1",
        "position": [1, 2], "rotation": 90, "scale": 2,
        "components": [{"type": "Recorder", "label": "p", "value": 2.5, "target": "Kid"}],
        "children": [{"name": "Kid", "position": [1, 0]}]}]})");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tag(), "Player");
    EXPECT_EQ(p->layer(), 8);
    auto* r = p->GetComponent<Recorder>();
    EXPECT_FLOAT_EQ(r->value, 2.5f);
    ASSERT_TRUE(r->target);
    EXPECT_EQ(r->target->name, "Kid");
    // In numbers: the local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (1, 4). The
    // checks allow 1e-5 because a 90 degree turn is not exact in floating point.
    Vector3 kid = r->target->transform().position();  // (1,2) + rotate90(2 * (1,0))
    EXPECT_NEAR(kid.x, 1, 1e-5);
    EXPECT_NEAR(kid.y, 4, 1e-5);
}

// Four ways to start a path: ".." climbs to the parent R, a leading "/" starts at the top of the
// scene, "." is the object itself and "~" is the top object of its own tree, here R. A names B
// before B has been listed.
TEST_F(SceneDataTest, ReferencePathsResolveFromTheirObject) {
    GameObject* root = build(R"({"objects": [
        {"name": "Other"},
        {"name": "R", "children": [
            {"name": "A", "components": [{"type": "Recorder", "label": "up", "target": "../B"}]},
            {"name": "B", "components": [{"type": "Recorder", "label": "abs", "target": "/Other"}]},
            {"name": "C", "components": [{"type": "Recorder", "label": "self", "target": "."}]},
            {"name": "D", "components": [{"type": "Recorder", "label": "root", "target": "~"}]}]}]})");
    ASSERT_NE(root, nullptr);
    // Goes through the absolute path and dereferences each step unchecked, so it may only be given
    // children of R that carry a Recorder with a target.
    auto target = [&](const char* child) {
        return scene().Find(std::string("/R/") + child)->GetComponent<Recorder>()->target->name;
    };
    EXPECT_EQ(target("A"), "B");
    EXPECT_EQ(target("B"), "Other");
    EXPECT_EQ(target("C"), "C");
    EXPECT_EQ(target("D"), "R");
}

// The instance comes from a template file named by its path, and its inner references must point
// into the instance itself.
TEST_F(SceneDataTest, TemplateInstancesByPath) {
    GameObject* f = scene().Instantiate("nested/Fighter");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "Fighter(Clone)");
    EXPECT_EQ(f->tag(), "Enemy");
    auto* root = f->GetComponent<Recorder>();
    EXPECT_EQ(root->target->name, "Hand");  // "~/Arm/Hand" within the template
    auto* hand = f->transform().Find("Arm/Hand")->gameObject().GetComponent<Recorder>();
    // Compared as a pointer, since a name alone could not tell this instance's root from that of
    // another copy.
    EXPECT_EQ(hand->target.get(), f);
    EXPECT_NEAR(hand->transform().position().x, 1.5f, 1e-5);
    // The nested template instance was created inactive, as the entry says.
    GameObject& marker = f->transform().Find("Marker")->gameObject();
    EXPECT_FALSE(marker.activeSelf());
    // An object that starts inactive gets neither Awake nor OnEnable. The active root has both but
    // no Start, as no frame has run yet.
    EXPECT_EQ(eventsOf("marker"), std::vector<std::string>{});
    EXPECT_EQ(eventsOf("root"), (std::vector<std::string>{"Awake", "OnEnable"}));

    GameObject* second = scene().Instantiate("nested/Fighter");  // the cached template again
    ASSERT_NE(second, nullptr);
    // Both instances have a "Hand", but each must refer to its own. Sharing the cached template
    // must not mean sharing the objects its references lead to.
    EXPECT_NE(second->GetComponent<Recorder>()->target.get(), root->target.get());
}

// The entry's own keys change the root of the instance, while "overrides" reaches deeper objects
// by their path inside the template. A name given by the entry is used as it stands, without the
// "(Clone)" that Instantiate adds.
TEST_F(SceneDataTest, InstanceEntriesOverrideTemplateValues) {
    GameObject* f = build(R"({"objects": [{"template": "nested/Fighter", "name": "Boss", "position": [5, 0],
        "components": [{"type": "Recorder", "value": 9}],
        "overrides": {"Marker": {"active": true}, "Arm/Hand": {"components": [{"type": "Recorder", "label": "fist"}]}}}]})");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "Boss");
    EXPECT_EQ(f->GetComponents<Recorder>().size(), 1u);  // merged, not added
    EXPECT_FLOAT_EQ(f->GetComponent<Recorder>()->value, 9);
    // Only the value was given in the entry, so the label still comes from the template: merging
    // works field by field.
    EXPECT_EQ(f->GetComponent<Recorder>()->label, "root");
    EXPECT_TRUE(f->transform().Find("Marker")->gameObject().activeSelf());
    // The events are filed under the new label, so the override was already in place when Awake
    // ran.
    EXPECT_EQ(eventsOf("fist"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

// Bad data stops the load with one message naming the file, the object and the field.
TEST_F(SceneDataTest, BrokenSceneDataGivesOneClearMessage) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test.json: /A: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
         "test.json: /A: Recorder.colour: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": "high"}]}]})",
         "test.json: /A: Recorder.value: expected a number, got a string"},
        // A field after a longer-named one is named alone.
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "targets": [], "value": "high"}]}]})",
         "test.json: /A: Recorder.value: expected a number, got a string"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "target": "../Nobody"}]}]}]})",
         "test.json: /A/B: Recorder.target: \"../Nobody\" names no object"},
        {R"({"objects": [{"name": "A", "children": [{"template": "nested/Missing"}]}]})",
         "test.json: /A: templates/nested/Missing.json: missing template"},
        {R"({"objects": [{"template": "../project"}]})",
         "is not inside the data folder"},
        {R"({"objects": [{"name": "A", "tag": "Boss"}]})", "test.json: /A: tag \"Boss\" is not defined in the project"},
        {R"({"objects": [{"name": "A", "layer": "Water"}]})", "test.json: /A: layer \"Water\" is not defined"},
        {R"({"objects": [{"name": "A", "postion": [1, 2]}]})", "test.json: /A: unknown key \"postion\""},
        {R"({"objects": [{"name": "A", "position": [1]}]})", "test.json: /A: position: expected a list of 2 to 3 numbers"},
        {R"({"objects": [{"template": "Loop"}]})", "templates nest too deep"},
        {R"({"objects": [ {"name": "A"} )", "test.json: malformed JSON"},
        {R"({"things": []})", "test.json: expected {\"objects\": [...]}"},
    };
    for (const Case& c : cases) {
        // A search rather than an equality, because some cases give only part of the message, such
        // as "templates nest too deep".
        std::string error = buildError(c.json);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.json;
    }
    // The cases run one after another in the same scene, so a single check here covers leftovers
    // from each of them.
    EXPECT_EQ(scene().objectCount(), 0u);  // nothing of a failed build is left behind
    EXPECT_TRUE(eventsOf("").empty());
}

// Asking for a missing template at run time is no crash: the caller gets a null pointer and the
// reason goes to the log.
TEST_F(SceneDataTest, BadInstanceIsLoggedAndGivesNothing) {
    EXPECT_EQ(scene().Instantiate("nested/Missing"), nullptr);
    EXPECT_TRUE(Log::contains("missing template"));
}

// Both scenes have an object called "Level", so the name alone proves nothing after the switch.
// The Ref to the old one must turn false, while the Ref to the keeper stays true.
TEST_F(SceneDataTest, SceneLoadKeepsPersistentObjects) {
    ASSERT_TRUE(engine->loadScene("First"));
    EXPECT_EQ(scene().name(), "First");
    EXPECT_EQ(scene().buildIndex(), 0);
    Ref<GameObject> keeper = scene().Find("Keeper");
    Ref<GameObject> level = scene().Find("Level");
    ASSERT_TRUE(keeper && level);
    SceneManager::LoadScene("Second");
    frames(1);  // loads at the end of the frame
    EXPECT_EQ(scene().name(), "Second");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(level);
    EXPECT_EQ(eventsOf("first").back(), "OnDestroy");
    GameObject* second = scene().Find("Level");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Recorder>()->target.get(), keeper.get());  // reaches the kept object
    // One Awake and one Start show that the keeper was carried over rather than built again. The
    // single Update and LateUpdate belong to the one frame that ended with the load.
    EXPECT_EQ(eventsOf("keeper"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// A scene that cannot be built must not cost the player the one that is running, whether the load
// is direct and returns an error text or is requested through SceneManager and can only log.
TEST_F(SceneDataTest, BrokenSceneLoadKeepsTheCurrentScene) {
    ASSERT_TRUE(engine->loadScene("First"));
    std::string error;
    EXPECT_FALSE(engine->loadScene("Broken", &error));
    EXPECT_NE(error.find("scenes/Broken.json: /Oops: unknown component type \"NoSuchThing\""), std::string::npos);
    EXPECT_FALSE(engine->loadScene("Nowhere", &error));
    EXPECT_NE(error.find("scenes/Nowhere.json: no such scene"), std::string::npos);
    SceneManager::LoadScene(2);  // by build index, at the end of the frame
    frames(1);
    EXPECT_EQ(scene().name(), "First");
    EXPECT_NE(scene().Find("Level"), nullptr);
    EXPECT_TRUE(Log::contains("NoSuchThing"));
}

// The request takes effect at the end of the frame, and the reload builds new objects: the old Ref
// turns false although an object of the same name exists again.
TEST_F(SceneDataTest, ReloadRebuildsTheActiveScene) {
    ASSERT_TRUE(engine->loadScene("First"));
    Ref<GameObject> level = scene().Find("Level");
    SceneManager::ReloadActive();
    frames(1);
    EXPECT_FALSE(level);
    EXPECT_NE(scene().Find("Level"), nullptr);
    // One Player and not two: the reload left no second copy beside the first.
    EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 1u);
}
