// The uniform grid of cells behind the physics queries.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace hs {

class Collider2D;

// Rebuilt after a physics step (before the first query that follows it) into flat per-cell runs of (centre,
// bounding radius), so a search reads memory in order and touches a collider's own data only when its bounds
// meet the query. The grid covers the colliders' bounds at the rebuild. Between rebuilds, colliders added or
// moved (teleports, activations) wait in a short list every query checks; very large colliders sit in
// another.
class SpatialGrid {
  public:
    explicit SpatialGrid(float cellSize = 2.0f) : cellSize_(cellSize > 0 ? cellSize : 2.0f) {}

    float cellSize() const { return cellSize_; }

    // Returns the reference to update or remove it with. The id orders results; the layer is kept here
    // so a search never has to visit the objects it passes over.
    int add(Collider2D* collider, uint32_t id, int layer, const ColliderShape& shape);
    void setLayer(int ref, int layer);
    // The shape moved: queries see it at once.
    void update(int ref, const ColliderShape& shape);
    // The shape moved, and rebuild() follows before the next query.
    void store(int ref, const ColliderShape& shape) { refs_[static_cast<size_t>(ref)].shape = shape; }
    void remove(int ref);
    void rebuild();
    // Worth rebuilding before a query: the waiting list has grown.
    bool crowded() const { return overflow_.size() > 128; }

    // Calls accept(Collider2D*, id, layer) once for each collider overlapping the circle (touching counts).
    template <class F> void overlapCircle(Vec2 c, float r, F&& accept) const;
    // Calls visit(Collider2D*, id, layer, const ColliderShape&) for colliders near the ray, nearer cells
    // first (a collider may come more than once); after each cell, stop(tExit) says whether to stop.
    template <class F, class S>
    void traverseRay(Vec2 origin, Vec2 dir, float maxDistance, F&& visit, S&& stop) const;

  private:
    enum class Mode : uint8_t { None, Waiting, Single, Multi, Big };
    struct Ref {
        Collider2D* collider = nullptr;
        uint32_t id = 0;
        int layer = 0;
        ColliderShape shape;
        Mode mode = Mode::None;
        int slot = -1; // Single: its entry; Waiting: its place in overflow_
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // Everything a search needs about a collider in a cell, so it reads nothing else for most of them.
    struct Entry {
        float x, y, r; // centre and bounding radius; r is NaN once the collider has left
        uint32_t id;   // Collider2D::id(), for ordering
        Collider2D* collider;
        int32_t ref;
        int16_t cellX; // column of the cell holding this entry
        int8_t layer;  // -1 for a layer outside 0..31
        uint8_t flags; // kMulti: it has entries in other cells too; kBox: needs the exact box test
    };
    static constexpr uint8_t kMulti = 1, kBox = 2;
    static constexpr int kMaxCellsPerAxis = 256; // a far-off straggler widens the cells, not the table
    static constexpr float kBigCells = 16;       // wider or taller than this many cells: checked on its own

    int cellX(float x) const {
        float c = std::floor((x - originX_) * invCell_);
        return !(c >= 0) ? 0 : (c >= static_cast<float>(width_) ? width_ - 1 : static_cast<int>(c));
    }
    int cellY(float y) const {
        float c = std::floor((y - originY_) * invCell_);
        return !(c >= 0) ? 0 : (c >= static_cast<float>(height_) ? height_ - 1 : static_cast<int>(c));
    }
    void leave(Ref& r);

