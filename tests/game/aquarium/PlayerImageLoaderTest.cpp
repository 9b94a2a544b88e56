// The player's own pictures: which file each quad shows (PNG before JPEG, subfolders included), the
// two messages for a missing and an empty folder, the five shared slots, bad and oversized files
// skipped with their messages, the sizes pictures are scaled toward and what shows when scaling ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/PlayerImageLoader.h"

namespace fs = std::filesystem;
using engine::Color32;
using engine::LogLevel;
using game::PlayerImageLoader;

namespace {

// Gives each test a data folder of its own, named after the test, and points the application's
// persistent data path at it, so the loader under test reads just the files that test wrote.
class PlayerPictures : public ::testing::Test {
protected:
    fs::path dataDir;
    engine::HeadlessRunner runner{0.02f};

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::path(::testing::TempDir()) / (std::string("pictures_") + info->name());
        // An aborted run never reaches TearDown, and pictures it left behind would take up quad
        // numbers here, so the folder is cleared before use as well as after.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath("");
        fs::remove_all(dataDir);
    }
    // SetUp creates dataDir but not this subfolder. It first appears with Write or an explicit
    // create_directories, and the missing-folder test depends on that.
    fs::path Folder() const { return dataDir / "StreamingAssets" / "Backgrounds"; }
    // Creates the parent folders first, so a relative name such as "holiday/z.PNG" also makes its
    // subfolder. Binary mode keeps the image bytes from being changed by newline translation.
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        const fs::path p = Folder() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> Png(int w, int h, Color32 c) { return engine::ImageCodec::EncodePng(w, h, std::vector<Color32>(static_cast<size_t>(w) * h, c)); }
    static std::vector<uint8_t> Jpeg(int w, int h, Color32 c) { return engine::ImageCodec::EncodeJpeg(w, h, std::vector<Color32>(static_cast<size_t>(w) * h, c), 95); }

    // The renderer starts disabled, so finding it enabled later proves that the loader showed a
    // picture. The number and renderer are filled in after AddComponent, so the tests call this
    // before running the frames in which loading happens.
    PlayerImageLoader* Quad(int number) {
        auto* go = engine::GameObject::Create("Quad " + std::to_string(number));
        auto* renderer = go->AddComponent<engine::MeshRenderer>(engine::Material::Create("Unlit", "Picture"));
        renderer->SetEnabled(false);
        auto* loader = go->AddComponent<PlayerImageLoader>();
        loader->numberOfPlayerGraphic = number;
        loader->quadRenderer = renderer;
        return loader;
    }
    // Samples the centre pixel, which is enough because the test pictures are one flat colour.
    // With no 2D texture on the material it returns transparent black, which Near still tells
    // apart from Red by the red channel (0 against 220).
    static Color32 ShownColour(PlayerImageLoader* q) {
        auto* renderer = q->quadRenderer.get();
        auto texture = std::dynamic_pointer_cast<engine::Texture2D>(renderer->sharedMaterial()->mainTexture());
        return texture ? texture->GetPixel32(texture->width() / 2, texture->height() / 2) : Color32(0, 0, 0, 0);
    }
};

// JPEG is lossy, so a decoded colour may differ a little from the one encoded; each channel may be
// off by up to 7. Alpha is not compared.
bool Near(Color32 a, Color32 b) { return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8; }

const Color32 Red(220, 30, 30), Blue(30, 40, 220), Green(30, 200, 60);

TEST_F(PlayerPictures, APngAndAJpegGoToQuadsZeroAndOneAndQuadTwoStaysAsItWas) {
    Write("a.png", Png(8, 4, Red));
    Write("b.jpg", Jpeg(8, 4, Blue));
    // A quad's number is its index in the file list. With two files, numbers 0 and 1 get a picture
    // and number 2 finds none, so its renderer stays disabled and its shared slot null.
    PlayerImageLoader* q[] = {Quad(0), Quad(1), Quad(2)};
    runner.RunFrames(2);
    EXPECT_TRUE(Near(ShownColour(q[0]), Red));
    EXPECT_TRUE(Near(ShownColour(q[1]), Blue));
    EXPECT_TRUE(q[0]->quadRenderer->enabled() && q[1]->quadRenderer->enabled());
    EXPECT_FALSE(q[2]->quadRenderer->enabled());
    EXPECT_EQ(q[2]->ShownTexture(), nullptr);
    EXPECT_EQ(PlayerImageLoader::listOfLoadedTextures()[0], q[0]->ShownTexture());
    EXPECT_EQ(PlayerImageLoader::listOfLoadedTextures()[2], nullptr);
}

