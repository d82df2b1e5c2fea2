/*
 * Records requests without playing them; an effect's id is its position in effects_, counted from
 * 1, so clearRecord() restarts the ids.
 */
#include "engine/audio/SilentAudio.h"

namespace engine {

void SilentAudio::playBackgroundMusic(const std::string& name, bool loop) {
    music_ = name;
    loop_ = loop;
    musicPaused_ = false;
}

void SilentAudio::stopBackgroundMusic(bool) {
    music_.clear();
    musicPaused_ = false;
}

unsigned SilentAudio::playEffect(const std::string& name) {
    effects_.push_back(name);
    return static_cast<unsigned>(effects_.size());
}

} // namespace engine
