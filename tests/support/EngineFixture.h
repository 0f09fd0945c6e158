#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Preferences.h"

namespace peekaboo::testing {

// A fresh headless engine per test, and with it a fresh run state (engine/core/RunState.h): a fixed
// 0.02 s frame, seed 1, an empty data folder and one scene to build in. Time is driven explicitly:
// Step(frames), StepSeconds(seconds).
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = (std::filesystem::temp_directory_path() /
                   (std::string("peekaboo-test-") + info->test_suite_name() + "-" + info->name() + "-" +
                    std::to_string(::getpid())))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        SceneManager::ClearRegistry();
        engine = std::make_unique<Engine>(TestConfig());
        Preferences::Open(dataDir);
        scene = &engine->world().CreateScene("Test", 0);
        engine->world().SetActiveScene(*scene);
    }

    void TearDown() override {
        engine.reset();
        // The next test, fixture or not, finds the run state as a new engine leaves it.
        RunState::ResetAll();
        SceneManager::ClearRegistry();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The engine every test runs: headless, a fixed 0.02 s frame, seed 1, this test's data folder,
    // no console log.
    EngineConfig TestConfig() const {
        EngineConfig config;
        config.fixedDt = 0.02;
        config.seed = 1;
        config.dataDir = dataDir;
        config.consoleLog = false;
        return config;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->RunFrame();
    }
    void StepSeconds(double seconds) { engine->StepSeconds(seconds); }

    SceneObject& Create(const std::string& name = "Object") { return scene->CreateObject(name); }
    World& world() { return engine->world(); }

    std::string dataDir;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

}  // namespace peekaboo::testing
