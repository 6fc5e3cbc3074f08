// Component lookups by type: a base type finds its subclasses, an unrelated
// type finds nothing, and a second interface base is reached at its own
// address, however often the same lookups repeat.
#include <functional>

#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
struct Shape2 : Component {
    int sides = 0;
};
struct Square : Shape2 {
    Square() { sides = 4; }
};
struct Named {
    virtual ~Named() = default;
    std::string label = "named";
};
// A second base after Component: its part sits at an offset inside the object.
struct Tagged : Component, Named {
    int weight = 7;
};
struct Unused : Component {};
}  // namespace

using ComponentLookupTest = EngineTest;

TEST_F(ComponentLookupTest, LookupsByTypeFindSubclassesAndSecondBasesEveryTime) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    auto* square = a->AddComponent<Square>();
    auto* tagged = a->AddComponent<Tagged>();
    auto* plain = b->AddComponent<Shape2>();
    for (int round = 0; round < 3; ++round) {  // the first round fills what later rounds reuse
        EXPECT_EQ(a->GetComponent<Shape2>(), square);
        EXPECT_EQ(a->GetComponent<Square>(), square);
        EXPECT_EQ(a->GetComponent<Shape2>()->sides, 4);
        EXPECT_EQ(b->GetComponent<Shape2>(), plain);
        EXPECT_EQ(b->GetComponent<Square>(), nullptr);  // a base is not its subclass
        EXPECT_EQ(a->GetComponent<Unused>(), nullptr);
        Named* named = a->GetComponent<Named>();
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named, static_cast<Named*>(tagged));
        EXPECT_EQ(named->label, "named");
        EXPECT_EQ(a->GetComponent<Tagged>()->weight, 7);
        EXPECT_EQ(a->GetComponents<Component>().size(), 2u);
        EXPECT_EQ(b->GetComponents<Named>().size(), 0u);
    }
}

// A lookup by tag or of an object's subtree may be kept while the scene's
// hierarchy version stays the same: everything that can change what such a
// lookup finds moves it on, and moving objects about does not.
TEST_F(ComponentLookupTest, HierarchyVersionMovesWithWhatALookupCanFind) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    GameObject* c = scene().CreateObject("C", &a->transform());
    auto* shape = c->AddComponent<Shape2>();
    frames(1);
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool moves;
    };
    const std::vector<Change> changes = {
        {"hiding an object", [&] { b->SetActive(false); }, true},
        {"hiding it again", [&] { b->SetActive(false); }, false},
        {"showing it", [&] { b->SetActive(true); }, true},
        {"a new parent", [&] { c->transform().SetParent(&b->transform()); }, true},
        {"the same parent", [&] { c->transform().SetParent(&b->transform()); }, false},
        {"a new tag", [&] { a->setTag("Player"); }, true},
        {"the same tag", [&] { a->setTag("Player"); }, false},
        {"a tag the project lacks", [&] { a->setTag("NoSuchTag"); }, false},
        {"moving and turning", [&] { a->transform().setPosition({3, 4, 0}); a->transform().setRotation(30); }, false},
        {"a new component", [&] { a->AddComponent<Unused>(); }, true},
        {"a component destroyed", [&] { Destroy(shape); }, true},
        {"an object destroyed", [&] { Destroy(b); }, true},
        {"the end of the frame", [&] { frames(1); }, true},  // the destroyed go
        {"a quiet frame", [&] { frames(1); }, false},
        {"a new object", [&] { scene().CreateObject("D"); }, true},
    };
    for (const Change& change : changes) {
        uint64_t before = scene().hierarchyVersion();
        change.apply();
        EXPECT_EQ(scene().hierarchyVersion() != before, change.moves) << change.what;
    }
    EXPECT_EQ(scene().FindWithTag("Player"), a);
}

// An object's activity and pending destruction follow its ancestors', asked
// before and after each change: hiding, showing, moving under another parent,
// a destroyed ancestor, and an ancestor gone for good.
TEST_F(ComponentLookupTest, ActivityAndPendingDestructionFollowTheAncestors) {
    GameObject* root = scene().CreateObject("Root");
    GameObject* other = scene().CreateObject("Other");
    GameObject* mid = scene().CreateObject("Mid", &root->transform());
    GameObject* leaf = scene().CreateObject("Leaf", &mid->transform());
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool active, pending;
    };
    const std::vector<Step> steps = {
        {"as created", [] {}, true, false},
        {"the root hidden", [&] { root->SetActive(false); }, false, false},
        {"the root shown", [&] { root->SetActive(true); }, true, false},
        {"the middle hidden", [&] { mid->SetActive(false); }, false, false},
        {"moved under another", [&] { leaf->transform().SetParent(&other->transform()); }, true, false},
        {"the other hidden", [&] { other->SetActive(false); }, false, false},
        {"back under the hidden middle", [&] { leaf->transform().SetParent(&mid->transform()); }, false, false},
        {"the middle shown", [&] { mid->SetActive(true); }, true, false},
        {"the other destroyed", [&] { Destroy(other); }, true, false},
        {"the root destroyed", [&] { Destroy(root); }, true, true},
    };
    for (const Step& step : steps) {
        step.apply();
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(leaf->activeInHierarchy(), step.active) << step.what;
            EXPECT_EQ(leaf->destroyPending(), step.pending) << step.what;
        }
    }
    // An object whose parent is freed stands on its own again.
    GameObject* lone = scene().CreateObject("Lone");
    {
        GameObject parent("Parent");
        parent.SetActive(false);
        lone->transform().SetParent(&parent.transform());
        EXPECT_FALSE(lone->activeInHierarchy());
    }
    EXPECT_TRUE(lone->activeInHierarchy());
    EXPECT_EQ(lone->transform().parent(), nullptr);
}
