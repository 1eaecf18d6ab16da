// The kinds of content file that the engine's core reads: the scene list and the scene files.
#pragma once

namespace hs {

class AssetDatabase;

// content/scenes/scenes.json is the SceneList; every other content/scenes/*.json is a scene file.
void registerEngineAssetKinds(AssetDatabase& db);

} // namespace hs
