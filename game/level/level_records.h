// The small records inside a level definition: enemies joining the spawn pool, buffs, music and messages.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

struct EnemySpawnData {
    TemplateRef enemyTemplate;
    int pushDay = 0;
    TimeState pushTime = TimeState::Morning;
    bool hideInfo = false;

    void reflect(Reflector& r) {
        r.field("enemyTemplate", enemyTemplate);
        r.field("pushDay", pushDay, {.min = 0});
        r.field("pushTime", pushTime, {.min = 0, .max = 3});
        r.field("hideInfo", hideInfo);
    }
};

struct LevelBuffSetData {
    BuffType weather = BuffType::None;
    TimeState pushTime = TimeState::Morning;
    int pushDay = 0;
    float param = 0;
    bool add = true;
    bool hideInfoBeforeClear = false;

    void reflect(Reflector& r) {
        r.field("weather", weather, {.min = 0, .max = 21});
        r.field("pushTime", pushTime, {.min = 0, .max = 3});
        r.field("pushDay", pushDay, {.min = 0});
        r.field("param", param);
        r.field("add", add);
        r.field("hideInfoBeforeClear", hideInfoBeforeClear);
    }
};

struct MusicEventData {
    std::string audioClip; // a music name of the audio content; empty: the music fades out
    int pushDay = 0;
    TimeState pushTime = TimeState::Morning;

    void reflect(Reflector& r) {
        r.field("audioClip", audioClip);
        r.field("pushDay", pushDay, {.min = 0});
        r.field("pushTime", pushTime, {.min = 0, .max = 3});
    }
};

// A message of the information panel: picture, title and description (terms in level data).
struct InfoPanelData {
    std::string sprite;
    std::string title;
    std::string describe;

    void reflect(Reflector& r) {
        r.field("sprite", sprite);
        r.field("title", title);
        r.field("describe", describe);
    }
};

struct InfoEventData {
    InfoPanelData info;
    int pushDay = 0;
    TimeState pushTime = TimeState::Morning;
    std::vector<std::string> runtimePlatforms; // empty: every platform

    void reflect(Reflector& r) {
        r.field("info", info);
        r.field("pushDay", pushDay, {.min = 0});
        r.field("pushTime", pushTime, {.min = 0, .max = 3});
        r.field("runtimePlatforms", runtimePlatforms);
    }
};

} // namespace hs::game
