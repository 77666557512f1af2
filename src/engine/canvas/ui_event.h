#pragma once
// UiEvent: the listeners of a control's event (a button's click, an element's animation
// start). Two kinds:
//   - bound listeners, a component and one of its member functions, the way a screen's builder
//     wires a button to its panel: they travel with a template copy (pointing at the copy's own
//     component when the target is inside the copied tree) and are skipped once the target is
//     destroyed;
//   - runtime listeners, any callable: they belong to the object they were added to and are
//     not copied.
// Invoke calls the listeners as they were when it began, bound ones first, each in the order
// added.

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {

class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : bound_(other.bound_) {}
    UiEvent& operator=(const UiEvent& other) {
        bound_ = other.bound_;
        runtime_.clear();
        return *this;
    }

    // `method` may belong to a base of T (a panel's inherited handler).
    template <class T, class M>
    void AddListener(T& target, void (M::*method)()) {
        static_assert(std::is_base_of_v<Component, M> && std::is_base_of_v<M, T>,
                      "bound listeners are member functions of the target component");
        bound_.push_back(
            {Ref<Component>(static_cast<Component&>(target)), static_cast<Method>(method)});
    }
    template <class T, class M>
    void RemoveListener(T& target, void (M::*method)()) {
        const Component* c = &static_cast<Component&>(target);
        const Method m = static_cast<Method>(method);
        std::erase_if(bound_, [&](const Bound& b) { return b.target.Get() == c && b.method == m; });
    }

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> callback);
    void RemoveListener(int id);
    void RemoveAllListeners();

    // Live bound listeners plus runtime ones.
    std::size_t ListenerCount() const;
    void Invoke();

private:
    using Method = void (Component::*)();
    struct Bound {
        Ref<Component> target;
        Method method;
    };
    struct Runtime {
        int id;
        std::function<void()> callback;
    };
    std::vector<Bound> bound_;
    std::vector<Runtime> runtime_;
    int nextId_ = 1;
};

}  // namespace Engine
