// The menu's scrolling lists: the centring row, the vertical list with soft
// limits, and the lists a scene cannot be built with.
#include "frontend/CentreSnapList.h"
#include "frontend/SpringBackList.h"
#include "platform/core/Time.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

// Builds each list from JSON text, stands in for the finger by calling the drag hooks and setting
// anchoredPosition, then runs frames and reads where the content comes to rest. Other tests check
// that entries too short for a list are refused at build time, while a list whose entries are
// absent is built but disabled. kCanvas stops inside its open children array, so the text appended
// to it must close that array, the canvas and the object list.
const char* kCanvas = R"({"name": "Canvas", "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], "children": [)";

std::string rectAt(float x, float y, float w, float h) {
    return R"({"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + "," + std::to_string(y) +
           R"(], "sizeDelta": [)" + std::to_string(w) + "," + std::to_string(h) + "]}";
}

using ScrollListsTest = UITest;

// A row of three buttons 200 apart; the centre mark is where button 0 starts.
std::string centringRow(const std::string& buttons = R"(["Row/B0", "Row/B1", "Row/B2"])") {
    // The buttons argument is pasted in as raw JSON, so it has to be a whole array. The three
    // button objects are built whatever it names.
    return std::string(R"({"objects": [)") + kCanvas + R"({"name": "List", "components": [)" + rectAt(0, 0, 600, 200) +
           R"(, {"type": "CentreSnapList", "panel": "Row", "center": "Centre", "buttons": )" + buttons + R"(}],
           "children": [{"name": "Centre", "components": [)" + rectAt(0, 0, 10, 10) + R"(]},
             {"name": "Row", "components": [)" + rectAt(0, 0, 600, 200) + R"(], "children": [
               {"name": "B0", "components": [)" + rectAt(0, 0, 150, 150) + R"(, {"type": "Button"}]},
               {"name": "B1", "components": [)" + rectAt(200, 0, 150, 150) + R"(, {"type": "Button"}]},
               {"name": "B2", "components": [)" + rectAt(400, 0, 150, 150) + R"(, {"type": "Button"}]}]}]}]}]})";
}

TEST_F(ScrollListsTest, TheRowCentresTheNearestButtonOnceLetGo) {
    build(centringRow());
    frames(1);
    auto* row = scene().Find("Canvas")->transform().Find("List/Row")->gameObject().GetComponent<RectTransform>();
    auto& list = *scene().Find("Canvas")->transform().Find("List")->gameObject().GetComponent<CentreSnapList>();
    // The gap between the first two buttons, at x 0 and 200.
    EXPECT_EQ(list.buttonDistance, 200);

    list.StartDrag();
    row->anchoredPosition.x = -330;  // dragged most of the way to button 2
    frames(30);
    EXPECT_FLOAT_EQ(row->anchoredPosition.x, -330);  // held: it stays under the finger

    list.EndDrag();
    frames(120);
    // With the row at -330 the buttons lie at -330, -130 and 70 from the centre mark. 70 is the
    // nearest, so button 2 wins and the row moves on to -400.
    EXPECT_EQ(list.minButtonNum, 2);
    EXPECT_NEAR(row->anchoredPosition.x, -400, 0.01);

    Time::setTimeScale(0);  // paused: it still settles
    row->anchoredPosition.x = -180;
    frames(120);
    // At -180 the distances are 180, 20 and 220, so button 1 wins and the row goes to -200.
    EXPECT_EQ(list.minButtonNum, 1);
    EXPECT_NEAR(row->anchoredPosition.x, -200, 0.01);
}

std::string verticalList(const std::string& distance) {
    // distance is pasted in as raw JSON too, which lets a test pass an empty array.
    return std::string(R"({"objects": [)") + kCanvas + R"({"name": "List", "components": [)" + rectAt(0, 0, 400, 600) +
           R"(, {"type": "SpringBackList", "rectContainer": "Items", "minY": -300, "maxY": 300, "distance": )" + distance +
           R"(}], "children": [{"name": "Items", "components": [)" + rectAt(0, 0, 400, 1200) + "]}]}]}]}";
}

