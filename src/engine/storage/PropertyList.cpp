/*
 * Joins the XML form of a property list to files on disk: text goes through PlistXml, bytes
 * through AtomicFile. Loading tells apart a path with no file, one that cannot be read and one
 * that does not parse, and only the last is moved aside. Callers get nullopt in all three cases.
 */
#include "engine/storage/PropertyList.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlistXml.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kTag = "PropertyList";

} // namespace

std::string PropertyList::serialize(const plist::Value& value) {
    return PlistXml::write(value);
}

std::optional<plist::Value> PropertyList::parse(std::string_view xml) {
    return PlistXml::read(xml);
}

std::optional<plist::Value> PropertyList::readFile(const std::string& path) {
    std::error_code error;
    // Given an error code, status() reports failure without throwing; the type is then unknown and
    // exists() gives false, so a path that cannot be examined counts as missing.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        logTagged(LogLevel::Error, kTag, "%s is not a file", path.c_str());
        return std::nullopt;
    }
    const auto content = AtomicFile::read(path);
    if (!content) {
        // Not a broken file, only one we cannot read now: leave it where it is.
        logTagged(LogLevel::Error, kTag, "cannot read %s", path.c_str());
        return std::nullopt;
    }
    auto value = parse(*content);
    if (!value) {
        logTagged(LogLevel::Warning, kTag, "%s is not a readable property list", path.c_str());
        AtomicFile::moveAside(path);
        return std::nullopt;
    }
    return value;
}

bool PropertyList::writeFile(const std::string& path, const plist::Value& value) {
    return AtomicFile::write(path, serialize(value));
}

} // namespace engine
