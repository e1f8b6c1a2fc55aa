/*
 * Checks the rules of ListenerList for order, removal, re-entry and lifetime under two lock
 * policies, NoLock and std::mutex. An entry of kCases is one script compiled for both policies;
 * the table test plays it on a fresh Bench for each and compares the calls made and the listeners
 * left. Separate tests cover copies, captures that edit the list while being destroyed, and
 * raising on one thread while another adds and removes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ListenerList.h"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

// Deriving from Object is what lets the list notice that an owner has been destroyed. The log is
// held by pointer because it belongs to the bench, which keeps it after an owner is gone.
struct Owner : Object {
    Owner(std::string n, Calls& c) : name(std::move(n)), calls(&c) {}
    std::string name;
    Calls* calls;
    void A(int v) { calls->push_back(name + ".A" + std::to_string(v)); }
    void B(int v) { calls->push_back(name + ".B" + std::to_string(v)); }
};

/// Two owners, a log of calls and the list under test; each case below scripts it and raises.
template <class Lock>
struct Bench {
    using List = ListenerList<void(int), Lock>;
    // Declared before the owners, which point to it, so it is destroyed after them.
    Calls calls;
    std::unique_ptr<Owner> a = std::make_unique<Owner>("a", calls);
    std::unique_ptr<Owner> b = std::make_unique<Owner>("b", calls);
    List list;
    void Raise(int v) {
        // ForEach only hands over each stored function; the call itself is made here, and that is
        // where `v` is passed on.
        list.ForEach([v](const typename List::Fn& fn) { fn(v); });
    }
    /// A free listener that logs `tag` and then does `then` (the re-entry cases).
    void AddTagged(const std::string& tag, std::function<void()> then = {}) {
        // The listener keeps the address of the bench and its own copies of `tag` and `then`, so
        // the bench has to stay in place as long as its list is in use.
        list.Add([this, tag, then](int v) {
            calls.push_back(tag + std::to_string(v));
            if (then) then();
        });
    }
};

struct Case {
    const char* name;
    // SCRIPT fills this field and the next at once: it expands to two lambdas with the same body,
    // separated by a comma.
    std::function<void(Bench<NoLock>&)> noLock;
    std::function<void(Bench<std::mutex>&)> locked;
    Calls expected;
    // Listeners left once the script has run. A pair added twice counts as two.
    size_t countAfter;
};

// One script, run under both lock policies.
#define SCRIPT(...) [](Bench<NoLock>& t) { __VA_ARGS__ }, [](Bench<std::mutex>& t) { __VA_ARGS__ }

// In the second case the list is a.A, a.B, b.A, a.A and a lambda. RemoveLast takes the fourth
// entry, so a.A2 is still heard first and four remain. In the case of the destroyed owner, both
// listeners of `a` go, its lambda included, which leaves 2 of 4.
const Case kCases[] = {
    {"runs in the order added, a pair added twice twice",
     SCRIPT(t.list.AddMember(t.b.get(), &Owner::A); t.list.AddMember(t.a.get(), &Owner::B);
            t.list.AddMember(t.b.get(), &Owner::A); t.Raise(1);),
     {"b.A1", "a.B1", "b.A1"},
     3},
    {"removing a pair removes its last occurrence only, and no other method or owner",
     SCRIPT(t.list.AddMember(t.a.get(), &Owner::A); t.list.AddMember(t.a.get(), &Owner::B);
            t.list.AddMember(t.b.get(), &Owner::A); t.list.AddMember(t.a.get(), &Owner::A);
            t.list.Add(t.a.get(), [&t](int) { t.calls.push_back("a.lambda"); });
            t.list.RemoveLast(t.a.get(), &Owner::A); t.Raise(2);),
     {"a.A2", "a.B2", "b.A2", "a.lambda"},
     4},
    {"removing a pair that was never added changes nothing",
     SCRIPT(t.list.AddMember(t.a.get(), &Owner::A); t.list.RemoveLast(t.b.get(), &Owner::A);
            t.list.RemoveLast(t.a.get(), &Owner::B); t.Raise(3);),
     {"a.A3"},
     1},
    {"removing by id and by owner",
     SCRIPT(auto id = t.list.AddMember(t.a.get(), &Owner::A); t.list.AddMember(t.a.get(), &Owner::B);
            t.list.Add(t.b.get(), [&t](int) { t.calls.push_back("b.lambda"); });
            t.list.AddMember(t.b.get(), &Owner::B); t.list.Remove(id); t.list.RemoveOwner(t.b.get());
            t.Raise(4);),
     {"a.B4"},
     1},
    {"a destroyed owner's listeners are skipped and dropped; free listeners stay",
     SCRIPT(t.list.AddMember(t.a.get(), &Owner::A); t.list.AddMember(t.b.get(), &Owner::A);
            t.list.Add(t.a.get(), [&t](int) { t.calls.push_back("a.lambda"); }); t.AddTagged("free");
            t.a.reset(); t.Raise(5);),
     {"b.A5", "free5"},
     2},
    {"one added during a raise runs from the next raise",
     SCRIPT(t.AddTagged("first", [&t] { t.list.AddMember(t.b.get(), &Owner::A); }); t.Raise(1); t.Raise(2);),
     {"first1", "first2", "b.A2"},
     3},
    {"one removed during a raise still hears that raise, not the next",
     SCRIPT(t.AddTagged("first", [&t] { t.list.RemoveLast(t.b.get(), &Owner::A); });
            t.list.AddMember(t.b.get(), &Owner::A); t.Raise(1); t.Raise(2);),
     {"first1", "b.A1", "first2"},
     1},
    {"clearing during a raise finishes that raise",
     SCRIPT(t.AddTagged("first", [&t] { t.list.Clear(); }); t.list.AddMember(t.a.get(), &Owner::A);
            t.Raise(1); t.Raise(2);),
     {"first1", "a.A1"},
     0},
    {"a raise from inside a listener walks the list as changed so far",
     SCRIPT(t.AddTagged("outer",
                        [&t] {
                            // Stops the recursion. On the first run the log holds only "outer1",
                            // so the script goes on; in the nested raise "outer9" has been added
                            // and it returns.
                            if (t.calls.size() > 1) return;
                            // A thread cannot lock a std::mutex it already holds, so under that
                            // policy this edit depends on listeners being called with the lock
                            // released.
                            t.list.AddMember(t.a.get(), &Owner::B);
                            // This raise walks three listeners, a.B among them. The outer raise
                            // then goes on with the two it began with, so b.A1 comes last and
                            // there is no a.B1.
                            t.Raise(9);
                        });
            t.list.AddMember(t.b.get(), &Owner::A); t.Raise(1);),
     {"outer1", "outer9", "b.A9", "a.B9", "b.A1"},
     3},
    {"an owner destroyed by an earlier listener of the same raise is skipped",
     SCRIPT(t.AddTagged("killer", [&t] { t.b.reset(); }); t.list.AddMember(t.b.get(), &Owner::A);
            t.list.AddMember(t.a.get(), &Owner::A); t.Raise(1);),
     {"killer1", "a.A1"},
     2},
};

#undef SCRIPT

class ListenerListTable : public ::testing::TestWithParam<Case> {};

TEST_P(ListenerListTable, BehavesTheSameUnderEitherLockPolicy) {
    const Case& c = GetParam();
    Bench<NoLock> plain;
    c.noLock(plain);
    EXPECT_EQ(plain.calls, c.expected) << "no lock";
    EXPECT_EQ(plain.list.Count(), c.countAfter) << "no lock";
    // A fresh bench, since the first run has changed the list and the log and may have destroyed
    // an owner.
    Bench<std::mutex> locked;
    c.locked(locked);
    EXPECT_EQ(locked.calls, c.expected) << "mutex";
    EXPECT_EQ(locked.list.Count(), c.countAfter) << "mutex";
}

INSTANTIATE_TEST_SUITE_P(Semantics, ListenerListTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // words are joined with capitals: "clearing during a raise" becomes
                             // "ClearingDuringARaise".
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(*p))) {
                                     // Any dropped character starts a new word, an apostrophe too:
                                     // "owner's" gives "OwnerS".
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(*p)) : *p;
                                 upper = false;
                             }
                             return name;
                         });

TEST(ListenerList, ACopyStartsWithTheSameListenersAndChangesApart) {
    Bench<NoLock> t;
    t.list.AddMember(t.a.get(), &Owner::A);
    ListenerList<void(int)> copy = t.list;
    copy.AddMember(t.b.get(), &Owner::A);
    t.list.Clear();
    // The copy still holds both listeners after the original was cleared. The raise on the
    // original below adds nothing to the log, which shows that the two no longer share a list.
    copy.ForEach([](const auto& fn) { fn(1); });
    t.Raise(2);
    EXPECT_EQ(t.calls, (Calls{"a.A1", "b.A1"}));
}

TEST(ListenerList, ListenerCapturesAreDroppedOutsideTheLock) {
    // A capture whose destructor edits the same list would deadlock if lists were dropped under the lock.
    ListenerList<void(), std::mutex> list;
    struct EditsOnDestroy {
        explicit EditsOnDestroy(ListenerList<void(), std::mutex>& l) : list(l) {}
        ~EditsOnDestroy() {
            list.Add([] {});
        }
        ListenerList<void(), std::mutex>& list;
    };
    auto guard = std::make_shared<EditsOnDestroy>(list);
    auto id = list.Add([guard] {});
    // Leaves the listener's capture as the last owner of the object. Remove then destroys it, and
    // its destructor adds a new listener, so the count is 1 - 1 + 1 = 1.
    guard.reset();
    list.Remove(id);
    EXPECT_EQ(list.Count(), 1u);
    list.Clear();
}

TEST(ListenerList, MutexPolicyRaisesOnOneThreadWhileAnotherAddsAndRemoves) {
    ListenerList<void(int), std::mutex> list;
    std::atomic<int> heard{0};
    std::atomic<bool> done{false};
    // Stays for the whole test. The counter is atomic because the raising thread adds to it while
    // this one reads it.
    list.Add([&](int v) { heard += v; });
    std::thread raiser([&] {
        while (!done)
            list.ForEach([](const auto& fn) { fn(1); });
    });
    // Waits for the first raise, so that the other thread is already in its loop when the edits
    // begin.
    while (heard == 0)
        std::this_thread::yield();
    // Each edit replaces the list the other thread may be walking; a list freed too early shows under
    // the sanitizer build.
    for (int i = 0; i < 2000; ++i)
        list.Remove(list.Add([](int) {}));
    done = true;
    // The thread uses locals by reference, so it has to end before they go out of scope.
    // Destroying a std::thread that was not joined would also end the process.
    raiser.join();
    // Each listener added in the loop was removed by its own id, so only the first one is left.
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
}  // namespace eng
