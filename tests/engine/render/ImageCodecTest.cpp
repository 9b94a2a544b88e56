// PNG/JPEG decoding with limits, and that damaged files fail cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Checks image encoding and decoding from both sides: good images come back with the same size and
// pixels, or close to them for JPEG, and oversized or damaged ones are refused with a log line.
// Test images are encoded in memory, then passed on whole, with tighter limits, or with bytes
// changed or cut off. A LogCapture has to be alive before the call whose messages are checked.
// Textures are loaded from the same bytes to show that success replaces their contents and failure
// leaves them alone.
std::vector<Color32> Gradient(int w, int h) {
    std::vector<Color32> px;
    // Red grows along x and green along y, so mirrored or swapped axes show up. For w = 7 the last
    // column gives 6 * 255 / 6 = 255, and std::max keeps a width or height of 1 from dividing by
    // zero. Alpha varies too, so a codec that drops it is noticed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.emplace_back(static_cast<uint8_t>(x * 255 / std::max(w - 1, 1)), static_cast<uint8_t>(y * 255 / std::max(h - 1, 1)),
                            static_cast<uint8_t>((x + y) % 256), static_cast<uint8_t>(255 - x % 256));
    return px;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
}

TEST(ImageCodecTest, PngRoundTripKeepsPixelsAndOrientation) {
    // Width and height differ so that exchanging them cannot go unnoticed.
    const auto px = Gradient(7, 5);
    const auto png = ImageCodec::EncodePng(7, 5, px);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(ImageCodec::DetectFormat(png), ImageFormat::Png);
    auto img = ImageCodec::Decode(png, "gradient");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 7);
    EXPECT_EQ(img->height, 5);
    EXPECT_EQ(img->pixels, px);
    // Written top row first: the file's first row is our last.
    auto t = Texture2D::Create(1, 1);
    // The texture starts at 1x1 and has to take on the image's size, or the read at (0, 4) would
    // not reach a fifth row.
    ASSERT_TRUE(t->LoadImage(png));
    EXPECT_EQ(t->GetPixel32(0, 4), px[4 * 7]);
}

TEST(ImageCodecTest, JpegRoundTripIsClose) {
    // A flat colour survives JPEG's lossy compression almost unchanged, so a margin of 4 per
    // channel is enough. JPEG stores no alpha, so it must come back as 255.
    std::vector<Color32> px(16 * 16, Color32(200, 60, 30, 255));
    const auto jpg = ImageCodec::EncodeJpeg(16, 16, px, 95);
    ASSERT_FALSE(jpg.empty());
    EXPECT_EQ(ImageCodec::DetectFormat(jpg), ImageFormat::Jpeg);
    auto img = ImageCodec::Decode(jpg, "flat");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 16);
    const Color32 c = img->pixels[8 * 16 + 8];
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 60, 4);
    EXPECT_NEAR(c.b, 30, 4);
    EXPECT_EQ(c.a, 255);
}

