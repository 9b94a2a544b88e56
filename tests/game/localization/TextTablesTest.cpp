// The shipped text tables: every term in both languages passes the content check, and every letter
// of every translation can be drawn with the interface font.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "game/data/ContentValidator.h"
#include "game/data/GameData.h"
#include "game/data/TermKeys.h"
#include "game/data/TextTable.h"

namespace game {
namespace {

TEST(TextTables, ShippedTablesPassTheContentCheckInBothLanguages) {
    const GameData& data = GameData::Shared();
    ASSERT_NE(data.FindTextTable("English"), nullptr);
    ASSERT_NE(data.FindTextTable("Polish"), nullptr);
    const ContentReport report = ContentValidator::Validate(data);
    for (const std::string& p : report.problems) ADD_FAILURE() << p;
    for (const TextTable& t : data.TextTables())
        for (std::string_view key : GameTermKeys()) EXPECT_NE(t.Find(key), nullptr) << t.language << ": " << key;
}

TEST(TextTables, EveryLetterOfEveryTranslationIsInTheFontAtlas) {
    engine::FontPtr font = engine::Font::Default();
    ASSERT_TRUE(font);
    for (const TextTable& t : GameData::Shared().TextTables()) {
        for (const auto& [key, text] : t.terms) {
            for (char32_t cp : engine::Utf8::Decode(text)) {
                if (cp == U'\n') continue;
                EXPECT_TRUE(font->InAtlas(cp)) << t.language << " " << key << ": U+" << std::hex << uint32_t(cp);
            }
        }
    }
}

}  // namespace
}  // namespace game
