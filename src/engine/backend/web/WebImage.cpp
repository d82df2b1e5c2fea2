/*
 * Encodes RGBA rows as PNG or JPEG wholly in memory, then hands the bytes to AtomicFile, so a
 * failed encoding never touches the path.
 */
#include "engine/backend/web/WebImage.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// stb may call this many times with successive pieces of one file, so it appends to the string
// passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

bool WebImage::save(const std::string& path, const std::vector<std::uint8_t>& rows, int width,
                    int height, bool bottomUp, ImageFormat format) {
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    std::string encoded;
    const int done =
        format == ImageFormat::Png
            ? stbi_write_png_to_func(appendBytes, &encoded, width, height, 4, rows.data(),
                                     width * 4)
            : stbi_write_jpg_to_func(appendBytes, &encoded, width, height, 4, rows.data(), 90);
    // The flip is a global setting of stb, so it is put back for later writers.
    stbi_flip_vertically_on_write(0);
    if (done == 0) {
        logTagged(LogLevel::Error, "render", "cannot encode %s", path.c_str());
        return false;
    }
    // The share picture lands in the writable folder like every other file: whole or not at all.
    return AtomicFile::write(path, encoded);
}

} // namespace engine
