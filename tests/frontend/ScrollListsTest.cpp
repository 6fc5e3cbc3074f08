// The menu's scrolling lists: the paged list turning a page on a quick swipe
// and settling on the nearest page otherwise, the centring row, the vertical
// list with soft limits, and the lists a scene cannot be built with.
#include "frontend/CentreSnapList.h"
#include "frontend/PagedList.h"
#include "frontend/SpringBackList.h"
#include "platform/core/Time.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

const char* kCanvas = R"({"name": "Canvas", "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], "children": [)";

std::string rectAt(float x, float y, float w, float h) {
    return R"({"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + "," + std::to_string(y) +
           R"(], "sizeDelta": [)" + std::to_string(w) + "," + std::to_string(h) + "]}";
}

// Three 400-unit pages in a 400 x 300 view at the centre of the screen.
std::string pagedList(const std::string& snapFields, int pages = 3) {
    std::string children;
    for (int i = 0; i < pages; ++i)
        children += std::string(i ? "," : "") + R"({"name": "Page)" + std::to_string(i) + R"(", "components": [)" +
                    rectAt(0, 0, 400, 300) + "]}";
    return std::string(R"({"objects": [)") + kCanvas + R"({"name": "List", "components": [)" + rectAt(0, 0, 400, 300) +
           R"(, {"type": "Image", "color": [0, 0, 0, 0]},
             {"type": "ScrollRect", "content": "Content", "horizontal": true, "vertical": false},
             {"type": "PagedList")" + snapFields + R"(}], "children": [
           {"name": "Content", "components": [)" + rectAt(0, 0, 400, 300) + R"(], "children": [)" + children + R"(]},
           {"name": "Next", "components": [)" + rectAt(300, 0, 80, 80) + R"(, {"type": "Button"}]},
           {"name": "Prev", "components": [)" + rectAt(-300, 0, 80, 80) + R"(, {"type": "Button"}]}]}]}]})";
}

class ScrollListsTest : public UITest {
protected:
    PagedList& snap() { return *scene().Find("Canvas")->transform().Find("List")->gameObject().GetComponent<PagedList>(); }
    RectTransform& content() {
        return *scene().Find("Canvas")->transform().Find("List/Content")->gameObject().GetComponent<RectTransform>();
    }
    // The content position that shows page `page` (pages are 400 wide, three of them).
    static float pageX(int page) { return 400.f - 400.f * float(page); }
    // A finger drags `distance` units to the left over `steps` frames and lets go.
    void swipeLeft(float distance, int steps) {
        Vector2 from{640, 360};
        down(7, from);
        for (int i = 1; i <= steps; ++i) moveTo(7, {from.x - distance * float(i) / float(steps), from.y});
        Input::pointerUp(7, {from.x - distance, from.y});
        frames(1);
    }
    void press(const std::string& path) {
        scene().Find("Canvas")->transform().Find(path)->gameObject().GetComponent<Button>()->Press();
    }
};

TEST_F(ScrollListsTest, AQuickSwipeTurnsOnePageAndASlowDragSettlesOnTheNearestPage) {
    struct Case { float distance; int frames; int page; } cases[] = {
        {150, 12, 1},  // 0.2 s: a swipe
        {150, 30, 0},  // 0.5 s: too slow, page 0 is nearer
        {250, 30, 1},  // slow, but past half a page
        {60, 6, 0},    // quick but too short for a swipe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " units in " + std::to_string(c.frames) + " frames");
        build(pagedList(""));
        frames(1);
        ASSERT_FLOAT_EQ(content().anchoredPosition.x, pageX(0));
        swipeLeft(c.distance, c.frames);
        frames(120);
        EXPECT_EQ(snap()._currentPage, c.page);
        EXPECT_FLOAT_EQ(content().anchoredPosition.x, pageX(c.page));
        Destroy(scene().Find("Canvas"));
        frames(1);
    }
}

TEST_F(ScrollListsTest, ThePageButtonsStopAtTheFirstAndLastPage) {
    build(pagedList(R"(, "startingPage": 2, "nextButton": "Next", "prevButton": "Prev")"));
    frames(1);
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, pageX(2));
    press("List/Next");
    frames(60);
    EXPECT_EQ(snap()._currentPage, 2);
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, pageX(2));
    for (int i = 0; i < 4; ++i) press("List/Prev");
    frames(60);
    EXPECT_EQ(snap()._currentPage, 0);
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, pageX(0));
}

