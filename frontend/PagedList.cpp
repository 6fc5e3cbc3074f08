/*
 * Turns a scroll view into pages by moving its content to one precomputed position per page. Start
 * measures the pages, fills _pagePositions and attaches the drag listeners; later, drags and
 * buttons both end in LerpToPage, which only sets a target that Update then glides to. ready_
 * guards the methods that use those positions, so a list whose setup failed ignores calls.
 * _currentPage is the page last aimed at, while the indicator follows the page nearest to the
 * content's actual place, so the two can differ during a slide.
 */
#include "frontend/PagedList.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"

namespace flail {
namespace {
float squared(Vector2 v) { return v.x * v.x + v.y * v.y; }
}  // namespace

void PagedList::Start() {
    _scrollRectComponent = GetComponent<ScrollRect>();
    _scrollRectRect = GetComponent<RectTransform>();
    _container = _scrollRectComponent ? _scrollRectComponent->content.get() : nullptr;
    _pageCount = _container ? _container->transform().childCount() : 0;
    // Without pages every page index would be out of range: the list stays as it is.
    if (!_scrollRectRect || !_container || _pageCount == 0) {
        Log::Error("PagedList on \"" + name() + "\": needs a scroll view whose content has pages");
        setEnabled(false);
        return;
    }
    bool h = _scrollRectComponent->horizontal, v = _scrollRectComponent->vertical;
    // Exactly one enabled axis decides the direction; both or neither falls back to horizontal.
    if (h != v) {
        _horizontal = h;
    } else {
        Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    _lerp = false;
    // Set before the calls below, because SetPagePositions and SetPage return at once while it is
    // false. SetPage in turn needs the positions, and SetPageSelection needs InitPageSelection to
    // have decided whether there are icons.
    ready_ = true;
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(clampPage(startingPage));
    if (nextButton)
        if (auto* b = nextButton->GetComponent<Button>()) b->onClick.AddListener([this] { NextScreen(); });
    if (prevButton)
        if (auto* b = prevButton->GetComponent<Button>()) b->onClick.AddListener([this] { PreviousScreen(); });
    _scrollRectComponent->onBeginDrag.AddListener([this](const PointerEventData&) { OnBeginDrag(); });
    _scrollRectComponent->onDrag.AddListener([this](const PointerEventData&) { OnDrag(); });
    _scrollRectComponent->onEndDrag.AddListener([this](const PointerEventData&) { OnEndDrag(); });
}

void PagedList::OnDestroy() {
    // The scroll view may outlive this component; its listeners point here.
    if (_scrollRectComponent) {
        _scrollRectComponent->onBeginDrag.RemoveAllListeners();
        _scrollRectComponent->onDrag.RemoveAllListeners();
        _scrollRectComponent->onEndDrag.RemoveAllListeners();
    }
}

// The inner max keeps the upper bound at 0 or more, since std::clamp requires it not to lie below
// the lower one. Stepping past either end stays on the end page.
int PagedList::clampPage(int page) const { return std::clamp(page, 0, std::max(0, _pageCount - 1)); }

// Lays the pages out evenly about zero and stores for each the content position that brings it
// into view, which is the page's own place negated. With a view 800 wide and three pages, the
// content is 2400 wide, the pages sit at x = -800, 0 and 800, and the stored positions are 800, 0
// and -800. Vertical pages run downwards, so with a height of 600 their stored y values rise:
// -600, 0, 600.
void PagedList::SetPagePositions() {
    if (!ready_) return;
    Rect view = _scrollRectRect->rect();
    int w = int(view.width), h = int(view.height);
    int step = _horizontal ? w : h;
    int offset = step / 2;
    Vector2 size = _horizontal ? Vector2{float(w * _pageCount), 0} : Vector2{0, float(h * _pageCount)};
    _fastSwipeThresholdMaxLimit = step;
    _container->sizeDelta = size;
    _container->anchoredPosition = {float(int(size.x) / 2), float(int(size.y) / 2)};
    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        auto* page = _container->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
        Vector2 at = _horizontal ? Vector2{float(offset) - size.x / 2 + float(i * w), 0}
                                 : Vector2{0, size.y / 2 - float(offset) - float(i * h)};
        if (page) page->anchoredPosition = at;
        _pagePositions.push_back({-at.x, -at.y});
    }
}

void PagedList::SetPage(int page) {
    if (!ready_) return;
    page = clampPage(page);
    _container->anchoredPosition = _pagePositions[size_t(page)];
    _currentPage = page;
}

void PagedList::LerpToPage(int page) {
    if (!ready_) return;
    page = clampPage(page);
    _lerpTo = _pagePositions[size_t(page)];
    _lerp = true;
    // Changes at once, not on arrival, so two quick presses of the next button advance two pages.
    _currentPage = page;
}

void PagedList::Update() {
    if (!ready_) return;
    if (_lerp) {
        // The snap owns the motion: the scroll view's own glide would pull against it.
        _scrollRectComponent->StopMovement();
        // Real time: the menu lists also settle while the game is paused.
        float t = std::min(decelerationRate * Time::unscaledDeltaTime(), 1.f);
        Vector2 from = _container->anchoredPosition;
        // Each frame covers a share of the remaining way: at rate 10 and 0.02 s it is a fifth, so
        // 100 units left become 80, then 64. That alone would only creep closer, so within half a
        // unit (0.25 when squared) it jumps to the target and ends.
        _container->anchoredPosition = from + (_lerpTo - from) * t;
        if (squared(_container->anchoredPosition - _lerpTo) < 0.25f) {
            _container->anchoredPosition = _lerpTo;
            _lerp = false;
            _scrollRectComponent->StopMovement();
        }
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

int PagedList::GetNearestPage() const {
    if (!ready_) return 0;
    Vector2 at = _container->anchoredPosition;
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < _pageCount; ++i) {
        float d = squared(at - _pagePositions[size_t(i)]);
        if (d < best) best = d, nearest = i;
    }
    return nearest;
}

void PagedList::OnBeginDrag() {
    _lerp = false;
    _dragging = false;
}

void PagedList::OnDrag() {
    if (!ready_) return;
    // A swipe is timed and measured from the first drag event after OnBeginDrag, which clears
    // _dragging for this.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = Time::unscaledTime();
        _startPosition = _container->anchoredPosition;
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void PagedList::OnEndDrag() {
    if (!ready_) return;
    Vector2 now = _container->anchoredPosition;
    // Positive means towards the next page on either axis: the stored positions fall in x but rise
    // in y from page to page.
    float difference = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
    float magnitude = std::abs(difference);
    bool quick = Time::unscaledTime() - _timeStamp < fastSwipeThresholdTime;
    // With the default limits and a step of 800, 150 units in 0.2 s turn one page; 50 units, a
    // slower drag or one of 800 and more goes to the nearest page instead.
    if (_dragging && quick && magnitude > float(fastSwipeThresholdDistance) &&
        magnitude < float(_fastSwipeThresholdMaxLimit)) {
        if (difference > 0) NextScreen();
        else PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

void PagedList::InitPageSelection() {
    _showPageSelection = !unselectedPage.empty() && !selectedPage.empty() && pageSelectionIcons;
    _pageSelectionImages.clear();
    if (!_showPageSelection) return;
    if (pageSelectionIcons->childCount() != _pageCount) {
        Log::Warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    for (int i = 0; i < _pageCount; ++i) {
        auto* image = pageSelectionIcons->GetChild(i)->gameObject().GetComponent<Image>();
        if (!image) Log::Warning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        // A missing image is still stored, as null, so that the index stays equal to the page
        // number.
        _pageSelectionImages.push_back(image);
    }
    _previousPageSelectionIndex = -1;
}

void PagedList::SetPageSelection(int page) {
    if (!_showPageSelection || page == _previousPageSelectionIndex) return;
    auto show = [&](int index, const std::string& sprite) {
        if (index < 0 || index >= int(_pageSelectionImages.size())) return;
        if (Image* image = _pageSelectionImages[size_t(index)].get()) {
            image->sprite = Sprite::named(sprite);
            image->SetNativeSize();
        }
    };
    show(_previousPageSelectionIndex, unselectedPage);
    show(page, selectedPage);
    _previousPageSelectionIndex = page;
}

}  // namespace flail

using flail::PagedList;
FLAIL_COMPONENT(PagedList) {
    type.field("startingPage", &PagedList::startingPage);
    type.field("fastSwipeThresholdTime", &PagedList::fastSwipeThresholdTime).min(0);
    type.field("fastSwipeThresholdDistance", &PagedList::fastSwipeThresholdDistance).min(0);
    type.field("decelerationRate", &PagedList::decelerationRate).min(0);
    type.field("prevButton", &PagedList::prevButton);
    type.field("nextButton", &PagedList::nextButton);
    type.field("unselectedPage", &PagedList::unselectedPage);
    type.field("selectedPage", &PagedList::selectedPage);
    type.field("pageSelectionIcons", &PagedList::pageSelectionIcons);
    type.operation("NextScreen", &PagedList::NextScreen);
    type.operation("PreviousScreen", &PagedList::PreviousScreen);
    type.operation("SetPage", &PagedList::SetPage);
    type.operation("LerpToPage", &PagedList::LerpToPage);
}
