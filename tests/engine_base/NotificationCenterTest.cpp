/*
 * Pins down how NotificationCenter delivers: in order of registration, once per pair of observer
 * and name, and predictably when callbacks change the registrations in the middle of a post.
 * Callbacks append to a shared list of strings, and comparing that list after the posts checks
 * both which observers ran and in what order. Two further tests cover the generation counter that
 * lets a poster cache hasObservers, and the lifetime of the payload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"

using engine::NotificationCenter;

namespace {

// GoogleTest builds a new fixture for each test, so no registration carries over. Only the
// addresses of the three ints matter, as keys for adding and removing; their values are not used.
struct NotificationCenterTest : ::testing::Test {
    NotificationCenter center;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;  // observer identities
};

// b registers first although a has the lower address, so an order by address would give "a" first
// and fail.
TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithPayload) {
    auto payload = engine::Integer::create(7);
    center.addObserver(&b, "n", [&](engine::Ref* p) {
        calls.push_back("b" + std::to_string(static_cast<engine::Integer*>(p)->value()));
    });
    center.addObserver(&a, "n", [&](engine::Ref*) { calls.push_back("a"); });
    center.addObserver(&c, "other", [&](engine::Ref*) { calls.push_back("c"); });
    center.post("n", payload.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a"}));
}

TEST_F(NotificationCenterTest, DuplicateRegistrationIsIgnored) {
    center.addObserver(&a, "n", [&](engine::Ref*) { calls.push_back("first"); });
    center.addObserver(&a, "n", [&](engine::Ref*) { calls.push_back("second"); });
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(center.observerCount("n"), 1u);
}

TEST_F(NotificationCenterTest, RemovalDuringDeliverySkipsLaterObserver) {
    center.addObserver(&a, "n", [&](engine::Ref*) {
        calls.push_back("a");
        // b is next in the delivery that is running, so the center has to notice the removal
        // before it reaches b. The second post shows that b stays removed.
        center.removeAllObservers(&b);
    });
    center.addObserver(&b, "n", [&](engine::Ref*) { calls.push_back("b"); });
    center.post("n");
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

// The first post runs a, which swaps itself for c, and then b, giving a, b. The second finds b and
// c left, in that order, giving b, c.
TEST_F(NotificationCenterTest, SelfRemovalAndAdditionDuringDelivery) {
    center.addObserver(&a, "n", [&](engine::Ref*) {
        calls.push_back("a");
        // The callback goes on using its captures after this removal, so the center must keep a
        // running callback alive until it returns.
        center.removeObserver(&a, "n");
        center.addObserver(&c, "n", [&](engine::Ref*) { calls.push_back("c"); });
    });
    center.addObserver(&b, "n", [&](engine::Ref*) { calls.push_back("b"); });
    center.post("n");  // c is added during delivery: not called this time
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b", "c"}));
}

TEST_F(NotificationCenterTest, RemoveOneNameKeepsTheOthers) {
    center.addObserver(&a, "x", [&](engine::Ref*) { calls.push_back("x"); });
    center.addObserver(&a, "y", [&](engine::Ref*) { calls.push_back("y"); });
    center.removeObserver(&a, "x");
    center.post("x");
    center.post("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"y"}));
    EXPECT_FALSE(center.isObserving(&a, "x"));
    EXPECT_TRUE(center.isObserving(&a, "y"));
}

TEST_F(NotificationCenterTest, HasObserversAndGenerationFollowRegistrations) {
    // A poster keeps hasObservers' answer while the generation stays: every change of
    // the registrations must move it, and the answer must follow.
    uint64_t seen = center.registrationGeneration();
    // Reports whether the generation moved since the previous call and remembers the new value, so
    // it has to be called once after each change.
    auto changed = [&] {
        const uint64_t now = center.registrationGeneration();
        const bool moved = now != seen;
        seen = now;
        return moved;
    };
    EXPECT_FALSE(center.hasObservers("x"));
    center.addObserver(&a, "x", [](engine::Ref*) {});
    EXPECT_TRUE(changed());
    EXPECT_TRUE(center.hasObservers("x"));
    // Names are compared whole: an observer of "x" does not count for "xy".
    EXPECT_FALSE(center.hasObservers("xy"));
    center.addObserver(&b, "y", [](engine::Ref*) {});
    // The generation belongs to the center and not to a name, so a registration for "y" also makes
    // a cached answer for "x" stale.
    EXPECT_TRUE(changed());
    center.removeObserver(&a, "x");
    EXPECT_TRUE(changed());
    EXPECT_FALSE(center.hasObservers("x"));
    EXPECT_TRUE(center.hasObservers("y"));
    center.removeAllObservers(&b);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(center.hasObservers("y"));
    center.addObserver(&c, "z", [](engine::Ref*) {});
    EXPECT_TRUE(changed());
    center.reset();
    EXPECT_TRUE(changed());
    EXPECT_FALSE(center.hasObservers("z"));
}

TEST_F(NotificationCenterTest, PayloadOutlivesObserverThatDropsLastReference) {
    auto holder = engine::String::create("payload");
    engine::Ref* raw = holder.get();
    // This drops the test's only reference while the post is under way. b still has to read the
    // string afterwards, so post() must hold a reference of its own until the last observer has
    // run.
    center.addObserver(&a, "n", [&](engine::Ref*) { holder.reset(); });
    center.addObserver(&b, "n", [&](engine::Ref* p) {
        calls.push_back(static_cast<engine::String*>(p)->value());
    });
    center.post("n", raw);
    EXPECT_EQ(calls, (std::vector<std::string>{"payload"}));
}

}  // namespace
