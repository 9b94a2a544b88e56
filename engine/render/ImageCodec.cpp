/*
 * Turns PNG and JPEG bytes into RGBA pixels and back, holding rows bottom first in memory while
 * the files store them top first. Decode checks the byte count, picks the decoder from the leading
 * bytes, and each decoder checks the dimensions from the header before it allocates pixels.
 * Failures are logged and returned as an empty optional or false, while the two encoders return an
 * empty vector without logging. libjpeg reports fatal errors by longjmp, which shapes the order of
 * declarations in the JPEG functions.
 */
#include "engine/render/ImageCodec.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Called once the header is read and before pixel memory is reserved, so a small file that claims
// huge dimensions costs no large allocation.
bool SizeAllowed(int64_t w, int64_t h, std::string_view what, const ImageLimits& limits) {
    if (w <= 0 || h <= 0) {
        Log::Error(Str("Image has no pixels: ", what));
        return false;
    }
    if (w > limits.maxSide || h > limits.maxSide) {
        Log::Error(Str("Image too large: ", what, " is ", w, "x", h, " pixels (limit ", limits.maxSide, " per side)"));
        return false;
    }
    // The sides are bounded first, which also bounds this 64-bit product. An image can pass the
    // side limit and still fail here, as a large square does when the pixel limit is below maxSide
    // squared.
    if (w * h > limits.maxPixels) {
        Log::Error(Str("Image too large: ", what, " is ", w, "x", h, " pixels (limit ", limits.maxPixels, " pixels)"));
        return false;
    }
    return true;
}

std::optional<ImageData> DecodePng(std::span<const uint8_t> bytes, std::string_view what, const ImageLimits& limits) {
    // The simplified API keeps libpng's longjmp inside libpng and converts every colour type to RGBA.
    png_image img;
    // libpng expects a zeroed struct with the version set before the first call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    // Reads only the header; the pixels are decoded by png_image_finish_read below, once the size
    // is accepted and the format chosen.
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        Log::Error(Str("Could not decode PNG ", what, ": ", img.message));
        png_image_free(&img);
        return std::nullopt;
    }
    if (!SizeAllowed(img.width, img.height, what, limits)) {
        png_image_free(&img);
        return std::nullopt;
    }
    img.format = PNG_FORMAT_RGBA;
    ImageData out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // A negative stride stores the file's top row last, so rows come out bottom first.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
    // In an image 4 rows high, the file's row 0 goes to row 3 of out.pixels. The null background
    // is allowed because the output format keeps alpha.
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), stride, nullptr)) {
        Log::Error(Str("Could not decode PNG ", what, ": ", img.message));
        png_image_free(&img);
        return std::nullopt;
    }
    // A warning does not stop decoding, so the image is still returned.
    if (img.warning_or_error & PNG_IMAGE_WARNING) {
        Log::Warning(Str("PNG ", what, ": ", img.message));
    }
    png_image_free(&img);
    return out;
}

// mgr must stay the first member: libjpeg hands back a pointer to it, and the callbacks cast that
// to JpegError to reach the other fields.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int warnings;
    int maxScans;
};

// libjpeg requires error_exit not to return, and its default ends the process. The text is
// formatted before the jump, so the code at setjmp can log it.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Negative levels are warnings and the rest are trace output, which is dropped. Only the first
// warning's text is kept, while the count goes on.
void JpegMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    if (level < 0 && err->warnings++ == 0) (*cinfo->err->format_message)(cinfo, err->message);
}

// Called by the decoder between passes: a file with more scans than any camera writes is refused.
void JpegProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // A progressive file can hold many scans that each revisit the whole image, so the pixel limit
    // alone does not bound the decoding time.
    if (d->is_decompressor && d->input_scan_number > err->maxScans) {
        std::snprintf(err->message, sizeof err->message, "more than %d scans", err->maxScans);
        std::longjmp(err->jump, 1);
    }
}

