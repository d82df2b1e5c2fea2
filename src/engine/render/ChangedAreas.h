#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Where one frame's pixels differ from the frame before: a few rectangles, joined as they are
// added, so that a backend that keeps its last frame redraws only those. Which commands
// changed is found by matching the two draw lists' common start and end, then command by
// command; how far a command reaches comes from the backend (it knows how large a line of
// text is rendered), in whatever space it draws in.
class ChangedAreas {
public:
    // How far a command of a list reaches; an empty rectangle for one that draws nothing.
    using Bounds = std::function<Rect(const DrawList& list, const DrawCommand& command)>;

    // At most `most` rectangles are kept: beyond that the two whose union adds the least
    // are joined.
    explicit ChangedAreas(std::size_t most = kMostAreas) : most_(most < 1 ? 1 : most) {}

    // The areas in which drawing `after` changes what `before` drew. False when no areas can
    // say it (the lists open and close their clips differently): the whole frame changed.
    bool compare(const DrawList& before, const DrawList& after, const Bounds& bounds);

    // Adds an area; one that overlaps or touches a kept one is joined with it.
    void add(const Rect& area);
    void clear() { areas_.clear(); }
    bool empty() const { return areas_.empty(); }
    const std::vector<Rect>& areas() const { return areas_; }
    // The sum of the areas' sizes (they do not overlap).
    float coveredArea() const;

    static constexpr std::size_t kMostAreas = 8;

private:
    void join(std::size_t keep, std::size_t drop);
    void addCommand(const DrawList& list, const DrawCommand& command, const Bounds& bounds);

    std::size_t most_;
    std::vector<Rect> areas_;
};

} // namespace engine
