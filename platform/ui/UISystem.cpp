/*
 * Turns pointer changes into down, up, click and drag calls on widgets. beginFrame() matches the
 * current pointers with the stored presses by id and runs begin(), move() and end() for each as
 * needed. A press remembers two targets, one for pressing and one for dragging, found once when it
 * starts; later movement goes to them even when the pointer has left their rectangles. Handlers
 * are called through send(), which does nothing when the target is gone.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/internal/CanvasOrder.h"

namespace flail {
namespace {
PointerHandler* handlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The nearest enabled component at or above `o` that takes presses (or drags).
Component* findHandler(GameObject* o, bool drag) {
    // Disabled handlers are passed over, so the press can reach an enabled one higher up. On one
    // object the first fitting component wins.
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        for (Component* c : t->gameObject().GetComponents<Component>()) {
            PointerHandler* h = handlerOf(c);
            if (h && c->isActiveAndEnabled() && (drag ? h->handlesDrag() : h->handlesPress())) return c;
        }
    }
    return nullptr;
}

template <class Fn>
void send(const Ref<Component>& target, const char* what, Fn&& fn) {
    Component* c = target;
    if (PointerHandler* h = handlerOf(c)) Scene::guardedCall(*c, what, [&] { fn(*h); });
}
}  // namespace

Graphic* UISystem::raycast(Vector2 screen) {
    auto canvases = internal::rootCanvasesInDrawOrder();
    // Goes from the canvas drawn last to the first and stops at the first hit, so lower canvases
    // get nothing that an upper one covers.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* top = nullptr;  // the last one drawn is on top
        internal::walkCanvas(**it, [&](Graphic& g, const RectTransform::Layout& layout, const Rect* clip) {
            if (!g.raycastTarget || !layout.screen().Contains(screen)) return;
            if (clip && !clip->Contains(screen)) return;
            top = &g;
        });
        if (top) return top;
    }
    return nullptr;
}

void UISystem::begin(Press& p) {
    Graphic* hit = raycast(p.event.position);
    GameObject* o = hit ? &hit->gameObject() : nullptr;
    // The two searches can end at different objects: on a button inside a scrolling list, the
    // button may take the press and the list the drag.
    p.press = findHandler(o, false);
    p.drag = findHandler(o, true);
    send(p.press, "pointer down", [&](PointerHandler& h) { h.OnPointerDown(p.event); });
}

void UISystem::move(Press& p, Vector2 position) {
    // Has to be computed before the stored position is overwritten.
    p.event.delta = position - p.event.position;
    p.event.position = position;
    PointerHandler* drag = handlerOf(p.drag);
    if (drag && !p.event.dragging) {
        float threshold = drag->dragsAtOnce() ? 0 : kDragThreshold;
        // Compares squares to spare the root: with a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag. The distance is from the press point, so slow movement adds up over
        // frames.
        if ((position - p.event.pressPosition).sqrMagnitude() >= threshold * threshold) {
            p.event.dragging = true;
            send(p.drag, "begin drag", [&](PointerHandler& h) { h.OnBeginDrag(p.event); });
            // A drag of another handler cancels the press: no click follows.
            if (p.press && p.press.get() != p.drag.get()) {
                send(p.press, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(p.event); });
                p.press = nullptr;
            }
        }
    }
    if (p.event.dragging) send(p.drag, "drag", [&](PointerHandler& h) { h.OnDrag(p.event); });
}

void UISystem::end(Press& p) {
    p.event.delta = {};
    // Empty when a drag by another handler took over in move(); then neither a second pointer up
    // nor a click is sent.
    if (p.press) {
        send(p.press, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(p.event); });
        // Tested again at the release point: a click needs the press to end over the same handler
        // it started on.
        Graphic* hit = raycast(p.event.position);
        Component* under = findHandler(hit ? &hit->gameObject() : nullptr, false);
        if (under && under == p.press.get())
            send(p.press, "click", [&](PointerHandler& h) { h.OnPointerClick(p.event); });
    }
    if (p.event.dragging) send(p.drag, "end drag", [&](PointerHandler& h) { h.OnEndDrag(p.event); });
}

void UISystem::beginFrame() {
    for (Press& p : presses_) p.seen = false;
    // A copy: handlers may feed input (tests, the autoplay bot).
    std::vector<Pointer> pointers = Input::pointers();
    for (const Pointer& ptr : pointers) {
        auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.event.pointerId == ptr.id; });
        if (it == presses_.end()) {
            // A tap pressed and released within one frame is no longer held but still gets its
            // begin() here and its end() below.
            if (!ptr.held && !ptr.pressedThisFrame) continue;
            Press fresh;
            fresh.event.pointerId = ptr.id;
            fresh.event.position = fresh.event.pressPosition = ptr.position;
            presses_.push_back(fresh);
            begin(presses_.back());
            it = presses_.end() - 1;
        }
        it->seen = true;
        if (ptr.position != it->event.position) move(*it, ptr.position);
        if (!ptr.held) {
            // Copied and erased first, so end() and the handlers it calls do not depend on an
            // element of the list.
            Press done = *it;
            presses_.erase(it);
            end(done);
        }
    }
    // Pointers that vanished without a release are released where they were.
    for (size_t i = 0; i < presses_.size();) {
        if (presses_[i].seen) { ++i; continue; }
        Press done = presses_[i];
        presses_.erase(presses_.begin() + long(i));
        end(done);
    }
}

}  // namespace flail
