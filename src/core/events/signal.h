#pragma once
// Signal<Args...>: a typed hook that the game emits and observers (the event trace, tools,
// tests) listen to, without the emitting code knowing who listens.
//
//     ScopedConnection c = MatchHooks::Fight().Connect<&Trace::OnFight>(trace);
//     MatchHooks::Fight().Emit();
//
// Emitting with nobody connected is one size check; emitting never allocates and never
// copies the arguments beyond the call itself. A handler is (object, member function) or a
// free function, bound at compile time. Connections are scoped: the ScopedConnection that
// Connect returns disconnects when it goes (or on Disconnect()); a connection must not outlive
// its signal. Handlers may connect and disconnect during an emit: one disconnected then is not
// called again, one connected then is called from the next emit on.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Corvane::Core::Runtime::EventManager {

class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

protected:
    friend class ScopedConnection;
    virtual ~SignalBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(SignalBase* signal, std::uint64_t id) : signal_(signal), id_(id) {}
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept
        : signal_(std::exchange(other.signal_, nullptr)), id_(other.id_) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            signal_ = std::exchange(other.signal_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (signal_) std::exchange(signal_, nullptr)->Disconnect(id_);
    }
    bool Connected() const { return signal_ != nullptr; }

private:
    SignalBase* signal_ = nullptr;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Signal final : public SignalBase {
public:
    Signal() = default;
    ~Signal() override = default;

    template <auto Method, class T>
    [[nodiscard]] ScopedConnection Connect(T& instance) {
        return Add(&instance, [](void* self, Args... args) {
            (static_cast<T*>(self)->*Method)(std::forward<Args>(args)...);
        });
    }
    template <auto Function>
    [[nodiscard]] ScopedConnection Connect() {
        return Add(nullptr, [](void*, Args... args) { Function(std::forward<Args>(args)...); });
    }

    void Emit(Args... args) {
        if (slots_.empty()) return;
        ++emitting_;
        // By index and size at the start: handlers connected meanwhile wait for the next emit,
        // and a push_back that moves the list does not leave us walking freed memory.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Slot slot = slots_[i];
            if (slot.call) slot.call(slot.instance, args...);
        }
        if (--emitting_ == 0 && holes_) Compact();
    }

    std::size_t ConnectionCount() const {
        std::size_t n = 0;
        for (const Slot& s : slots_) n += s.call ? 1 : 0;
        return n;
    }

private:
    using Call = void (*)(void*, Args...);
    struct Slot {
        void* instance;
        Call call;  // null: disconnected during an emit, removed after it
        std::uint64_t id;
    };

    ScopedConnection Add(void* instance, Call call) {
        const std::uint64_t id = ++lastId_;
        slots_.push_back({instance, call, id});
        return ScopedConnection(this, id);
    }
    void Disconnect(std::uint64_t id) override {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].id != id) continue;
            if (emitting_ > 0) {
                slots_[i].call = nullptr;
                holes_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.call == nullptr; });
        holes_ = false;
    }

    std::vector<Slot> slots_;
    std::uint64_t lastId_ = 0;
    int emitting_ = 0;
    bool holes_ = false;
};

}  // namespace Corvane::Core::Runtime::EventManager
