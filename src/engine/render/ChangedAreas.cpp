#include "engine/render/ChangedAreas.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX());
    const float y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX());
    const float y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

float areaOf(const Rect& r) {
    return r.size.width * r.size.height;
}

bool isClip(const DrawCommand& command) {
    return command.kind == DrawCommand::Kind::PushClip ||
           command.kind == DrawCommand::Kind::PopClip;
}

// Whether two commands put the same pixels on the screen; a text by what it says and where,
// not by where it is kept in its list.
bool same(const DrawList& a, const DrawCommand& ca, const DrawList& b, const DrawCommand& cb) {
    if (ca.kind != cb.kind) {
        return false;
    }
    switch (ca.kind) {
    case DrawCommand::Kind::Text:
        return a.text(ca) == b.text(cb);
    case DrawCommand::Kind::PushClip:
        return ca.clip == cb.clip;
    case DrawCommand::Kind::PopClip:
        return true;
    case DrawCommand::Kind::Quad:
        break;
    }
    return ca.texture == cb.texture && ca.source == cb.source &&
           std::equal(std::begin(ca.corners), std::end(ca.corners), std::begin(cb.corners)) &&
           std::equal(std::begin(ca.colors), std::end(ca.colors), std::begin(cb.colors));
}

// Whether a run of commands closes every clip it opens and no other: what follows it is then
// clipped the same whatever the run holds.
bool balanced(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to) {
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (commands[i].kind == DrawCommand::Kind::PushClip) {
            ++depth;
        } else if (commands[i].kind == DrawCommand::Kind::PopClip && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

} // namespace

void ChangedAreas::addCommand(const DrawList& list, const DrawCommand& command,
                              const Bounds& bounds) {
    // A clip draws nothing itself; what it clips is added command by command.
    if (!isClip(command)) {
        add(bounds(list, command));
    }
}

bool ChangedAreas::compare(const DrawList& before, const DrawList& after, const Bounds& bounds) {
    const std::vector<DrawCommand>& old = before.commands();
    const std::vector<DrawCommand>& now = after.commands();
    const std::size_t shorter = std::min(old.size(), now.size());
    std::size_t start = 0;
    while (start < shorter && same(before, old[start], after, now[start])) {
        ++start;
    }
    std::size_t end = 0;
    while (end < shorter - start &&
           same(before, old[old.size() - 1 - end], after, now[now.size() - 1 - end])) {
        ++end;
    }
    const std::size_t oldEnd = old.size() - end;
    const std::size_t nowEnd = now.size() - end;
    // As many commands between the same clips: they are compared one by one.
    bool paired = oldEnd - start == nowEnd - start;
    for (std::size_t i = start; paired && i < oldEnd; ++i) {
        paired = isClip(old[i]) == isClip(now[i]) &&
                 (!isClip(old[i]) || same(before, old[i], after, now[i]));
    }
    if (paired) {
        for (std::size_t i = start; i < oldEnd; ++i) {
            if (!same(before, old[i], after, now[i])) {
                addCommand(before, old[i], bounds);
                addCommand(after, now[i], bounds);
            }
        }
        return true;
    }
    if (!balanced(old, start, oldEnd) || !balanced(now, start, nowEnd)) {
        return false;
    }
    for (std::size_t i = start; i < oldEnd; ++i) {
        addCommand(before, old[i], bounds);
    }
    for (std::size_t i = start; i < nowEnd; ++i) {
        addCommand(after, now[i], bounds);
    }
    return true;
}

void ChangedAreas::add(const Rect& area) {
    if (area.size.width <= 0 || area.size.height <= 0) {
        return;
    }
    areas_.push_back(area);
    join(areas_.size() - 1, areas_.size());
    while (areas_.size() > most_) {
        // The pair whose union covers the least that neither covered.
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        float leastWaste = std::numeric_limits<float>::max();
        for (std::size_t a = 0; a < areas_.size(); ++a) {
            for (std::size_t b = a + 1; b < areas_.size(); ++b) {
                const float waste =
                    areaOf(unite(areas_[a], areas_[b])) - areaOf(areas_[a]) - areaOf(areas_[b]);
                if (waste < leastWaste) {
                    leastWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        join(bestA, bestB);
    }
}

// Joins area `drop` (none when it is past the end) into area `keep`, then every area the
// result meets, until no two areas meet.
void ChangedAreas::join(std::size_t keep, std::size_t drop) {
    if (drop < areas_.size()) {
        areas_[keep] = unite(areas_[keep], areas_[drop]);
        areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(drop));
        if (drop < keep) {
            --keep;
        }
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t other = 0; other < areas_.size(); ++other) {
            if (other != keep && areas_[other].intersects(areas_[keep])) {
                areas_[keep] = unite(areas_[keep], areas_[other]);
                areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(other));
                if (other < keep) {
                    --keep;
                }
                joined = true;
                break;
            }
        }
    }
}

float ChangedAreas::coveredArea() const {
    float covered = 0;
    for (const Rect& area : areas_) {
        covered += areaOf(area);
    }
    return covered;
}

} // namespace engine