TEST_F(ScrollListsTest, TheVerticalListRestsNearItsPlaceAndSpringsBackFromBeyondItsLimits) {
    build(verticalList("[0, 50, 100]"));
    frames(1);
    auto* items = scene().Find("Canvas")->transform().Find("List/Items")->gameObject().GetComponent<RectTransform>();
    auto& list = *scene().Find("Canvas")->transform().Find("List")->gameObject().GetComponent<SpringBackList>();
    struct Case { float from; bool held; float to, tolerance; } cases[] = {
        {150, false, 0, 0.01f},      // near its place: settles there
        {150, true, 150, 0.01f},     // held by the finger: stays
        {270, false, 270, 0.01f},    // between the soft zone and the limit: left alone
        {700, false, 299.5f, 0.5f},  // past the top limit: just back inside
        {-900, false, -299.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The cases share one list, so the drag state is set for each; otherwise the held case
        // would leave the later ones held.
        if (c.held) list.StartDrag(); else list.UnDrag();
        items->anchoredPosition.y = c.from;
        frames(240);
        // For the cases past a limit, 299.5 with a tolerance of 0.5 accepts 299 to 300: back
        // inside the limit, with no exact resting place asked for.
        EXPECT_NEAR(items->anchoredPosition.y, c.to, c.tolerance);
    }
}

TEST_F(ScrollListsTest, ListsThatWouldReadPastTheirEntriesAreRefusedWhenTheSceneIsBuilt) {
    // One button is refused just as none is, and the message has to name the field at fault.
    EXPECT_NE(buildError(centringRow(R"(["Row/B0"])")).find("buttons"), std::string::npos);
    EXPECT_NE(buildError(centringRow("[]")).find("buttons"), std::string::npos);
    EXPECT_NE(buildError(verticalList("[]")).find("distance"), std::string::npos);
    // The untouched row builds without error, so the refusals above come from the entries and not
    // from the rest of the scene text.
    EXPECT_EQ(buildError(centringRow()), "");
}

TEST_F(ScrollListsTest, AListLeftWithoutItsEntriesStaysStill) {
    std::string row = centringRow();
    // Cuts out the whole key, which unlike an empty array still builds. The length comes from a
    // literal that must match centringRow's default argument character for character, so change
    // the two together.
    row.erase(row.find(R"(, "buttons")"), std::string(R"(, "buttons": ["Row/B0", "Row/B1", "Row/B2"])").size());
    build(row);
    auto* rowRect = scene().Find("Canvas")->transform().Find("List/Row")->gameObject().GetComponent<RectTransform>();
    // A working list would leave this spot: button 1 is nearest, 70 away, and would draw the row
    // to -200.
    rowRect->anchoredPosition.x = -130;
    frames(30);
    EXPECT_FALSE(scene().Find("Canvas")->transform().Find("List")->gameObject().GetComponent<CentreSnapList>()->enabled());
    EXPECT_FLOAT_EQ(rowRect->anchoredPosition.x, -130);
    // The first canvas has to go before the second is built, because both are found by the same
    // name.
    Destroy(scene().Find("Canvas"));
    frames(1);

    std::string vertical = verticalList("[0]");
    vertical.erase(vertical.find(R"(, "distance")"), std::string(R"(, "distance": [0])").size());
    build(vertical);
    auto* items = scene().Find("Canvas")->transform().Find("List/Items")->gameObject().GetComponent<RectTransform>();
    items->anchoredPosition.y = 100;
    frames(30);
    EXPECT_FALSE(scene().Find("Canvas")->transform().Find("List")->gameObject().GetComponent<SpringBackList>()->enabled());
    EXPECT_FLOAT_EQ(items->anchoredPosition.y, 100);
}

}  // namespace
