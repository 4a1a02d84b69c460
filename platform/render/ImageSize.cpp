#include "platform/render/ImageSize.h"

#include "platform/render/SvgRoot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace hog {
namespace {

// Signature, then the IHDR chunk's length and type, then width and height.
constexpr size_t PngHeaderBytes = 8 + 4 + 4 + 4 + 4;
constexpr size_t SvgFirstBytes = 4096;

std::runtime_error Problem(std::string text) { return std::runtime_error(std::move(text)); }

// At most maxBytes from the start of the file.
std::string ReadStart(const std::filesystem::path& file, size_t maxBytes) {
    // Binary mode keeps line endings untranslated, which the PNG signature check depends on.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Problem(std::filesystem::exists(file) ? "cannot be read" : "file not found");
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < maxBytes) {
        // The request is capped at what is still wanted. A short read at the end of the file still
        // reports its bytes through gcount, so they are kept and the next turn ends the loop.
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, maxBytes - bytes.size())));
        if (in.gcount() <= 0) break;
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end of the file does not set the bad bit, so a short file passes here and the
    // parsers judge whether it suffices.
    if (in.bad()) throw Problem("cannot be read");
    return bytes;
}

// ---------------------------------------------------------------- PNG

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    // The cast stops bytes from 0x80 up from sign-extending where char is signed. Bytes 00 00 04
    // 00 give 1024. The index is not checked, so the caller must have tested the length.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The signature is tested before the length, so a short file of another kind is reported as not a
// PNG rather than as truncated. Width and height lie at offsets 16 and 20, after the signature and
// the chunk's length and type.
Vector2 PngSize(std::string_view bytes) {
    static constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < Signature.size() || bytes.substr(0, Signature.size()) != Signature)
        throw Problem("not a PNG file (bad signature)");
    if (bytes.size() < PngHeaderBytes) throw Problem("PNG header is truncated");
    if (bytes.substr(12, 4) != "IHDR") throw Problem("PNG does not start with an IHDR chunk");
    uint32_t width = BigEndian32(bytes, 16);
    uint32_t height = BigEndian32(bytes, 20);
    // The format caps both at 2^31 - 1; a larger value means a corrupt header.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        throw Problem(fmt::format("PNG size {}x{} is invalid", width, height));
    // A float holds every whole number exactly only up to 2^24; larger sides may be rounded.
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

Vector2 ReadImageSize(const std::filesystem::path& file, ImageFormat format) {
    if (format == ImageFormat::Png) return PngSize(ReadStart(file, PngHeaderBytes));
    // The root tag is near the start, so most files need only their first block read. A
    // size found in it is the one the whole file gives; anything else reads the whole
    // file, so that its problem is told as before.
    std::string start = ReadStart(file, SvgFirstBytes);
    if (start.size() < SvgFirstBytes) return SvgSize(ReadSvgRoot(start));
    try {
        return SvgSize(ReadSvgRoot(start));
    } catch (const std::runtime_error&) {
        return SvgSize(ReadSvgRoot(ReadStart(file, SIZE_MAX)));
    }
}

} // namespace hog
