/*
 * Turns the command line into an AppOptions in one left-to-right pass. A flag that takes a value
 * pulls the next argument through a shared lambda, and small whole-string parsers check it. The
 * first problem ends the pass with a one-line reason, and whatever earlier flags wrote stays in
 * the result. A field whose flag is absent keeps what the caller passed in, except the data
 * folder, which is filled from the environment first. When a flag is given twice, the later value
 * wins.
 */
#include "app/aquarium/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/services/ScriptedAdNetwork.h"

namespace app {

namespace {

// The p == end test makes the number fill the whole text: "1280px" stores 1280 in out but still
// returns false, so callers must not use out after a failure. Empty text, a leading space and a
// leading "+" are refused by from_chars itself, as is a number too large for int.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan" as numbers, so the finite test has to be made
    // separately.
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first small x: "1280x720" gives "1280" and "720". With "1280x720x2" the second
    // half is "720x2", which ParseInt refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h);
}

// "x,y,z" with three finite numbers.
bool ParsePoint(const std::string& text, float (&out)[3]) {
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        // The third number runs to the end of the text instead of to a comma, so a fourth number
        // cannot slip through: in "1,2,3,4" the last piece is "3,4", which is no number. For
        // "0,1.2,-1" start goes 0, 2, 6.
        const size_t comma = k < 2 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseFloat(text.substr(start, comma - start), out[k])) return false;
        start = comma + 1;
    }
    return true;
}

}  // namespace

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/aquarium" at the root of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/aquarium";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/aquarium";
    return "aquarium-data";
}

const char* AppUsage() {
    return "usage: aquarium [options]\n"
           "  --data-dir DIR         where progress is kept (default $XDG_DATA_HOME/aquarium,\n"
           "                         else ~/.local/share/aquarium)\n"
           "  --headless             no window, no GPU, no sound device; same game, same frame loop\n"
           "  --frames N             quit after N frames\n"
           "  --fixed-dt S           every frame lasts S seconds of game time\n"
           "  --screenshot FILE.png  write the last rendered frame\n"
           "  --developer            developer mode: F2 (or three fingers) opens the developer panel\n"
           "  --input-script FILE    play the commands of FILE as input, then quit (see README)\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --content DIR          read the game content from DIR\n"
           "  --view X,Y,Z:X,Y,Z     hold the camera at the first point looking at the second (metres)\n"
           "  --view-fish SPECIES    hold the camera close beside the first fish of SPECIES (e.g. Guppy)\n"
           "  --inspect WHAT         open the inspector on a fish species, a placed item id, dead:SPECIES\n"
           "                         or ready:WHAT (a creature ready to grow: its level-up panel)\n"
           "  --ad-video OUTCOME     rewarded videos end as OUTCOME without a clip (for tests): completed,\n"
           "                         skipped, failed, closed-early or never-ready\n"
           "  --glass dirty|cleaning make the bench tank's glass fully dirty (cleaning: with the sponge in hand)\n"
           "  --help                 this text\n";
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    // Set before the loop so that --data-dir can replace it.
    out.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            // A following argument that begins with "--" counts as a missing value, so "--data-dir
            // --headless" is an error and not a folder named "--headless". A single dash passes,
            // which lets --view take negative coordinates.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            // Moving i here keeps the loop from reading the value as a flag on its next turn.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // The pass goes on after this, so a bad flag later in the line still makes the result
            // false.
            out.help = true;
        } else if (a == "--developer") {
            out.developer = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--content") {
            if (!value(v)) return false;
            out.contentDir = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is allowed and means that no frame is run. The unlimited -1 comes only from
            // leaving the flag out.
            if (!ParseInt(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames (0 or more), not '" + v + "'";
                return false;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            // 0 is refused because the frame loop reads it as "use the real clock".
            if (!ParseFloat(v, out.fixedDt) || out.fixedDt <= 0.0f || out.fixedDt > 1.0f) {
                error = "--fixed-dt needs seconds per frame above 0 and at most 1, not '" + v + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            // The length test keeps size() - 4 from wrapping below zero and also refuses a bare
            // ".png"; "a.png" is the shortest name accepted.
            if (v.size() < 5 || v.substr(v.size() - 4) != ".png") {
                error = "--screenshot needs a file name ending in .png, not '" + v + "'";
                return false;
            }
            out.screenshot = v;
        } else if (a == "--ad-video") {
            if (!value(v)) return false;
            // Parsed here only as a check. The text is stored, and GameApp::Start parses it again
            // and relies on getting a result.
            if (!game::ScriptedAdNetwork::ParseOutcome(v)) {
                error = "--ad-video needs completed, skipped, failed, closed-early or never-ready, not '" + v + "'";
                return false;
            }
            out.adVideo = v;
        } else if (a == "--input-script") {
            if (!value(v)) return false;
            out.inputScript = v;
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height) || out.width < 160 || out.height < 120 || out.width > 8192 ||
                out.height > 8192) {
                error = "--window needs a size like 1280x720 (160x120 to 8192x8192), not '" + v + "'";
                return false;
            }
        } else if (a == "--view") {
            if (!value(v)) return false;
            // The first colon divides the points; a second one would land in the last number and
            // be refused there.
            const size_t colon = v.find(':');
            if (colon == std::string::npos || !ParsePoint(v.substr(0, colon), out.viewFrom) ||
                !ParsePoint(v.substr(colon + 1), out.viewAt)) {
                error = "--view needs two points like 0,1.2,-1:0,1,0, not '" + v + "'";
                return false;
            }
            out.hasView = true;
        } else if (a == "--view-fish") {
            if (!value(v)) return false;
            out.viewFish = v;
            // Start looks at viewFish before the two points, so the fish wins over --view in
            // either order.
            out.hasView = true;
        } else if (a == "--inspect") {
            if (!value(v)) return false;
            out.inspect = v;
        } else if (a == "--glass") {
            if (!value(v)) return false;
            if (v != "dirty" && v != "cleaning") {
                error = "--glass needs dirty or cleaning, not '" + v + "'";
                return false;
            }
            out.glass = v;
        } else {
            // Arguments without dashes end up here too, as no flag takes more than one value.
            error = "unknown flag " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
