// The base of the enemy and tower fixtures: the spine's managers (GameTest), physics with the game's
// layer table, and a template library whose data assets the test owns.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/template_library.h"
#include "engine/physics/layer_config.h"
#include "engine/physics/physics_assets.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_content.h"
#include "tests/game/game_fixture.h"

namespace hs::game::test {

// Data assets by path, for the AssetRef fields of test templates.
class TestAssets final : public AssetResolver {
  public:
    template <class T> T& add(const std::string& path, T value) {
        auto holder = std::make_shared<T>(std::move(value));
        T& ref = *holder;
        entries_[path] = {std::type_index(typeid(T)), holder};
        return ref;
    }
    const void* resolveAsset(const std::string& path, std::type_index type,
                             std::string& problem) const override {
        auto it = entries_.find(path);
        if (it == entries_.end() || it->second.type != type) {
            problem = "does not exist";
            return nullptr;
        }
        return it->second.object.get();
    }

  private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> object;
    };
    std::map<std::string, Entry> entries_;
};

// Fixtures deriving from this register their families' components in their own SetUp, after this one's
// (and return at once if it failed).
class ContentWorldTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        LayerConfig layerConfig;
        Diagnostics diag;
        ASSERT_TRUE(loadLayerConfig(std::string(HELIOSTAT_SOURCE_DIR) + "/content/config/layers.json",
                                    layerConfig, diag))
            << diag.toString();
        physics = &world->system<PhysicsWorld>();
        physics->setLayers(layerConfig);
        registerPhysicsComponents(library.components());
        library.setResolver(&assets);
        world->addSystem<GameContent>(&library);
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world->frame(kFrame);
    }

    TestAssets assets;
    TemplateLibrary library;
    PhysicsWorld* physics = nullptr;
};

} // namespace hs::game::test
