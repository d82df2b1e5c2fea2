#pragma once

#include "engine/actions/Animation.h"

#include <string>
#include <unordered_map>

namespace engine {

// Frame animations by name, shared by the screens that build them once.
class AnimationCache {
public:
    void addAnimation(const RefPtr<Animation>& animation, const std::string& name) {
        animations_[name] = animation;
    }
    // Null when no animation has that name.
    Animation* animationByName(const std::string& name) const {
        auto found = animations_.find(name);
        return found == animations_.end() ? nullptr : found->second.get();
    }
    void removeAnimationByName(const std::string& name) { animations_.erase(name); }
    void clear() { animations_.clear(); }

private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

} // namespace engine
