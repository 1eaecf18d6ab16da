// Rebuilding the query grid and keeping track of colliders between rebuilds.
#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace hs {

int SpatialGrid::add(Collider2D* collider, uint32_t colliderId, int layer, const ColliderShape& shape) {
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(refs_.size());
        refs_.emplace_back();
    }
    Ref& r = refs_[static_cast<size_t>(id)];
    r = Ref{};
    r.collider = collider;
    r.id = colliderId;
    r.layer = layer;
    r.shape = shape;
    r.mode = Mode::Waiting;
    r.slot = static_cast<int>(overflow_.size());
    overflow_.push_back(id);
    return id;
}

// Takes the collider out of the built cells (or the waiting list).
void SpatialGrid::leave(Ref& r) {
    switch (r.mode) {
    case Mode::Single:
        entries_[static_cast<size_t>(r.slot)].r = std::numeric_limits<float>::quiet_NaN();
        break;
    case Mode::Waiting: {
        int last = overflow_.back();
        overflow_[static_cast<size_t>(r.slot)] = last;
        refs_[static_cast<size_t>(last)].slot = r.slot;
        overflow_.pop_back();
        break;
    }
    default:
        break; // Multi and Big entries check the mode, which changes below
    }
    r.mode = Mode::None;
    r.slot = -1;
}

void SpatialGrid::setLayer(int id, int layer) {
    Ref& r = refs_[static_cast<size_t>(id)];
    if (r.layer == layer) return;
    r.layer = layer;
    update(id, r.shape); // built cells hold the old layer: wait in the list until the next rebuild
}

void SpatialGrid::update(int id, const ColliderShape& shape) {
    Ref& r = refs_[static_cast<size_t>(id)];
    r.shape = shape;
    if (r.mode == Mode::Waiting) return;
    leave(r);
    r.mode = Mode::Waiting;
    r.slot = static_cast<int>(overflow_.size());
    overflow_.push_back(id);
}

void SpatialGrid::remove(int id) {
    Ref& r = refs_[static_cast<size_t>(id)];
    leave(r);
    r.collider = nullptr;
    free_.push_back(id);
}

void SpatialGrid::rebuild() {
    overflow_.clear();
    big_.clear();
    entries_.clear();
    width_ = height_ = 0;
    // Bounds of everything that is not big.
    float lox = 0, loy = 0, hix = 0, hiy = 0;
    bool any = false;
    const float bigSpan = kBigCells * cellSize_;
    scratch_.clear();
    for (size_t i = 0; i < refs_.size(); ++i) {
        Ref& r = refs_[i];
        if (!r.collider) continue;
        Vec2 h = r.shape.aabbHalf();
        if (!std::isfinite(r.shape.center.x + r.shape.center.y + h.x + h.y)) {
            r.mode = Mode::None; // a broken position: in no cell, found by no search
            continue;
        }
        if (2 * h.x > bigSpan || 2 * h.y > bigSpan) {
            r.mode = Mode::Big;
            big_.push_back(static_cast<int>(i));
            continue;
        }
        scratch_.push_back(static_cast<int>(i));
        float ax = r.shape.center.x - h.x, ay = r.shape.center.y - h.y;
        float bx = r.shape.center.x + h.x, by = r.shape.center.y + h.y;
        if (!any) {
            lox = ax, loy = ay, hix = bx, hiy = by;
            any = true;
        } else {
            lox = std::min(lox, ax), loy = std::min(loy, ay), hix = std::max(hix, bx),
            hiy = std::max(hiy, by);
        }
    }
    if (!any) return;
    // Far-flung colliders widen the cells rather than the cell count.
    builtCell_ =
        std::max({cellSize_, (hix - lox) / (kMaxCellsPerAxis - 1), (hiy - loy) / (kMaxCellsPerAxis - 1)});
    invCell_ = 1.0f / builtCell_;
    originX_ = lox;
    originY_ = loy;
    width_ = std::min(kMaxCellsPerAxis, static_cast<int>((hix - lox) * invCell_) + 1);
    height_ = std::min(kMaxCellsPerAxis, static_cast<int>((hiy - loy) * invCell_) + 1);

    // Counting sort by cell: count, offsets, fill. A collider no wider than half a cell goes in the one
    // cell holding its centre (searches reach out by the widest of them); a larger one goes in every cell
    // its bounds cover.
    cellStart_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + 1, 0);
    reach_ = 0;
    for (int id : scratch_) {
        Ref& r = refs_[static_cast<size_t>(id)];
        float br = r.shape.boundingRadius();
        if (br <= 0.5f * builtCell_) {
            reach_ = std::max(reach_, br);
            r.x0 = r.x1 = cellX(r.shape.center.x);
            r.y0 = r.y1 = cellY(r.shape.center.y);
        } else {
            Vec2 h = r.shape.aabbHalf();
            r.x0 = cellX(r.shape.center.x - h.x);
            r.x1 = cellX(r.shape.center.x + h.x);
            r.y0 = cellY(r.shape.center.y - h.y);
            r.y1 = cellY(r.shape.center.y + h.y);
        }
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                ++cellStart_[static_cast<size_t>(y * width_ + x + 1)];
    }
    for (size_t i = 1; i < cellStart_.size(); ++i)
        cellStart_[i] += cellStart_[i - 1];
    entries_.resize(static_cast<size_t>(cellStart_.back()));
    int longestRow = 0;
    for (int y = 0; y < height_; ++y)
        longestRow = std::max(longestRow, cellStart_[static_cast<size_t>((y + 1) * width_)] -
                                              cellStart_[static_cast<size_t>(y * width_)]);
    if (hits_.size() < static_cast<size_t>(longestRow)) hits_.resize(static_cast<size_t>(longestRow));
    std::vector<int>& fill = fill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int id : scratch_) {
        Ref& r = refs_[static_cast<size_t>(id)];
        bool multi = r.x0 != r.x1 || r.y0 != r.y1;
        r.mode = multi ? Mode::Multi : Mode::Single;
        Entry e{r.shape.center.x,
                r.shape.center.y,
                r.shape.boundingRadius(),
                r.id,
                r.collider,
                id,
                0,
                static_cast<int8_t>(r.layer >= 0 && r.layer < 32 ? r.layer : -1),
                static_cast<uint8_t>((multi ? kMulti : 0) | (r.shape.kind == ColliderShape::Box ? kBox : 0))};
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                int slot = fill[static_cast<size_t>(y * width_ + x)]++;
                e.cellX = static_cast<int16_t>(x);
                entries_[static_cast<size_t>(slot)] = e;
                r.slot = slot;
            }
    }
}

} // namespace hs