std::optional<ImageData> DecodeJpeg(std::span<const uint8_t> bytes, std::string_view what, const ImageLimits& limits) {
    jpeg_decompress_struct cinfo;
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegMessage;
    err.maxScans = limits.maxJpegScans;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegProgress;
    // Everything that must survive a longjmp lives outside this frame's registers.
    ImageData out;
    std::vector<uint8_t> row;
    // setjmp returns 0 when first called and 1 after a jump from JpegFail or JpegProgress. Objects
    // with destructors must be declared above this point, since a jump would skip the destructors
    // of those created later in the try.
    if (setjmp(err.jump)) {
        Log::Error(Str("Could not decode JPEG ", what, ": ", err.message));
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    // Set after jpeg_create_decompress, which clears the struct apart from its error manager.
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height, what, limits)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    // Must be set between reading the header and starting. Greyscale files are expanded to RGB; a
    // colour space libjpeg cannot convert, such as CMYK, ends in the error path.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h);
    row.resize(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Read before jpeg_read_scanlines, which advances output_scanline. With h = 4, scanline 0
        // is written to row 3 and scanline 3 to row 0.
        const int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, rows, 1);
        Color32* dst = &out.pixels[static_cast<size_t>(h - 1 - y) * w];
        // JPEG has no alpha, so each pixel is made opaque.
        for (int x = 0; x < w; ++x) dst[x] = Color32(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (err.warnings > 0) {
        // A truncated file decodes with its missing part grey; show it, but say so.
        Log::Warning(Str("JPEG ", what, " is damaged or incomplete: ", err.message));
    }
    return out;
}

}  // namespace

// Looks at content only, so a wrong file extension does not matter. Each length test comes before
// the bytes are read, and empty or very short input gives Unknown.
ImageFormat ImageCodec::DetectFormat(std::span<const uint8_t> b) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<ImageData> ImageCodec::Decode(std::span<const uint8_t> bytes, std::string_view what,
                                           const ImageLimits& limits) {
    // Repeats the size check of ReadFile because bytes may also come straight from memory, and
    // with other limits.
    if (bytes.size() > limits.maxFileBytes) {
        Log::Error(Str("Image file too large: ", what, " has ", bytes.size(), " bytes (limit ", limits.maxFileBytes, ")"));
        return std::nullopt;
    }
    switch (DetectFormat(bytes)) {
        case ImageFormat::Png: return DecodePng(bytes, what, limits);
        case ImageFormat::Jpeg: return DecodeJpeg(bytes, what, limits);
        case ImageFormat::Unknown: break;
    }
    Log::Error(Str("Not a PNG or JPEG image: ", what));
    return std::nullopt;
}

// Takes the size first so that an oversized file is refused before memory is reserved. The
// error_code overload reports a missing file as an error value instead of throwing. An empty file
// reads successfully and is rejected later by Decode as an unknown format.
bool ImageCodec::ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error(Str("Could not read image file: ", path));
        return false;
    }
    if (size > kMaxFileBytes) {
        Log::Error(Str("Image file too large: ", path, " has ", size, " bytes (limit ", kMaxFileBytes, ")"));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    // A file that became shorter since its size was taken fails here, and out is cleared so no
    // partial data remains.
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        Log::Error(Str("Could not read image file: ", path));
        out.clear();
        return false;
    }
    return true;
}

std::optional<ImageData> ImageCodec::DecodeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return std::nullopt;
    return Decode(bytes, path);
}

std::vector<uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels) {
    // A span longer than width * height is accepted and the surplus ignored; a shorter one would
    // be read past its end.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    const png_int_32 stride = -static_cast<png_int_32>(width * 4);  // bottom-first rows in memory
    png_alloc_size_t size = 0;
    // With no buffer this call only computes the size needed; the next one writes the file into a
    // buffer of that size.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), stride, nullptr)) return {};
    // size now holds the bytes actually written, so the vector is trimmed to it.
    out.resize(size);
    return out;
}

bool ImageCodec::WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels) {
    std::vector<uint8_t> bytes = EncodePng(width, height, pixels);
    // A valid PNG is never empty, so an empty result means that encoding failed. This is tested
    // before opening the file, which would truncate an existing one.
    if (bytes.empty()) {
        Log::Error(Str("Could not encode PNG for ", path));
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error(Str("Could not write ", path));
        return false;
    }
    return true;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(int width, int height, std::span<const Color32> pixels, int quality,
                                            bool progressive) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
    jpeg_compress_struct cinfo;
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // Declared before setjmp so that a jump out of libjpeg does not bypass its destructor.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(mem);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality and progression adjust
    // the defaults and must follow.
    jpeg_set_defaults(&cinfo);
    // Quality is clamped to 1..100: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Walks the rows from last to first, since memory is bottom first: with height 4, scanline
        // 0 comes from row 3. Alpha is dropped below, not blended.
        const int y = height - 1 - static_cast<int>(cinfo.next_scanline);
        const Color32* src = &pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            row[x * 3] = src[x].r;
            row[x * 3 + 1] = src[x].g;
            row[x * 3 + 2] = src[x].b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // mem and memSize are final only after jpeg_finish_compress. The buffer was allocated by
    // libjpeg and belongs to the caller; jpeg_destroy_compress does not release it, hence the
    // free.
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

}  // namespace engine
