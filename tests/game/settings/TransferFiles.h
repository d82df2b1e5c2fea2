#pragma once

// Save transfer files made bad on purpose, for the tests of the import's refusals.
#include "engine/storage/PlistValue.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SaveTransfer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

// The CRC-32 of zip and PNG, as the transfer file's header gives it.
inline std::uint32_t transferCrc(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char ch : data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? 0xEDB88320U ^ (crc >> 1U) : crc >> 1U;
        }
    }
    return crc ^ 0xFFFFFFFFU;
}

// A transfer file of the current version around any body, its size and checksum right.
inline std::string transferAround(std::string_view body) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(transferCrc(body)));
    return std::string(game::SaveTransfer::kMagic) + " " +
           std::to_string(game::SaveTransfer::kVersion) + "\nsize " + std::to_string(body.size()) +
           "\ncrc32 " + crc + "\n" + std::string(body);
}

// A body of arrays nested `depth` deep, as a crafted file holds it.
inline std::string nestedTransfer(int depth) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) {
        body += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        body += "</array>";
    }
    return transferAround(body + "</plist>\n");
}

// A good transfer file with one value of one saved dictionary changed, rewritten whole with a
// right checksum (what an edit of the file with a tool gives).
inline std::string withSavedValue(const std::string& good, std::string_view file,
                                  std::string_view key, engine::plist::Value value) {
    game::SaveTransfer::Problem ignored{};
    game::SaveTransfer::Contents contents = *game::SaveTransfer::decode(good, ignored);
    for (auto& [name, text] : contents.files) {
        if (name == file) {
            engine::plist::Value root = *engine::PropertyList::parse(text);
            root.set(key, std::move(value));
            text = engine::PropertyList::serialize(root);
        }
    }
    return game::SaveTransfer::encode(contents);
}

} // namespace testing_support