TEST(ImageCodecTest, FilesAreReadAndWritten) {
    const std::string path = TempPath("codec_rt.png");
    const auto px = Gradient(3, 2);
    ASSERT_TRUE(ImageCodec::WritePng(path, 3, 2, px));
    auto t = Texture2D::LoadFromFile(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixels32(), px);
    LogCapture log;
    EXPECT_EQ(Texture2D::LoadFromFile(TempPath("missing.png")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not read image file"));
}

TEST(ImageCodecTest, RefusesImagesWiderThanTheLimit) {
    LogCapture log;
    // 9000 pixels in all is a small image, so it is the length of one side that gets it refused.
    // The JPEG below repeats this with the height.
    std::vector<Color32> row(9000, Color32(1, 2, 3, 255));
    const auto png = ImageCodec::EncodePng(9000, 1, row);
    ASSERT_FALSE(png.empty());
    EXPECT_FALSE(ImageCodec::Decode(png, "wide.png"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Image too large: wide.png is 9000x1 pixels (limit 8192 per side)"));
    const auto jpg = ImageCodec::EncodeJpeg(1, 9000, std::vector<Color32>(9000, Color32(9, 9, 9, 255)));
    ASSERT_FALSE(jpg.empty());
    EXPECT_FALSE(ImageCodec::Decode(jpg, "tall.jpg"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Image too large: tall.jpg is 1x9000 pixels (limit 8192 per side)"));
    EXPECT_TRUE(ImageCodec::Decode(ImageCodec::EncodePng(8192, 1, std::vector<Color32>(8192)), "edge"))
        << "exactly at the limit is fine";
}

// Tighter limits show each refusal with a small file: too many pixels, too many JPEG scans, too many
// bytes; and the same file passes at the default limits.
TEST(ImageCodecTest, PixelScanAndByteLimitsRefuseWithTheirMessages) {
    // 100 * 100 is 10000 pixels, exactly one more than the 9999 allowed below.
    const auto png = ImageCodec::EncodePng(100, 100, Gradient(100, 100));
    // The last argument asks for a progressive file, which stores the picture in several scans and
    // so can exceed the limit of 2.
    const auto progressive = ImageCodec::EncodeJpeg(64, 64, Gradient(64, 64), 90, true);
    struct Case {
        const char* what;
        // The table points at the vectors above instead of copying them, so they must outlive it.
        const std::vector<uint8_t>* bytes;
        ImageLimits limits;
        const char* message;
    };
    ImageLimits fewPixels, fewScans, fewBytes;
    fewPixels.maxPixels = 9999;
    fewScans.maxJpegScans = 2;
    fewBytes.maxFileBytes = 100;
    // The byte message stops before the size, since that depends on how well the encoder
    // compressed; the check therefore looks for a part of the line.
    const Case cases[] = {
        {"many.png", &png, fewPixels, "Image too large: many.png is 100x100 pixels (limit 9999 pixels)"},
        {"scans.jpg", &progressive, fewScans, "Could not decode JPEG scans.jpg: more than 2 scans"},
        {"bytes.png", &png, fewBytes, "Image file too large: bytes.png has "},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        LogCapture log;
        EXPECT_FALSE(ImageCodec::Decode(*c.bytes, c.what, c.limits)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.what;
        // The same bytes decoding at the default limits proves that the tightened limit caused the
        // refusal.
        EXPECT_TRUE(ImageCodec::Decode(*c.bytes, c.what)) << c.what << " passes the default limits";
    }
}

TEST(ImageCodecTest, RefusesFilesOverThirtyTwoMegabytes) {
    const std::string path = TempPath("huge.png");
    {
        // The inner scope closes the stream, so its bytes are on disk before the file is resized.
        std::ofstream f(path, std::ios::binary);
        const auto png = ImageCodec::EncodePng(2, 2, Gradient(2, 2));
        f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // One byte over the limit of 32 * 1024 * 1024 = 33554432. The file starts with a valid image,
    // so its size is the reason for the refusal.
    std::filesystem::resize_file(path, ImageCodec::kMaxFileBytes + 1);  // sparse: cheap to make
    LogCapture log;
    EXPECT_FALSE(ImageCodec::DecodeFile(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image file too large: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(limit 33554432)"));
    std::filesystem::resize_file(path, ImageCodec::kMaxFileBytes);
    // The refusal above is still in the capture and would make the next check fail.
    log.Clear();
    ImageCodec::DecodeFile(path);  // at the limit: read and decoded (trailing zeros are harmless)
    EXPECT_FALSE(log.Contains(LogLevel::Error, "too large"));
    std::filesystem::remove(path);
}

struct Damage {
    const char* what;
    // A plain function pointer, which a lambda without captures converts to. The bytes are thus
    // made when a case runs, not while the table is set up.
    std::vector<uint8_t> (*make)();
    bool mayDecode;  // a JPEG cut short decodes what was there, with a warning
};

std::vector<uint8_t> GoodPng() { return ImageCodec::EncodePng(32, 32, Gradient(32, 32)); }
std::vector<uint8_t> GoodJpeg() { return ImageCodec::EncodeJpeg(32, 32, Gradient(32, 32)); }

// The scrambled PNG keeps its signature, its header and the closing 12 byte chunk, so the damage
// is in the middle. The giant header changes the two high bytes of the big-endian width, turning
// 32 into 0x7FFF0020, over two billion pixels.
const Damage kDamages[] = {
    {"empty", [] { return std::vector<uint8_t>(); }, false},
    {"not an image", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}; }, false},
    {"png signature only", [] { auto v = GoodPng(); v.resize(8); return v; }, false},
    {"png cut in half", [] { auto v = GoodPng(); v.resize(v.size() / 2); return v; }, false},
    {"png with scrambled data", [] { auto v = GoodPng(); for (size_t i = 60; i < v.size() - 12; i += 3) v[i] ^= 0x5A; return v; }, false},
    {"png with a giant header size", [] { auto v = GoodPng(); v[16] = 0x7F; v[17] = 0xFF; return v; }, false},
    {"jpeg header only", [] { auto v = GoodJpeg(); v.resize(20); return v; }, false},
    {"jpeg cut in half", [] { auto v = GoodJpeg(); v.resize(v.size() / 2); return v; }, true},
    {"jpeg with scrambled data", [] { auto v = GoodJpeg(); for (size_t i = 200; i < v.size(); i += 7) v[i] ^= 0xFF; return v; }, true},
};

class DamagedImage : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedImage, FailsWithALogLineAndNeverCrashes) {
    const Damage& d = GetParam();
    LogCapture log;
    const auto bytes = d.make();
    auto img = ImageCodec::Decode(bytes, d.what);
    // Entries with mayDecode set may go either way, but an image that does come back must have its
    // full pixel count and at least one warning or error.
    if (img) {
        EXPECT_TRUE(d.mayDecode) << d.what << " decoded";
        // The cast comes before the multiplication, so the product is computed as size_t and not
        // as int.
        EXPECT_EQ(img->pixels.size(), static_cast<size_t>(img->width) * img->height);
        EXPECT_GE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1) << "damage goes unreported";
    } else {
        EXPECT_GE(log.Count(LogLevel::Error), 1) << d.what;
    }
    // A texture that fails to load keeps what it had.
    auto t = Texture2D::Create(3, 3);
    // The marked pixel and the odd size show whether a failed load touched the texture; when the
    // load succeeds there is nothing to compare.
    t->SetPixel32(1, 1, Color32(7, 7, 7, 7));
    if (!t->LoadImage(bytes)) {
        EXPECT_EQ(t->width(), 3);
        EXPECT_EQ(t->GetPixel32(1, 1), Color32(7, 7, 7, 7));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedImage, ::testing::ValuesIn(kDamages));

}  // namespace
