#pragma once
// A paged scroll view: a drag lets go onto the nearest page, a quick swipe
// turns one page, the optional buttons step through the pages and the
// indicator images show the page in view. The pages are the content's children.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace flail {

class Image;
class RectTransform;
class ScrollRect;
struct PointerEventData;

class PagedList : public Component {
public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    Ref<GameObject> prevButton, nextButton;
    std::string unselectedPage, selectedPage;  // sprite names; empty: none
    Ref<Transform> pageSelectionIcons;

    int _fastSwipeThresholdMaxLimit = 0;
    Ref<ScrollRect> _scrollRectComponent;
    Ref<RectTransform> _scrollRectRect, _container;
    bool _horizontal = true;
    int _pageCount = 0, _currentPage = 0;
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Ref<Image>> _pageSelectionImages;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetPagePositions();
    void SetPage(int page);
    void LerpToPage(int page);
    void InitPageSelection();
    void SetPageSelection(int page);
    void NextScreen() { LerpToPage(_currentPage + 1); }
    void PreviousScreen() { LerpToPage(_currentPage - 1); }
    int GetNearestPage() const;
    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();

private:
    int clampPage(int page) const;
    bool ready_ = false;  // started with at least one page
};

}  // namespace flail