    float cellSize_;
    std::vector<Ref> refs_;
    std::vector<int> free_;
    std::vector<int> overflow_;
    std::vector<int> big_;
    std::vector<Entry> entries_;
    std::vector<int> cellStart_; // width_ * height_ + 1 offsets into entries_
    std::vector<int> scratch_, fill_;
    mutable std::vector<uint32_t> hits_; // as long as the longest row of entries
    float originX_ = 0, originY_ = 0, invCell_ = 1, builtCell_ = 1;
    float reach_ = 0; // largest bounding radius among colliders held in a single cell
    int width_ = 0, height_ = 0;
};

template <class F> void SpatialGrid::overlapCircle(Vec2 c, float r, F&& accept) const {
    for (int id : big_) {
        const Ref& k = refs_[static_cast<size_t>(id)];
        if (k.mode == Mode::Big && k.shape.overlapsCircle(c, r)) accept(k.collider, k.id, k.layer);
    }
    for (int id : overflow_) {
        const Ref& k = refs_[static_cast<size_t>(id)];
        if (k.shape.overlapsCircle(c, r)) accept(k.collider, k.id, k.layer);
    }
    if (width_ == 0) return;
    float gx1 = originX_ + static_cast<float>(width_) * builtCell_,
          gy1 = originY_ + static_cast<float>(height_) * builtCell_;
    const float reach = r + reach_;
    if (c.x + reach < originX_ || c.y + reach < originY_ || c.x - reach > gx1 || c.y - reach > gy1) return;
    const int qx0 = cellX(c.x - reach), qx1 = cellX(c.x + reach), qy0 = cellY(c.y - reach),
              qy1 = cellY(c.y + reach);
    // The cells of one row of the query are one run of entries. The distance test keeps its hits without
    // branching (their indices are written either way and the count moves on a hit), then the hits alone
    // get the rest.
    uint32_t* hits = hits_.data();
    for (int y = qy0; y <= qy1; ++y) {
        const int row = y * width_;
        const Entry* base = entries_.data() + cellStart_[static_cast<size_t>(row + qx0)];
        const uint32_t count = static_cast<uint32_t>(cellStart_[static_cast<size_t>(row + qx1 + 1)] -
                                                     cellStart_[static_cast<size_t>(row + qx0)]);
        uint32_t n = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const Entry& e = base[i];
            float dx = e.x - c.x, dy = e.y - c.y, rr = e.r + r;
            hits[n] = i;
            n += dx * dx + dy * dy <= rr * rr ? 1u : 0u; // false for the NaN of a departed one
        }
        for (uint32_t h = 0; h < n; ++h) {
            const Entry& e = base[hits[h]];
            if (e.flags) {
                const Ref& k = refs_[static_cast<size_t>(e.ref)];
                // Reported from the first cell of the query that it covers, and only while in place.
                if ((e.flags & kMulti) && (k.mode != Mode::Multi || e.cellX != (k.x0 > qx0 ? k.x0 : qx0) ||
                                           y != (k.y0 > qy0 ? k.y0 : qy0)))
                    continue;
                if ((e.flags & kBox) && !k.shape.overlapsCircle(c, r)) continue;
            }
            accept(e.collider, e.id, e.layer);
        }
    }
}

template <class F, class S>
void SpatialGrid::traverseRay(Vec2 origin, Vec2 dir, float maxDistance, F&& visit, S&& stop) const {
    for (int id : big_) {
        const Ref& k = refs_[static_cast<size_t>(id)];
        if (k.mode == Mode::Big) visit(k.collider, k.id, k.layer, k.shape);
    }
    for (int id : overflow_) {
        const Ref& k = refs_[static_cast<size_t>(id)];
        visit(k.collider, k.id, k.layer, k.shape);
    }
    if (width_ == 0) return;
    // Clip the ray to the grid.
    float lo[2] = {originX_, originY_};
    float hi[2] = {originX_ + static_cast<float>(width_) * builtCell_,
                   originY_ + static_cast<float>(height_) * builtCell_};
    float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
    float tMin = 0, tMax = maxDistance;
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) tMin = t1;
        if (t2 < tMax) tMax = t2;
        if (tMin > tMax) return;
    }
    Vec2 start = origin + dir * tMin;
    int x = cellX(start.x), y = cellY(start.y);
    const int stepX = dir.x > 0 ? 1 : (dir.x < 0 ? -1 : 0), stepY = dir.y > 0 ? 1 : (dir.y < 0 ? -1 : 0);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float nextX =
        stepX == 0 ? kInf
                   : (originX_ + static_cast<float>(x + (stepX > 0 ? 1 : 0)) * builtCell_ - origin.x) / dir.x;
    float nextY =
        stepY == 0 ? kInf
                   : (originY_ + static_cast<float>(y + (stepY > 0 ? 1 : 0)) * builtCell_ - origin.y) / dir.y;
    const float deltaX = stepX == 0 ? kInf : builtCell_ / std::fabs(dir.x);
    const float deltaY = stepY == 0 ? kInf : builtCell_ / std::fabs(dir.y);
    // A small collider crossing a cell has its centre in that cell or a neighbour.
    for (;;) {
        const int ny0 = y > 0 ? y - 1 : 0, ny1 = y + 1 < height_ ? y + 1 : y;
        const int nx0 = x > 0 ? x - 1 : 0, nx1 = x + 1 < width_ ? x + 1 : x;
        for (int ny = ny0; ny <= ny1; ++ny) {
            const int row = ny * width_;
            for (int i = cellStart_[static_cast<size_t>(row + nx0)];
                 i < cellStart_[static_cast<size_t>(row + nx1 + 1)]; ++i) {
                const Entry& e = entries_[static_cast<size_t>(i)];
                if (std::isnan(e.r)) continue;
                const Ref& k = refs_[static_cast<size_t>(e.ref)];
                if ((e.flags & kMulti) && k.mode != Mode::Multi) continue;
                visit(k.collider, k.id, k.layer, k.shape);
            }
        }
        float exitT = nextX < nextY ? nextX : nextY;
        if (exitT > tMax || stop(exitT)) return;
        if (nextX < nextY) {
            x += stepX;
            nextX += deltaX;
            if (x < 0 || x >= width_) return;
        } else {
            y += stepY;
            nextY += deltaY;
            if (y < 0 || y >= height_) return;
        }
    }
}

} // namespace hs
