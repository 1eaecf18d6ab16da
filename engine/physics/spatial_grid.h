// The uniform grid of cells behind the physics queries: colliders by the cells their bounds cover.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace hs {

class Collider2D;

// Cells are hashed into a fixed set of buckets, so the world needs no bounds. A query visits each
// collider once however many cells it covers; very large colliders sit in a list every query checks.
class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 1.0f, int bucketCountLog2 = 12);

    float cellSize() const { return cellSize_; }
    int size() const { return live_; }

    // Returns the proxy number to move or remove it with.
    int insert(Collider2D* collider, Vec2 lo, Vec2 hi);
    void move(int proxy, Vec2 lo, Vec2 hi);
    void remove(int proxy);

    // Calls visit(Collider2D*) once for every collider whose cells touch the box [lo, hi].
    template <class F>
    void query(Vec2 lo, Vec2 hi, F&& visit);

    // Walks the cells along a ray in order; for each collider met for the first time calls
    // visit(Collider2D*). After each cell, stop(tExit) says whether nothing further can be nearer than
    // a hit already found; tExit is where the ray leaves that cell.
    template <class F, class S>
    void traverseRay(Vec2 origin, Vec2 dir, float maxDistance, F&& visit, S&& stop);

private:
    struct Proxy {
        Collider2D* collider = nullptr;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        uint32_t stamp = 0;
        bool big = false;
    };
    static constexpr int kBigCells = 256; // proxies covering more cells than this go in bigList_

    int cellOf(float v) const;
    size_t bucket(int x, int y) const {
        uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
        return h & mask_;
    }
    void link(int proxy);
    void unlink(int proxy);
    uint32_t nextStamp();
    template <class F>
    void visitBucket(size_t b, uint32_t stamp, F& visit);

    float cellSize_;
    float invCell_;
    uint32_t mask_;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> bigList_;
    std::vector<Proxy> proxies_;
    std::vector<int> free_;
    int live_ = 0;
    uint32_t stamp_ = 0;
    // Cells that any proxy has covered since the grid was last empty: rays stop at their edge.
    int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
};

template <class F>
void SpatialGrid::visitBucket(size_t b, uint32_t stamp, F& visit) {
    for (int id : buckets_[b]) {
        Proxy& p = proxies_[static_cast<size_t>(id)];
        if (p.stamp == stamp) continue;
        p.stamp = stamp;
        visit(p.collider);
    }
}

template <class F>
void SpatialGrid::query(Vec2 lo, Vec2 hi, F&& visit) {
    if (live_ == 0) return;
    uint32_t stamp = nextStamp();
    for (int id : bigList_) {
        Proxy& p = proxies_[static_cast<size_t>(id)];
        p.stamp = stamp;
        visit(p.collider);
    }
    int x0 = cellOf(lo.x), y0 = cellOf(lo.y), x1 = cellOf(hi.x), y1 = cellOf(hi.y);
    // Nothing outside the covered cells, so clamp (keeps a huge query from walking empty space).
    if (x0 < minX_) x0 = minX_;
    if (y0 < minY_) y0 = minY_;
    if (x1 > maxX_) x1 = maxX_;
    if (y1 > maxY_) y1 = maxY_;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) visitBucket(bucket(x, y), stamp, visit);
}

template <class F, class S>
void SpatialGrid::traverseRay(Vec2 origin, Vec2 dir, float maxDistance, F&& visit, S&& stop) {
    if (live_ == 0) return;
    uint32_t stamp = nextStamp();
    for (int id : bigList_) {
        Proxy& p = proxies_[static_cast<size_t>(id)];
        p.stamp = stamp;
        visit(p.collider);
    }
    if (maxX_ < minX_) return;
    // Clip the ray to the covered cells.
    float lo[2] = {static_cast<float>(minX_) * cellSize_, static_cast<float>(minY_) * cellSize_};
    float hi[2] = {static_cast<float>(maxX_ + 1) * cellSize_, static_cast<float>(maxY_ + 1) * cellSize_};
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
    int x = cellOf(start.x), y = cellOf(start.y);
    x = x < minX_ ? minX_ : (x > maxX_ ? maxX_ : x);
    y = y < minY_ ? minY_ : (y > maxY_ ? maxY_ : y);
    int stepX = dir.x > 0 ? 1 : (dir.x < 0 ? -1 : 0);
    int stepY = dir.y > 0 ? 1 : (dir.y < 0 ? -1 : 0);
    constexpr float kInf = 3.0e38f;
    float nextX = stepX == 0 ? kInf
                             : ((static_cast<float>(x + (stepX > 0 ? 1 : 0)) * cellSize_) - origin.x) / dir.x;
    float nextY = stepY == 0 ? kInf
                             : ((static_cast<float>(y + (stepY > 0 ? 1 : 0)) * cellSize_) - origin.y) / dir.y;
    float deltaX = stepX == 0 ? kInf : cellSize_ / std::fabs(dir.x);
    float deltaY = stepY == 0 ? kInf : cellSize_ / std::fabs(dir.y);
    for (;;) {
        visitBucket(bucket(x, y), stamp, visit);
        float exitT = nextX < nextY ? nextX : nextY;
        if (exitT > tMax || stop(exitT)) return;
        if (nextX < nextY) {
            x += stepX;
            nextX += deltaX;
            if (x < minX_ || x > maxX_) return;
        } else {
            y += stepY;
            nextY += deltaY;
            if (y < minY_ || y > maxY_) return;
        }
    }
}

} // namespace hs
