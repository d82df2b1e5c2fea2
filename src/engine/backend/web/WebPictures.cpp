/*
 * Asks the page's JavaScript for a picture's size, its upload and whether it is decoded, passing
 * the path as a C string and getting one int back.
 */
#include "engine/backend/web/WebPictures.h"

#include <emscripten.h>

namespace {

// Width * 65536 + height, or 0.
EM_JS(int, mirumoko_picture_size, (const char* path),
      { return Mirumoko.pictures.open(UTF8ToString(path)); });

// 1 uploaded, 0 not decoded yet, -1 it cannot be.
EM_JS(int, mirumoko_picture_upload, (const char* path),
      { return Mirumoko.pictures.upload(GLctx, UTF8ToString(path)); });

EM_JS(int, mirumoko_picture_ready, (const char* path),
      { return Mirumoko.pictures.ready(UTF8ToString(path)) ? 1 : 0; });

} // namespace

namespace engine {

bool WebPictures::size(const std::string& path, int& width, int& height) {
    const int packed = mirumoko_picture_size(path.c_str());
    // Both sizes come in one int: 1024 by 768 arrives as 67109632, which divides into 1024 and
    // leaves 768. A 0 gives two zeros and so false.
    width = packed / 65536;
    height = packed % 65536;
    return width > 0 && height > 0;
}

WebPictures::Upload WebPictures::uploadIntoBoundTexture(const std::string& path) {
    const int result = mirumoko_picture_upload(path.c_str());
    if (result > 0) {
        return Upload::Done;
    }
    return result == 0 ? Upload::Waiting : Upload::Failed;
}

bool WebPictures::ready(const std::string& path) {
    return mirumoko_picture_ready(path.c_str()) != 0;
}

} // namespace engine