TEST_F(ScrollListsTest, TheListSettlesWhileTheGameIsPausedAndNeverOvershoots) {
    build(pagedList(R"(, "decelerationRate": 1000)"));
    frames(1);
    Time::setTimeScale(0);
    snap().LerpToPage(1);
    frames(1);  // smoothing of 1000 per second is more than the whole way in one frame
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, pageX(1));
    EXPECT_FALSE(snap()._lerp);

    snap().decelerationRate = 10;
    snap().LerpToPage(2);
    frames(90);
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, pageX(2));
}

TEST_F(ScrollListsTest, PageIndicatorsFollowThePageInView) {
    std::string list = pagedList(R"(, "unselectedPage": "ring", "selectedPage": "circle", "pageSelectionIcons": "/Canvas/Dots")");
    list.insert(list.rfind("]}]}"), R"(, {"name": "Dots", "components": [)" + rectAt(0, -200, 200, 40) +
                R"(], "children": [{"name": "D0", "components": [)" + rectAt(-40, 0, 20, 20) + R"(, {"type": "Image"}]},
                {"name": "D1", "components": [)" + rectAt(0, 0, 20, 20) + R"(, {"type": "Image"}]},
                {"name": "D2", "components": [)" + rectAt(40, 0, 20, 20) + R"(, {"type": "Image"}]}]})");
    build(list);
    frames(1);
    auto dot = [&](int i) {
        return scene().Find("Canvas")->transform().Find("Dots/D" + std::to_string(i))->gameObject().GetComponent<Image>()->sprite.name();
    };
    EXPECT_EQ(dot(0), "circle");
    snap().LerpToPage(2);
    frames(90);
    EXPECT_EQ(dot(0), "ring");
    EXPECT_EQ(dot(2), "circle");
}

TEST_F(ScrollListsTest, AListWithoutPagesStaysStillInsteadOfReadingPagesThatAreNotThere) {
    build(pagedList(R"(, "nextButton": "Next")", 0));
    frames(1);
    EXPECT_FALSE(snap().enabled());
    Vector2 before = content().anchoredPosition;
    press("List/Next");
    snap().LerpToPage(3);
    frames(30);
    EXPECT_EQ(content().anchoredPosition, before);
    EXPECT_EQ(snap().GetNearestPage(), 0);
}

// A row of three buttons 200 apart; the centre mark is where button 0 starts.
std::string centringRow(const std::string& buttons = R"(["Row/B0", "Row/B1", "Row/B2"])") {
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
    EXPECT_EQ(list.buttonDistance, 200);

    list.StartDrag();
    row->anchoredPosition.x = -330;  // dragged most of the way to button 2
    frames(30);
    EXPECT_FLOAT_EQ(row->anchoredPosition.x, -330);  // held: it stays under the finger

    list.EndDrag();
    frames(120);
    EXPECT_EQ(list.minButtonNum, 2);
    EXPECT_NEAR(row->anchoredPosition.x, -400, 0.01);

    Time::setTimeScale(0);  // paused: it still settles
    row->anchoredPosition.x = -180;
    frames(120);
    EXPECT_EQ(list.minButtonNum, 1);
    EXPECT_NEAR(row->anchoredPosition.x, -200, 0.01);
}

std::string verticalList(const std::string& distance) {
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
        if (c.held) list.StartDrag(); else list.UnDrag();
        items->anchoredPosition.y = c.from;
        frames(240);
        EXPECT_NEAR(items->anchoredPosition.y, c.to, c.tolerance);
    }
}

TEST_F(ScrollListsTest, ListsThatWouldReadPastTheirEntriesAreRefusedWhenTheSceneIsBuilt) {
    EXPECT_NE(buildError(centringRow(R"(["Row/B0"])")).find("buttons"), std::string::npos);
    EXPECT_NE(buildError(centringRow("[]")).find("buttons"), std::string::npos);
    EXPECT_NE(buildError(verticalList("[]")).find("distance"), std::string::npos);
    EXPECT_EQ(buildError(centringRow()), "");
}

TEST_F(ScrollListsTest, AListLeftWithoutItsEntriesStaysStill) {
    std::string row = centringRow();
    row.erase(row.find(R"(, "buttons")"), std::string(R"(, "buttons": ["Row/B0", "Row/B1", "Row/B2"])").size());
    build(row);
    auto* rowRect = scene().Find("Canvas")->transform().Find("List/Row")->gameObject().GetComponent<RectTransform>();
    rowRect->anchoredPosition.x = -130;
    frames(30);
    EXPECT_FALSE(scene().Find("Canvas")->transform().Find("List")->gameObject().GetComponent<CentreSnapList>()->enabled());
    EXPECT_FLOAT_EQ(rowRect->anchoredPosition.x, -130);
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
