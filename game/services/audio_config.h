// The sound list of the game: every sound it plays, by the name of a sound or music of content/audio/.
// An empty name is "no sound" and plays nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace hs::game {

// Holds the names of the game's sounds and music as plain data, filled through reflect and handed
// out by AudioManager::Sounds. Single strings name one clip, vectors hold variants of one sound.
// Members left out of the data keep their empty defaults, so an incomplete list still works and
// those sounds stay silent.
struct AudioConfig {
    std::string mainMenuBGM, mapBGM;
    std::string levelLoaded, levelStarted, levelDeath, levelWin;
    std::string thunder;
    // The vector form of AudioManager::PlaySoundEffect picks one entry at random. An empty string
    // among them counts as a silent variant: with two entries, one of them empty, about half the
    // draws play nothing.
    std::vector<std::string> thunderDamage;
    std::string newAreaMoving, newAreaDisplay;
    std::string towerDamage, towerDeath, towerUpgrade, towerRevive, towerSell, towerDegrade;
    std::string towerExploseBullet;
    std::vector<std::string> enemyDamage, enemyDeath;
    std::string enemyBouns;
    std::string UIClickTower;
    std::string pointerClickDown, pointerEnter, pointerExit, pointerClickUp;
    std::string sunTowerGlowAudioClip, sunTowerDeath, sunTowerWave, sunTowerUpgrade;

    // The strings are the keys under which the names are stored, so renaming one cuts the link to
    // existing data. A new member needs its own line here, or it stays empty after reading.
    void reflect(Reflector& r) {
        r.field("mainMenuBGM", mainMenuBGM);
        r.field("mapBGM", mapBGM);
        r.field("levelLoaded", levelLoaded);
        r.field("levelStarted", levelStarted);
        r.field("levelDeath", levelDeath);
        r.field("levelWin", levelWin);
        r.field("thunder", thunder);
        r.field("thunderDamage", thunderDamage);
        r.field("newAreaMoving", newAreaMoving);
        r.field("newAreaDisplay", newAreaDisplay);
        r.field("towerDamage", towerDamage);
        r.field("towerDeath", towerDeath);
        r.field("towerUpgrade", towerUpgrade);
        r.field("towerRevive", towerRevive);
        r.field("towerSell", towerSell);
        r.field("towerDegrade", towerDegrade);
        r.field("towerExploseBullet", towerExploseBullet);
        r.field("enemyDamage", enemyDamage);
        r.field("enemyDeath", enemyDeath);
        r.field("enemyBouns", enemyBouns);
        r.field("UIClickTower", UIClickTower);
        r.field("pointerClickDown", pointerClickDown);
        r.field("pointerEnter", pointerEnter);
        r.field("pointerExit", pointerExit);
        r.field("pointerClickUp", pointerClickUp);
        r.field("sunTowerGlowAudioClip", sunTowerGlowAudioClip);
        r.field("sunTowerDeath", sunTowerDeath);
        r.field("sunTowerWave", sunTowerWave);
        r.field("sunTowerUpgrade", sunTowerUpgrade);
    }
};

} // namespace hs::game
