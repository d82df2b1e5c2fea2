#include "engine/storage/JsonReader.h"

namespace engine {

std::optional<nlohmann::json> JsonReader::parse(std::string_view text) {
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                                     /*allow_exceptions=*/false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (...) {
        // Running out of memory on a huge document is the only way left to get here.
        return std::nullopt;
    }
}

} // namespace engine
