#pragma once
// Interface events: a list of calls configured in scene data (an object path
// and the name of a registered operation, called like SendMessage) plus C++
// listeners. And the pointer events that the interface input routes to widgets.
//
// Scene data: "onClick": [{"target": "/GUI/Manager", "operation": "click_Play"}]
// ("target" defaults to the widget's own object; an "argument" (true/false, a
// number or a string) calls an operation that takes one, e.g. "SetPage" with 2).
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"

namespace flail {

struct PersistentCall {
    Ref<GameObject> target;
    std::string operation;
    nlohmann::json argument;  // null: the operation takes none
    void invoke() const;
};
template <>
struct FieldCodec<PersistentCall> {
    static void read(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx);
};

template <class... Args>
class UIEvent {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        // Copies: a listener may add or remove listeners.
        auto callsNow = calls;
        auto listeners = listeners_;
        for (const auto& c : callsNow) c.invoke();
        for (const auto& l : listeners) l(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static void read(const nlohmann::json& j, UIEvent<Args...>& out, LoadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::read(j, out.calls, ctx);
    }
};

struct PointerEventData {
    long long pointerId = 0;
    Vector2 position;       // screen units, origin at the bottom-left
    Vector2 pressPosition;
    Vector2 delta;          // since the last event of this pointer
    bool dragging = false;
};

// A component that takes pointer input. The interface input sends the press,
// release and click to the nearest handler above the topmost graphic hit that
// handles presses, and drags to the nearest one that handles drags (which may
// be another: a button inside a scroll view). A drag that starts cancels the
// press of another handler, so no click follows.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    // Drags start at once instead of after a few pixels of movement.
    virtual bool dragsAtOnce() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace flail
