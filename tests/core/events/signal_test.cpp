// Signal: the typed hooks observers listen to. Connections end with their handle, and a handler
// may connect or disconnect others while being told.

#include "core/events/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Corvane::Core::Runtime::EventManager::ScopedConnection;
using Corvane::Core::Runtime::EventManager::Signal;

namespace {

struct Recorder {
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    Signal<int>* signal = nullptr;
    ScopedConnection* drop = nullptr;  // disconnected on the first call
    Recorder* join = nullptr;          // connected on the first call
    ScopedConnection joined;
    void On(int v) {
        log->push_back(name + std::to_string(v));
        if (drop) std::exchange(drop, nullptr)->Disconnect();
        if (join && signal) joined = signal->Connect<&Recorder::On>(*std::exchange(join, nullptr));
    }
};

TEST(Signal, ConnectionsEndWithTheirHandleAndChangesDuringAnEmitWaitForTheNext) {
    std::vector<std::string> log;
    Signal<int> signal;
    Recorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    ScopedConnection cb = signal.Connect<&Recorder::On>(b);
    a.signal = &signal;
    a.drop = &cb;
    a.join = &c;
    {
        ScopedConnection ca = signal.Connect<&Recorder::On>(a);
        signal.Emit(1);
        EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
        log.clear();
        signal.Emit(2);  // b is gone; c joined during the last emit and is told from now on
        EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2"}));
        EXPECT_EQ(signal.ConnectionCount(), 2u);
        log.clear();
    }
    signal.Emit(3);  // a's handle went: only c
    EXPECT_EQ(log, (std::vector<std::string>{"c3"}));
    a.joined.Disconnect();
    EXPECT_EQ(signal.ConnectionCount(), 0u);
    signal.Emit(4);
    EXPECT_EQ(log.size(), 1u);
}

// A handler that disconnects one not yet told in this emit: it is skipped at once.
TEST(Signal, OneDisconnectedDuringAnEmitIsNotToldAgain) {
    std::vector<std::string> log;
    Signal<int> signal;
    Recorder a{&log, "a"}, b{&log, "b"};
    ScopedConnection ca = signal.Connect<&Recorder::On>(a);
    ScopedConnection cb = signal.Connect<&Recorder::On>(b);
    a.drop = &cb;
    signal.Emit(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_FALSE(cb.Connected());
}

}  // namespace
