// Bucket bookkeeping of the query grid.
#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace hs {

SpatialGrid::SpatialGrid(float cellSize, int bucketCountLog2)
    : cellSize_(cellSize > 0 ? cellSize : 1.0f), invCell_(1.0f / cellSize_),
      mask_((1u << bucketCountLog2) - 1u), buckets_(size_t{1} << bucketCountLog2) {}

int SpatialGrid::cellOf(float v) const {
    float c = std::floor(v * invCell_);
    // Far-off values share the outermost cells; the exact tests sort them out.
    if (c < -1.0e6f) return -1000000;
    if (c > 1.0e6f) return 1000000;
    return static_cast<int>(c);
}

uint32_t SpatialGrid::nextStamp() {
    if (++stamp_ == 0) { // wrapped: old stamps could match again
        for (auto& p : proxies_) p.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

int SpatialGrid::insert(Collider2D* collider, Vec2 lo, Vec2 hi) {
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[static_cast<size_t>(id)];
    p = Proxy{};
    p.collider = collider;
    p.x0 = cellOf(lo.x);
    p.y0 = cellOf(lo.y);
    p.x1 = cellOf(hi.x);
    p.y1 = cellOf(hi.y);
    ++live_;
    link(id);
    return id;
}

void SpatialGrid::move(int id, Vec2 lo, Vec2 hi) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    int x0 = cellOf(lo.x), y0 = cellOf(lo.y), x1 = cellOf(hi.x), y1 = cellOf(hi.y);
    if (x0 == p.x0 && y0 == p.y0 && x1 == p.x1 && y1 == p.y1) return;
    unlink(id);
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    link(id);
}

void SpatialGrid::remove(int id) {
    unlink(id);
    proxies_[static_cast<size_t>(id)].collider = nullptr;
    free_.push_back(id);
    if (--live_ == 0) {
        minX_ = minY_ = 0;
        maxX_ = maxY_ = -1;
    }
}

void SpatialGrid::link(int id) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    int64_t cells = (int64_t{p.x1} - p.x0 + 1) * (int64_t{p.y1} - p.y0 + 1);
    p.big = cells > kBigCells;
    if (p.big) {
        bigList_.push_back(id);
        return;
    }
    for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x) {
            auto& b = buckets_[bucket(x, y)];
            // A bucket can hold several cells; keep one entry per proxy.
            if (std::find(b.begin(), b.end(), id) == b.end()) b.push_back(id);
        }
    if (maxX_ < minX_) {
        minX_ = p.x0;
        minY_ = p.y0;
        maxX_ = p.x1;
        maxY_ = p.y1;
    } else {
        minX_ = std::min(minX_, p.x0);
        minY_ = std::min(minY_, p.y0);
        maxX_ = std::max(maxX_, p.x1);
        maxY_ = std::max(maxY_, p.y1);
    }
}

void SpatialGrid::unlink(int id) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    if (p.big) {
        bigList_.erase(std::find(bigList_.begin(), bigList_.end(), id));
        return;
    }
    for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x) {
            auto& b = buckets_[bucket(x, y)];
            auto it = std::find(b.begin(), b.end(), id);
            if (it != b.end()) {
                *it = b.back();
                b.pop_back();
            }
        }
}

} // namespace hs
