/*
 * Pins down how Event and Query reach their handlers: order, removal, changes during a raise,
 * destroyed owners, logging and the Hook helper. Listener components in a test world append to one
 * shared `calls` list, so a test raises and then compares the whole list. An Event calls its live
 * handlers in the order attached, while a Query returns an optional with the last live answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class Listener : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    std::string name = "L";
    void OnA(int v) { out->push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { out->push_back(name + ".B" + std::to_string(v)); }
    int Answer(int v) { return v * 10; }
};

struct EventTest : ::testing::Test {
    test::TestWorld tw;
    std::vector<std::string> calls;
    // Each Listener gets an object of its own, so destroying that object removes just this one
    // owner.
    Listener* Make(const std::string& name) {
        auto* l = tw.world().CreateObject(name)->AddComponent<Listener>();
        l->out = &calls;
        l->name = name;
        return l;
    }
};

TEST_F(EventTest, Detach_RemovesOnlyTheLastOccurrenceOfThatPair) {
    Event<int> e{"Test.E"};
    Listener* a = Make("a");
    e.Attach(a, &Listener::OnA);
    e.Attach(a, &Listener::OnB);
    e.Attach(a, &Listener::OnA);
    // The handlers are A, B, A at this point. Removing the first A would give B1 before A1, so the
    // expected order shows which one went.
    e.Detach(a, &Listener::OnA);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A1", "a.B1"}));
}

TEST_F(EventTest, Raise_WalksASnapshotSoChangesDuringARaiseApplyNextTime) {
    Event<int> e{"Test.E"};
    Listener* a = Make("a");
    Listener* b = Make("b");
    e.Attach(a, [&](int v) {
        calls.push_back("first" + std::to_string(v));
        e.Detach(b, &Listener::OnA);
        e.Attach(b, &Listener::OnB);
    });
    e.Attach(b, &Listener::OnA);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "b.A1"}));
    calls.clear();
    // The lambda names no member function, so it is removed through its owner. Left in place, it
    // would edit the handlers again on the second raise.
    e.DetachOwner(a);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.B2"}));
}

TEST_F(EventTest, Raise_SkipsAndDropsHandlersOfDestroyedOwners) {
    Event<int> e{"Test.E"};
    Listener* a = Make("a");
    Listener* b = Make("b");
    e.Attach(a, &Listener::OnA);
    e.Attach(b, &Listener::OnA);
    tw.world().DestroyImmediate(&a->gameObject());
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.A3"}));
    EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST_F(EventTest, Query_EmptyWhenUnansweredElseTheLastLiveAnswer) {
    Query<int(int)> q{"Test.Q"};
    EXPECT_FALSE(q.Raise(1).has_value());
    Listener* a = Make("a");
    Listener* b = Make("b");
    q.Attach(a, &Listener::Answer);
    q.Attach(b, [](int v) { return v + 1; });
    // Both owners answer, a with 40 and b with 4 + 1 = 5, and the one attached later wins. Once b
    // is destroyed, the 40 from a is the last live answer.
    EXPECT_EQ(q.Raise(4), 5);
    tw.world().DestroyImmediate(&b->gameObject());
    EXPECT_EQ(q.Raise(4), 40);
}

TEST_F(EventTest, LogRaises_WritesNameAndPayload) {
    Event<int, std::string> e{"Tasks.OnTaskActivated"};
    // The switch is static, not tied to this event, so it is turned off again right after the
    // raise.
    EventBase::SetLogRaises(true);
    e.Raise(7, "Mug");
    EventBase::SetLogRaises(false);
    EXPECT_TRUE(tw.log().Saw("event: Tasks.OnTaskActivated 7 Mug"));
}

TEST_F(EventTest, ResetAll_DetachesEveryHandler) {
    Event<int> e{"Test.E"};
    Query<int()> q{"Test.Q"};
    e.Attach(Make("a"), &Listener::OnA);
    q.Attach(static_cast<void*>(nullptr), [] { return 1; });
    // A static call that is given neither e nor q, yet it has to empty both, including the handler
    // without an owner.
    EventBase::ResetAll();
    EXPECT_FALSE(e.HasHandlers());
    EXPECT_FALSE(q.Raise().has_value());
}

TEST_F(EventTest, RaiseIfHeard_RaisesAndLogsOnlyWhenSomeoneListens) {
    Event<int> e{"Test.Heard"};
    EventBase::SetLogRaises(true);
    e.RaiseIfHeard(1);
    e.Attach(Make("a"), &Listener::OnA);
    e.RaiseIfHeard(2);
    EventBase::SetLogRaises(false);
    EXPECT_FALSE(tw.log().Saw("event: Test.Heard 1"));
    EXPECT_TRUE(tw.log().Saw("event: Test.Heard 2"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A2"}));
}

TEST_F(EventTest, RaiseIfHeard_PassesAReferencePayloadThrough) {
    Event<std::string&> e{"Test.Ref"};
    std::string text = "a";
    // A null owner ties the handler to no object, and it still runs. It appends to the caller's
    // own string, so "ab" shows that no copy was passed.
    e.Attach(static_cast<void*>(nullptr), [](std::string& s) { s += "b"; });
    e.RaiseIfHeard(text);
    EXPECT_EQ(text, "ab");
}

TEST_F(EventTest, Hook_AttachesInOrderAndDetachesTheSamePairs) {
    Event<int> e{"Test.E"};
    Query<int(int)> q{"Test.Q"};
    Listener* a = Make("a");
    // The first argument chooses between attaching (true) and detaching (false). The rest stays
    // the same, so the pair named here is the one found again below.
    Hook(true, e, a, &Listener::OnA);
    Hook(true, e, a, &Listener::OnB);
    Hook(true, q, a, &Listener::Answer);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A1", "a.B1"}));
    EXPECT_EQ(q.Raise(2), 20);
    calls.clear();
    Hook(false, e, a, &Listener::OnA);
    Hook(false, q, a, &Listener::Answer);
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.B3"}));
    EXPECT_FALSE(q.Raise(2).has_value());
}

}  // namespace
}  // namespace eng
