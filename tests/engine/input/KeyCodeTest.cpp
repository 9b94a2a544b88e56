/*
 * Checks the mapping between KeyCode values and their names in both directions. One test walks
 * every value and turns it into a name and back, a table pins names that must keep their meaning,
 * and the last test covers text and numbers that match no key.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/KeyCode.h"

using namespace engine;

TEST(KeyCodeNames, EveryKeyRoundTripsThroughItsName) {
    std::set<std::string> seen;
    // Key codes are walked as plain integers, so they must run from 0 without gaps. A value
    // without its own name that fell back to "None" would be caught as a duplicate, since value 0
    // has already used that name.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const KeyCode k = static_cast<KeyCode>(i);
        const std::string name(KeyCodeName(k));
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        auto back = KeyCodeFromName(name);
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(*back, k) << name;
    }
    // A lower bound on the number of names, so a key list that has shrunk badly does not pass just
    // because the loop became shorter.
    EXPECT_GE(seen.size(), 140u);
}

struct NamedKey {
    const char* name;
    KeyCode key;
};
class KnownNames : public ::testing::TestWithParam<NamedKey> {};

// The aliases need this table: a key has one name to give back, so the round trip never tries
// "LeftApple", which parses to LeftCommand.
TEST_P(KnownNames, ParseToTheirKeys) {
    auto k = KeyCodeFromName(GetParam().name);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(*k, GetParam().key);
}

// The names saved key bindings use, and the old aliases.
INSTANTIATE_TEST_SUITE_P(Table, KnownNames,
                         ::testing::Values(NamedKey{"None", KeyCode::None}, NamedKey{"Tab", KeyCode::Tab},
                                           NamedKey{"Escape", KeyCode::Escape}, NamedKey{"W", KeyCode::W},
                                           NamedKey{"A", KeyCode::A}, NamedKey{"S", KeyCode::S},
                                           NamedKey{"D", KeyCode::D}, NamedKey{"F12", KeyCode::F12},
                                           NamedKey{"Alpha1", KeyCode::Alpha1}, NamedKey{"Space", KeyCode::Space},
                                           NamedKey{"Return", KeyCode::Return},
                                           NamedKey{"LeftShift", KeyCode::LeftShift},
                                           NamedKey{"Mouse0", KeyCode::Mouse0}, NamedKey{"Mouse6", KeyCode::Mouse6},
                                           NamedKey{"KeypadEnter", KeyCode::KeypadEnter},
                                           NamedKey{"UpArrow", KeyCode::UpArrow},
                                           NamedKey{"BackQuote", KeyCode::BackQuote},
                                           NamedKey{"LeftApple", KeyCode::LeftCommand},
                                           NamedKey{"RightMeta", KeyCode::RightCommand}));

TEST(KeyCodeNames, UnknownOrMiscasedTextIsNoKey) {
    // Matching is exact: case counts and spaces are not trimmed. The empty string gives no key at
    // all, which is different from the name "None".
    for (const char* bad : {"", "w", "escape", "Alpha10", "F16", "Mouse7", " Tab", "Tab "}) {
        EXPECT_FALSE(KeyCodeFromName(bad).has_value()) << '"' << bad << '"';
    }
    // A code out of range falls back to "None", and a mouse button past 6 becomes KeyCode::None,
    // so neither needs an optional result.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(9999)), "None");
    EXPECT_EQ(static_cast<int>(KeyCode::None), 0);
    EXPECT_EQ(MouseButtonKey(1), KeyCode::Mouse1);
    EXPECT_EQ(MouseButtonKey(7), KeyCode::None);
}
