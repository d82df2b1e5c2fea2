#pragma once

#include "engine/storage/PlistValue.h"

#include <string>

namespace engine {

// The key-value store for switches and small numbers, kept as one property list file.
// Writes are visible to reads at once and reach the disk on flush().
class Preferences {
public:
    // The file's name in the writable folder.
    static constexpr const char* kFileName = "preferences.plist";

    // Loads the file; a missing or unreadable file gives an empty store (an unreadable one is
    // moved aside first, so flushing never destroys it).
    explicit Preferences(std::string filePath);

    // A missing key, or a value of another type (a switch, a text, a number beyond int), gives
    // the default.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const;

    // The whole store, and all of it replaced at once (a save brought from another device);
    // anything but a dictionary empties it. Reaches the disk on flush().
    const plist::Value& values() const { return values_; }
    void replaceWith(plist::Value values);

    // Writes the whole store atomically; false (logged) when it failed, the old file then stays.
    // A store the file already holds byte for byte is not written again.
    bool flush();

    const std::string& filePath() const { return filePath_; }

private:
    std::string filePath_;
    plist::Value values_;
};

} // namespace engine
