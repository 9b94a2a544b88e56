// The flags of the game program and the spans of the tool: what is accepted, and the clear refusal
// of anything else.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/aquarium/AppOptions.h"
#include "app/sim/SimSession.h"

namespace {

// Each group of flags is parsed into fresh options, so an option that was not given still shows
// its default.
TEST(ProgramFlags, AcceptedFlagsSetTheirOptions) {
    app::AppOptions o;
    std::string error;
    // The headless flag takes no value, so the parser has to go on with --frames as the next flag
    // and not swallow it.
    ASSERT_TRUE(app::ParseAppOptions({"--data-dir", "/tmp/d", "--headless", "--frames", "300", "--fixed-dt", "0.02",
                                      "--screenshot", "/tmp/x.png", "--window", "800x600", "--content", "/c"},
                                     o, error))
        << error;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 300);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
    EXPECT_EQ(o.screenshot, "/tmp/x.png");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_FALSE(o.hasView);

    app::AppOptions held;
    // Two points parted by a colon, each of three numbers parted by commas. Signs and exponents
    // are accepted: 2e-1 arrives as 0.2 in the last place of the second point.
    ASSERT_TRUE(app::ParseAppOptions({"--view", "0,1.5,-0.4:0.1,-0.95,2e-1"}, held, error)) << error;
    EXPECT_TRUE(held.hasView);
    EXPECT_FLOAT_EQ(held.viewFrom[1], 1.5f);
    EXPECT_FLOAT_EQ(held.viewFrom[2], -0.4f);
    EXPECT_FLOAT_EQ(held.viewAt[1], -0.95f);
    EXPECT_FLOAT_EQ(held.viewAt[2], 0.2f);
    app::AppOptions fish;
    ASSERT_TRUE(app::ParseAppOptions({"--view-fish", "Guppy"}, fish, error)) << error;
    // Naming a fish counts as giving a view, just as two points do.
    EXPECT_TRUE(fish.hasView);
    EXPECT_EQ(fish.viewFish, "Guppy");
    // Looks back at the first options, which were parsed without --ad-video.
    EXPECT_TRUE(o.adVideo.empty()) << "the game's own clips unless asked";
    for (const char* outcome : {"completed", "skipped", "failed", "closed-early", "never-ready"}) {
        app::AppOptions ads;
        ASSERT_TRUE(app::ParseAppOptions({"--ad-video", outcome}, ads, error)) << error;
        EXPECT_EQ(ads.adVideo, outcome);
    }
    app::AppOptions glass;
    ASSERT_TRUE(app::ParseAppOptions({"--glass", "cleaning"}, glass, error)) << error;
    EXPECT_EQ(glass.glass, "cleaning");
}

TEST(ProgramFlags, BadFlagsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Besides missing values, the rows cover input that a plain number conversion would let
    // through, such as nan and -3, a flag standing where a value belongs, points with too few or
    // too many numbers, and a wrong capital in a fixed word.
    const Case cases[] = {
        {{"--speed"}, "unknown flag --speed"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds"},
        {{"--screenshot", "shot.jpg"}, "ending in .png"},
        {{"--window", "wide"}, "--window needs a size"},
        {{"--window", "10x10"}, "--window needs a size"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--view", "0,1,2"}, "--view needs two points"},
        {{"--view", "0,1:0,1,2"}, "--view needs two points"},
        {{"--view", "0,1,2:0,1,2,3"}, "--view needs two points"},
        {{"--view", "0,1,x:0,1,2"}, "--view needs two points"},
        {{"--view-fish"}, "--view-fish needs a value"},
        {{"--ad-video", "Completed"}, "--ad-video needs completed, skipped, failed, closed-early or never-ready"},
        {{"--ad-video"}, "--ad-video needs a value"},
        {{"--glass", "muddy"}, "--glass needs dirty or cleaning"},
    };
    for (const Case& c : cases) {
        app::AppOptions o;
        std::string error;
        EXPECT_FALSE(app::ParseAppOptions(c.args, o, error)) << c.args.front();
        // Only a fragment has to appear, so the rest of the message may change freely.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(ProgramFlags, DataFolderDefaultsToTheXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, since the pointer from getenv may no longer hold the
    // old value afterwards.
    const std::string keep = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(app::DefaultDataDir(), "/tmp/xdg/aquarium");
    unsetenv("XDG_DATA_HOME");
    // Gives HOME a value if it has none, because the next line builds a string from it and a null
    // pointer would break that.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(app::DefaultDataDir(), std::string(std::getenv("HOME")) + "/.local/share/aquarium");
    // If the variable was unset at the start, it is already back in that state.
    if (savedXdg) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

TEST(ToolSpans, UnitsAndRefusals) {
    struct Case {
        const char* text;
        double seconds;  // < 0: refused
    };
    // A number without a unit means seconds, and fractions count: 1.5h is 1.5 times 3600, so 5400.
    // A space before the unit, a sign, a missing number and a huge span are refused.
    const Case cases[] = {{"45s", 45},   {"90m", 5400}, {"2h", 7200}, {"3d", 259200}, {"1.5h", 5400},
                          {"600", 600},  {"0s", 0},     {"", -1},     {"3x", -1},     {"-2h", -1},
                          {"h", -1},     {"2 h", -1},   {"1e12d", -1}};
    for (const Case& c : cases) {
        const auto span = sim::ParseDuration(c.text);
        // Zero is a valid span, as in 0s, so only a negative number can mark a refusal.
        if (c.seconds < 0) {
            EXPECT_FALSE(span.has_value()) << c.text;
        } else {
            // Must stop the test on failure, because the next line reads the value inside.
            ASSERT_TRUE(span.has_value()) << c.text;
            EXPECT_DOUBLE_EQ(span->TotalSeconds(), c.seconds) << c.text;
        }
    }
}

}  // namespace
