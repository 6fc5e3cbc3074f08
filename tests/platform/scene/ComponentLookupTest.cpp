// Component lookups by type: a base type finds its subclasses, an unrelated
// type finds nothing, and a second interface base is reached at its own
// address, however often the same lookups repeat.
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

TEST_F(EngineTest, LookupsByTypeFindSubclassesAndSecondBasesEveryTime) {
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
