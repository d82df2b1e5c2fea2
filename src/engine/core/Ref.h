#pragma once

#include <cassert>

namespace engine {

// Intrusive reference count shared by nodes, actions and textures. Objects start with a count
// of zero; the first RefPtr that takes them makes it one.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++references_; }
    void release() const {
        assert(references_ > 0);
        if (--references_ == 0) {
            delete this;
        }
    }
    int referenceCount() const { return references_; }

private:
    mutable int references_ = 0;
};

} // namespace engine
