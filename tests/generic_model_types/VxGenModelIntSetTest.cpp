/*
 * Checks an ordered set of 32-bit integers against hand-written lists and against std::set. The
 * fixed cases pick members around 64, 128 and 4096 and at both ends of the 32-bit range, while the
 * random test applies the same edits to two sets and to their std::set models. Later tests cover
 * removal during iteration, conversion to and from bit masks and decimal digits, and equality.
 * Each test builds its own sets, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "generic/model/VxGenModelIntSet.h"

namespace {

using Ints = std::vector<int32_t>;

Ints descending(const VxGenModelIntSet& s) {
    Ints out;
    for (auto it = s.rbegin(); it != s.rend(); ++it) out.push_back(*it);
    return out;
}

TEST(VxGenModelIntSet, OrdersMembersAcrossBitsAndOutliers) {
    // Twelve arguments give eleven members because 7 appears twice. The minimum is written as a
    // subtraction because the literal 2147483648 does not fit in a 32-bit int.
    auto s = VxGenModelIntSet::create({4095, 7, -3, 0, 4096, 127, 128, -2147483647 - 1, 2147483647, 7, 63, 64});
    Ints expected{-2147483647 - 1, -3, 0, 7, 63, 64, 127, 128, 4095, 4096, 2147483647};
    EXPECT_EQ(s->values(), expected);
    EXPECT_EQ(s->count(), int32_t(expected.size()));
    EXPECT_EQ(descending(*s), Ints(expected.rbegin(), expected.rend()));
    for (int32_t i = 0; i < s->count(); ++i) EXPECT_EQ(s->valueAtIndex(i), expected[size_t(i)]) << i;
    EXPECT_EQ(s->description(), "[-2147483648,-3,0,7,63,64,127,128,4095,4096,2147483647]");
    auto it = s->end();
    --it;
    EXPECT_EQ(*it, 2147483647);
}

TEST(VxGenModelIntSet, MatchesAnOrderedSetUnderRandomEdits) {
    // A fixed-seed generator: the same sequence of edits on every run.
    uint32_t seed = 12345;
    // The shift drops the low bits, which repeat with very short periods in a generator modulo
    // 2^32. The lowest bit simply alternates: with two calls per step and this odd seed, the
    // unshifted operation number would be odd on every step, so only cases 1, 3 and the default
    // would run and nothing would ever be removed.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    VxGenModelIntSet s;
    VxGenModelIntSet other;
    std::set<int32_t> ref;
    std::set<int32_t> otherRef;
    for (int step = 0; step < 4000; ++step) {
        int32_t v = int32_t(next() % 6000) - 500;  // negatives, bits and large outliers
        switch (next() % 6) {
            case 0:
            case 1:
                s.addValue(v);
                ref.insert(v);
                break;
            case 2:
                s.removeValue(v);
                ref.erase(v);
                break;
            case 3:
                other.addValue(v);
                otherRef.insert(v);
                break;
            case 4:
                // Subtraction wins when both divisors match, as at step 77. Union takes the steps
                // of this case that neither 7 nor 11 divides.
                if (step % 7 == 0) {
                    s.removeValues(other);
                    for (int32_t x : otherRef) ref.erase(x);
                } else if (step % 11 == 0) {
                    s.intersectValues(other);
                    // Built apart and swapped in, because erasing from ref inside the loop over it
                    // would invalidate the loop's iterator.
                    std::set<int32_t> common;
                    for (int32_t x : ref)
                        if (otherRef.count(x)) common.insert(x);
                    ref.swap(common);
                } else {
                    s.addValues(other);
                    ref.insert(otherRef.begin(), otherRef.end());
                }
                break;
            default: {
                ASSERT_EQ(s.containsValue(v), ref.count(v) == 1) << v;
                const bool common = std::any_of(ref.begin(), ref.end(), [&](int32_t x) { return otherRef.count(x); });
                ASSERT_EQ(s.intersects(other), common);
                ASSERT_EQ(other.intersects(s), common);
            }
        }
        ASSERT_EQ(s.count(), int32_t(ref.size()));
    }
    EXPECT_EQ(s.values(), Ints(ref.begin(), ref.end()));
    EXPECT_EQ(descending(s), Ints(ref.rbegin(), ref.rend()));
    int32_t i = 0;
    for (int32_t x : ref) ASSERT_EQ(s.valueAtIndex(i++), x);
    auto copy = s.copy();
    EXPECT_TRUE(copy->isEqualToSet(&s));
    copy->removeValue(*ref.begin());
    EXPECT_FALSE(copy->isEqualToSet(&s));
}

TEST(VxGenModelIntSet, IntersectsWhenAMemberIsShared) {
    // Members in the inline words, in further words and among the outliers, on either side.
    struct Case {
        Ints a, b;
        bool shared;
    } cases[] = {
        {{}, {}, false},
        {{3}, {}, false},
        {{3, 70}, {4, 71}, false},
        {{3, 70}, {70}, true},
        {{200}, {3, 200}, true},
        {{200}, {201, 4000}, false},
        {{4000}, {3, 4000}, true},
        {{-5, 5000}, {-4, 4999}, false},
        {{-5, 5000}, {5000}, true},
        {{-5, 1}, {-6, -5}, true},
        {{4096}, {4095}, false},
    };
    for (const Case& c : cases) {
        VxGenModelIntSet a, b;
        for (int32_t v : c.a) a.addValue(v);
        for (int32_t v : c.b) b.addValue(v);
        EXPECT_EQ(a.intersects(b), c.shared) << a.description() << " " << b.description();
        EXPECT_EQ(b.intersects(a), c.shared) << b.description() << " " << a.description();
    }
}

TEST(VxGenModelIntSet, IteratesWhileMembersAreRemoved) {
    auto s = VxGenModelIntSet::create({1, 2, 3, 200, 5000});
    Ints seen;
    // The first pass removes both 1 and 3, so 3 is gone before the loop reaches it. The iterator
    // has to find the next member from the set as it is now, even though the member it stands on
    // has been removed.
    for (int32_t v : *s) {
        seen.push_back(v);
        s->removeValue(v);
        s->removeValue(3);
    }
    EXPECT_EQ(seen, (Ints{1, 2, 200, 5000}));
    EXPECT_EQ(s->count(), 0);
    EXPECT_TRUE(s->begin() == s->end());
    EXPECT_TRUE(s->rbegin() == s->rend());
}

TEST(VxGenModelIntSet, IndexAndMasks) {
    auto s27 = VxGenModelIntSet::create({2, 7});
    EXPECT_EQ(s27->valueAtIndex(0), 2);
    EXPECT_EQ(s27->valueAtIndex(1), 7);
    // An index outside 0 to count() - 1 gives -1, which can also be a real member of a set.
    EXPECT_EQ(s27->valueAtIndex(2), -1);
    EXPECT_EQ(s27->valueAtIndex(-1), -1);

    struct Case {
        Ints members;
        // The sum of 1 << member: {3, 4, 8} gives 8 + 16 + 256 = 280. One member outside 0 to 30
        // turns the whole result into -1, as {2, 200} shows.
        int32_t mask;
        // Members are folded in ascending order as result * 10 + member, so {2, 200} gives 2 * 10
        // + 200 = 220, not the joined digits 2200.
        int32_t decimal;
    } cases[] = {
        {{}, 0, 0},
        {{1, 3, 5}, 42, 135},
        {{0, 30}, (1 << 30) + 1, 30},
        {{31}, -1, 31},
        {{-1}, -1, -1},
        {{3, 4, 8}, 280, 348},
        {{2, 200}, -1, 220},
    };
    for (const auto& c : cases) {
        auto s = VxGenModelIntSet::createFromArray(c.members);
        EXPECT_EQ(s->integerMask(), c.mask) << s->description();
        EXPECT_EQ(s->decimalIntegerMask(), c.decimal) << s->description();
    }
    // Ten digits overflow 32 bits: the result wraps instead of being undefined.
    auto wide = VxGenModelIntSet::create({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(wide->decimalIntegerMask(), -539222877);  // 12345679011 modulo 2^32

    EXPECT_EQ(VxGenModelIntSet::createFromIntegerMask(42)->values(), (Ints{1, 3, 5}));
    // Only bits 0 to 30 become members, so the sign bit of -1 adds nothing and the count is 31.
    EXPECT_EQ(VxGenModelIntSet::createFromIntegerMask(-1)->count(), 31);
    EXPECT_EQ(VxGenModelIntSet::createFromIntegerMask(0)->count(), 0);
    EXPECT_EQ(VxGenModelIntSet::createFromDecimalIntegerMask(135)->values(), (Ints{1, 3, 5}));
    // A zero digit adds no member.
    EXPECT_EQ(VxGenModelIntSet::createFromDecimalIntegerMask(105)->values(), (Ints{1, 5}));
    EXPECT_EQ(VxGenModelIntSet::createFromDecimalIntegerMask(3048)->values(), (Ints{3, 4, 8}));
    EXPECT_EQ(VxGenModelIntSet::createFromDecimalIntegerMask(-35)->count(), 0);
    // Leading space is skipped, text without a number becomes 0, and the repeated 7 is stored
    // once.
    EXPECT_EQ(VxGenModelIntSet::createFromArray(std::vector<std::string>{"7", " 3", "7", "x", "-2"})->values(),
              (Ints{-2, 0, 3, 7}));
}

TEST(VxGenModelIntSet, EqualityIsIdentityOrMembers) {
    auto a = VxGenModelIntSet::create({1, 2, 300, 9000});
    auto b = VxGenModelIntSet::create({9000, 300, 2, 1});
    EXPECT_TRUE(a->isEqualToSet(b.get()));
    // isEqual compares identity, isEqualToSet compares members and treats null as unequal.
    EXPECT_FALSE(a->isEqual(b.get()));
    EXPECT_TRUE(a->isEqual(a.get()));
    EXPECT_FALSE(a->isEqualToSet(nullptr));
    // A set that once held a large member compares by members, not by storage size.
    auto c = VxGenModelIntSet::create({1, 2, 300, 9000, 4000});
    c->removeValue(4000);
    EXPECT_TRUE(c->isEqualToSet(a.get()));
    auto m = a->mutableCopy();
    EXPECT_TRUE(m->isEqualToSet(a.get()));
    // The copy must be independent: 5 added to m may not show up in a.
    m->addValue(5);
    EXPECT_FALSE(a->containsValue(5));
    a->removeAllValues();
    EXPECT_EQ(a->count(), 0);
    EXPECT_EQ(a->description(), "[]");
}

}  // namespace
