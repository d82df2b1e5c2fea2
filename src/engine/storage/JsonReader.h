#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Parses JSON text (the content tables); never throws.
class JsonReader {
public:
    // nullopt when the text is not valid JSON.
    static std::optional<nlohmann::json> parse(std::string_view text);
};

} // namespace engine