TEST_F(PlayerPictures, PngFilesComeBeforeJpegFilesAndSubfoldersAndCapitalEndingsCount) {
    // By name alone a.jpg would come before holiday/z.PNG. Finding z.PNG first therefore shows
    // that the format outranks the name, and the text file drops out of the list altogether.
    Write("a.jpg", Jpeg(4, 4, Blue));
    Write("holiday/z.PNG", Png(4, 4, Red));
    Write("notes.txt", {'h', 'i'});
    const auto files = PlayerImageLoader::PictureFiles(Folder().string());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(fs::path(files[0]).filename(), "z.PNG");
    EXPECT_EQ(fs::path(files[1]).filename(), "a.jpg");
    PlayerImageLoader* first = Quad(0);
    runner.RunFrames(2);
    EXPECT_TRUE(Near(ShownColour(first), Red));
}

TEST_F(PlayerPictures, AMissingFolderAndAnEmptyOneAreReportedInTheirWords) {
    engine::LogCapture log;
    PlayerImageLoader* quad = Quad(0);
    runner.RunFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Podany folder nie istnieje: " + Folder().string()));
    EXPECT_FALSE(quad->quadRenderer->enabled()) << "the quad keeps its look";

    // Creating a subfolder makes the picture folder exist while it still holds no files, which
    // leads to the second message instead of the first.
    fs::create_directories(Folder() / "empty");
    log.Clear();
    Quad(0);
    runner.RunFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Brak plików graficznych w folderze: " + Folder().string()));
}

TEST_F(PlayerPictures, TheSlotsAreSharedByLaterQuadsWithTheSameNumber) {
    Write("a.png", Png(4, 4, Red));
    PlayerImageLoader* first = Quad(0);
    runner.RunFrames(2);
    // Has to stop the test here: if nothing had loaded, the comparison at the end would pass with
    // two null textures.
    ASSERT_NE(first->ShownTexture(), nullptr);
    // The file is gone, yet a later quad 0 (a scene opened again) shows the same picture.
    fs::remove(Folder() / "a.png");
    PlayerImageLoader* later = Quad(0);
    runner.RunFrames(2);
    EXPECT_EQ(later->ShownTexture(), first->ShownTexture());
}

