/*
 * Holds switches and small whole numbers in one dictionary in memory, loaded once from a property
 * list file at construction. Getters and setters touch only that dictionary, so a change is lost
 * unless flush() runs before the object goes. flush() serializes the whole dictionary and compares
 * it with the file first, so a call with nothing changed leaves the file unwritten.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"

#include <limits>

namespace engine {
namespace {

constexpr std::string_view kTag = "Preferences";

} // namespace

Preferences::Preferences(std::string filePath)
    : filePath_(std::move(filePath)), values_(plist::Value::makeDictionary()) {
    // values_ is already an empty dictionary here, so both early returns below leave a store that
    // getters and setters can use.
    auto loaded = PropertyList::readFile(filePath_);
    if (!loaded) {
        return;
    }
    if (!loaded->isDictionary()) {
        // A property list, but not ours: keep a copy before the next flush replaces it.
        logTagged(LogLevel::Warning, kTag, "%s does not hold a dictionary", filePath_.c_str());
        AtomicFile::moveAside(filePath_);
        return;
    }
    values_ = std::move(*loaded);
}

int Preferences::getIntegerForKey(const std::string& key, int defaultValue) const {
    const plist::Value* value = values_.get(key);
    if (value == nullptr || !value->isInteger()) {
        return defaultValue;
    }
    const std::int64_t number = value->asInt();
    // Compared while still 64 bits wide: a stored 2147483648 is one past the largest int and gives
    // the default, where the cast alone would turn it into -2147483648.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(number);
}

void Preferences::setIntegerForKey(const std::string& key, int value) {
    values_.set(key, plist::Value(value));
}

bool Preferences::getBoolForKey(const std::string& key, bool defaultValue) const {
    const plist::Value* value = values_.get(key);
    if (value == nullptr || !value->isBoolean()) {
        return defaultValue;
    }
    return value->asBool();
}

void Preferences::setBoolForKey(const std::string& key, bool value) {
    values_.set(key, plist::Value(value));
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void Preferences::replaceWith(plist::Value values) {
    values_ = values.isDictionary() ? std::move(values) : plist::Value::makeDictionary();
}

bool Preferences::flush() {
    const std::string data = PropertyList::serialize(values_);
    // Keys reset to what they held already (each start resets a few): the file says it all.
    if (AtomicFile::holds(filePath_, data)) {
        return true;
    }
    if (!AtomicFile::write(filePath_, data)) {
        logTagged(LogLevel::Error, kTag, "preferences not saved to %s", filePath_.c_str());
        return false;
    }
    return true;
}

} // namespace engine
