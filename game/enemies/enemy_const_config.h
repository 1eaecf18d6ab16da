// Constants shared by every enemy: display data per kind, the enemy tint and the hit feedback.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"

namespace hs::game {

// Title, description and picture of one enemy kind (the level information page lists them).
struct EnemyTypeData {
    std::string typeName; // an EnemyData_SO.enemyType
    std::string typeNameKey;
    std::string typeDescribeKey;
    std::string sprite;

    void reflect(Reflector& r) {
        r.field("typeName", typeName, {.required = true});
        r.field("typeNameKey", typeNameKey);
        r.field("typeDescribeKey", typeDescribeKey);
        r.picture("sprite", sprite);
    }
};

struct EnemyConstConfig {
    std::vector<EnemyTypeData> enemyTypeDataList;
    // Element 1 tints every enemy sprite.
    std::vector<Color> enemyLevelColor{Color::fromRgba(0xFFFFFFFF), Color::fromRgba(0xD42A5EFF)};
    // The hit squash: added to the resting scale, then eased back.
    Vec3 scaleDelta{-0.125f, -0.125f, 0};
    float scaleDuration = 0.15f;
    Ease scaleEase = Ease::OutElastic;
    // One half of the hit flash, and the brightness it adds.
    float flashDuration = 0.1f;
    float brightnessOffset = 0.4f;
    Ease flashEase = Ease::Linear;

    // The configuration of the constants manager, or these defaults while it has none.
    static const EnemyConstConfig& Current();
    // enemyLevelColor[1], white when the list is too short.
    Color EnemyColor() const;
    // The entry of a kind, or null.
    const EnemyTypeData* FindType(const std::string& typeName) const {
        for (auto& t : enemyTypeDataList)
            if (t.typeName == typeName) return &t;
        return nullptr;
    }

    void reflect(Reflector& r) {
        r.field("enemyTypeDataList", enemyTypeDataList);
        r.field("enemyLevelColor", enemyLevelColor);
        r.field("scaleDelta", scaleDelta);
        r.field("scaleDuration", scaleDuration, {.min = 0});
        r.field("scaleEase", scaleEase, {.min = 0, .max = 30});
        r.field("flashDuration", flashDuration, {.min = 0});
        r.field("brightnessOffset", brightnessOffset);
        r.field("flashEase", flashEase, {.min = 0, .max = 30});
    }
    // At least two tint colours, kind names unique and not empty.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

} // namespace hs::game
