// The property-list reader: any bytes parse or are refused without a fault, and what parses
// writes back to a document that reads as the same value and writes the same text again.
#include "FuzzSupport.h"

#include "engine/storage/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = engine::PropertyList::parse(fuzz::asText(data, size));
    if (!value) {
        return 0;
    }
    const std::string text = engine::PropertyList::serialize(*value);
    const auto again = engine::PropertyList::parse(text);
    fuzz::require(again.has_value(), "a written property list reads back");
    fuzz::require(engine::PropertyList::serialize(*again) == text,
                  "a written property list writes the same text again");
    return 0;
}