// The leading digits in the file names fix their order, so file i belongs to quad i. The first
// three each fail for a different reason, and the good one must still land on quad 3 rather than
// move up to quad 0.
TEST_F(PlayerPictures, BadAndOversizedFilesAreSkippedWithTheirMessagesAndTheOthersStillShow) {
    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    // The first picture is 9000 pixels wide but one pixel high, which breaks the size limit while
    // keeping the file small. The cut PNG loses its second half but keeps its signature, so it
    // passes as a PNG and fails in decoding.
    const Bad cases[] = {
        {"0_wide.png", Png(9000, 1, Green), "Image too large: "},
        {"1_fake.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, "Not a PNG or JPEG image: "},
        {"2_cut.png", [] { auto v = Png(16, 16, Green); v.resize(v.size() / 2); return v; }(), "Could not decode PNG "},
    };
    for (const Bad& bad : cases) Write(bad.name, bad.bytes);
    Write("3_good.png", Png(4, 4, Red));
    engine::LogCapture log;
    std::vector<PlayerImageLoader*> quads;
    for (int i = 0; i < 4; ++i) quads.push_back(Quad(i));
    runner.RunFrames(2);
    for (int i = 0; i < 3; ++i) {
        const std::string path = (Folder() / cases[i].name).string();
        EXPECT_TRUE(log.Contains(LogLevel::Error, cases[i].reason + (i == 2 ? "" : path))) << cases[i].name;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Skipped the picture " + path + ": it could not be read as an image"));
        EXPECT_EQ(quads[static_cast<size_t>(i)]->ShownTexture(), nullptr);
        EXPECT_FALSE(quads[static_cast<size_t>(i)]->quadRenderer->enabled());
    }
    EXPECT_TRUE(Near(ShownColour(quads[3]), Red)) << "a bad file does not shift the others";
}

// Sizes a picture is scaled toward, in the order the scalings start, and what it shows at the end.
TEST_F(PlayerPictures, PicturesAreScaledTowardMultiplesOfFourAndAtMost2048AndTheLastScalingShows) {
    struct Case {
        int w, h;
        std::vector<std::string> targets;
        int finalW, finalH;
    };
    // For 1000 x 3001 the height first drops to 3000, the next multiple of four below. The cap
    // then gives a height of 2048 and a width of 1000 * 2048 / 3000 = 682.7, expected as 683, so a
    // capped side need not be a multiple of four. 3000 x 1000 already fits multiples of four and
    // needs just the capped scaling.
    const Case cases[] = {
        {1000, 3001, {"1000x3000", "683x2048"}, 683, 2048},
        {3000, 1000, {"2048x683"}, 2048, 683},
        {10, 6, {"8x4"}, 8, 4},
        {2, 3, {}, 2, 3},   // no multiple of 4 below: shown as it is
        {12, 8, {}, 12, 8},
    };
    for (const Case& c : cases) {
        // Slot 0 outlives a single quad, so without starting over the new quad would show the
        // previous case's picture instead of loading the new file.
        engine::Runtime::Get().Reset();
        fs::remove_all(Folder());
        Write("p.png", Png(c.w, c.h, Red));
        engine::LogCapture log;
        engine::HeadlessRunner frames(0.02f);
        PlayerImageLoader* quad = Quad(0);
        frames.RunFrames(2);
        ASSERT_NE(quad->ShownTexture(), nullptr);
        EXPECT_EQ(quad->ShownTexture()->width(), c.w) << "the decoded picture shows meanwhile";
        // Scaling fills one row per frame, so the tallest target, 3000 rows, needs about 3000
        // frames; the extra ones leave room for starting and finishing. Cases without a target
        // have nothing to wait for.
        frames.RunFrames(c.targets.empty() ? 2 : 3002);
        const std::string path = (Folder() / "p.png").string();
        std::vector<std::string> scaled;
        // The size is the last word of the message, so the text after the final space is, for
        // example, "1000x3000".
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Scaled the picture " + path + " to ")) scaled.push_back(line.text.substr(line.text.rfind(' ') + 1));
        std::vector<std::string> expected = c.targets;
        // Scalings end in the order of their heights (one row per frame).
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a.substr(a.find('x') + 1)) < std::stoi(b.substr(b.find('x') + 1));
        });
        EXPECT_EQ(scaled, expected) << c.w << "x" << c.h;
        // For 1000 x 3001 the log order and the final picture differ. The 683x2048 scaling ends
        // first, after fewer rows, and 1000x3000 ends later, yet 683x2048 must remain on show: the
        // scaling started last wins, not the one that finished last.
        EXPECT_EQ(quad->ShownTexture()->width(), c.finalW) << c.w << "x" << c.h;
        EXPECT_EQ(quad->ShownTexture()->height(), c.finalH) << c.w << "x" << c.h;
        EXPECT_EQ(PlayerImageLoader::listOfLoadedTextures()[0], quad->ShownTexture());
        EXPECT_TRUE(Near(ShownColour(quad), Red));
    }
}

// Going from 2 x 2 to 3 x 3, target positions 0, 1 and 2 fall on source positions 0, 0.5 and 1.
// Corners are therefore exact copies, while the centre averages all four pixels: red (255 + 255) /
// 4 = 127.5, green 255 / 4 = 63.75 and blue (255 + 255) / 4 = 127.5. The tolerance of 1 allows for
// rounding.
TEST(ScaleTextureRow, MixesTheFourNearestPixelsBilinearly) {
    // 2 x 2: black, white along the bottom; red, blue along the top.
    auto source = engine::Texture2D::FromPixels(2, 2, {Color32(0, 0, 0, 255), Color32(255, 255, 255, 255), Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)});
    auto target = engine::Texture2D::Create(3, 3, false);
    // ScaleRow fills one target row per call, so the caller has to go through all the rows before
    // reading the result.
    for (int y = 0; y < 3; ++y) PlayerImageLoader::ScaleRow(*source, *target, y);
    EXPECT_EQ(target->GetPixel32(0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(target->GetPixel32(2, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(target->GetPixel32(0, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(target->GetPixel32(2, 2), Color32(0, 0, 255, 255));
    const Color32 mid = target->GetPixel32(1, 1);  // a quarter of each
    EXPECT_NEAR(mid.r, 128, 1);
    EXPECT_NEAR(mid.g, 64, 1);
    EXPECT_NEAR(mid.b, 128, 1);
    const Color32 bottomMiddle = target->GetPixel32(1, 0);
    EXPECT_NEAR(bottomMiddle.r, 128, 1);
    // A one-pixel target takes the first pixel instead of dividing by zero.
    auto dot = engine::Texture2D::Create(1, 1, false);
    PlayerImageLoader::ScaleRow(*source, *dot, 0);
    EXPECT_EQ(dot->GetPixel32(0, 0), Color32(0, 0, 0, 255));
}

}  // namespace
