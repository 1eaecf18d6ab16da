// The small records inside a level definition: enemies joining the spawn pool, buffs, music and messages.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/ui/info_panel_controller.h"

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

// Binds the three fields of an information-panel message (picture, title term, description term) for
// reading and writing level data; the message record itself belongs to the information panel.
struct InfoPanelDataFields {
    InfoPanelData& data;
    void reflect(Reflector& r) {
        r.picture("sprite", data.sprite);
        r.field("title", data.title);
        r.field("describe", data.describe);
    }
};

struct InfoEventData {
    InfoPanelData info;
    int pushDay = 0;
    TimeState pushTime = TimeState::Morning;
    std::vector<std::string> runtimePlatforms; // empty: every platform

    void reflect(Reflector& r) {
        InfoPanelDataFields fields{info};
        r.field("info", fields);
        r.field("pushDay", pushDay, {.min = 0});
        r.field("pushTime", pushTime, {.min = 0, .max = 3});
        r.field("runtimePlatforms", runtimePlatforms);
    }
};

} // namespace hs::game
