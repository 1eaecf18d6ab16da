// The map's neon palette and draw order, shared by the tile layers, the grid lines and the shadow strips.
#pragma once

#include "engine/core/math.h"

namespace hs::game::map_style {

// Sorting layers (content/render/sorting_layers.json): the map lies under everything that stands on it,
// the shadows of moved borders over the towers and enemies they cut off.
inline constexpr const char* kLayerMap = "Ground";
inline constexpr const char* kLayerShadow = "Effects";
// Order within those layers.
inline constexpr int kOrderGround = 0;
inline constexpr int kOrderSea = 10;
inline constexpr int kOrderHill = 20;
inline constexpr int kOrderBroken = 30;
inline constexpr int kOrderGrid = 40;
inline constexpr int kOrderShadow = -100;

inline constexpr Color kGround = Color::fromRgba(0x0D1426FF);
inline constexpr Color kGroundEdge = Color::fromRgba(0x1C2A4AFF);
inline constexpr Color kGold = Color::fromRgba(0xFFC23DFF);
inline constexpr Color kGoldEdge = Color::fromRgba(0xFFF0A0FF);
inline constexpr Color kCrystal = Color::fromRgba(0x62F3FFE0);
inline constexpr Color kCrystalEdge = Color::fromRgba(0xD8FDFFFF);
inline constexpr Color kHillTop = Color::fromRgba(0x243256FF);
inline constexpr Color kHillSide = Color::fromRgba(0x121A30FF);
inline constexpr Color kHillEdge = Color::fromRgba(0x8CB6FFFF);
inline constexpr Color kHillShadow = Color::fromRgba(0x00000090);
inline constexpr Color kSea = Color::fromRgba(0x06215CFF);
inline constexpr Color kSeaGlow = Color::fromRgba(0x1F6BFF80);
inline constexpr Color kSeaWave = Color::fromRgba(0x3D8BFF70);
inline constexpr Color kBroken = Color::fromRgba(0x15101CFF);
inline constexpr Color kCrack = Color::fromRgba(0xFF6A3DC0);
inline constexpr Color kSpawner = Color::fromRgba(0x1C0B18FF);
inline constexpr Color kSpawnerRing = Color::fromRgba(0xFF2E6BFF);
inline constexpr Color kGridLine = Color::fromRgba(0x5FA8FF2E);
inline constexpr Color kShadow = Color::fromRgba(0x02030AD0);

inline constexpr float kGridLineWidth = 0.035f;
inline constexpr float kGridGlow = 0.05f;

} // namespace hs::game::map_style
