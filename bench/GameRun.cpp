/*
 * Builds a headless, autoplayed game from reset settings and a given seed, for a benchmark to tick
 * frame by frame. Missing physics or a scene that does not load leaves a message, so ok() comes
 * before anything else.
 */
#include "GameRun.h"

#include "fighter/Health.h"
#include "platform/app/Application.h"
#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Window.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"

namespace flail::bench {

bool smoke = false;
std::string shots;

GameRun::GameRun(const std::string& scene, unsigned long long seed) {
    PlayerPrefs::reset();
    Log::setKeepLevel(LogLevel::Info);  // as `flail` keeps its log
    CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.scene = scene;
    options.seed = seed;
    engine_ = std::make_unique<Engine>();
    Random::seed(seed);  // a new engine starts from the default seed
    FlailGame game;
    Application::installSubsystems(*engine_, options, game);
    // Fills in the default settings and reads the wallet, so it runs before the scene loads.
    game.start();
    physics_ = engine_->subsystem<PhysicsWorld>();
    window_ = engine_->subsystem<Window>();
    std::string error;
    if (!physics_) error_ = "no physics";
    else if (!engine_->loadScene(scene, &error)) error_ = error;
}

GameRun::~GameRun() {
    if (engine_) engine_->finish();
}

// Reads process-wide time and match flags, hence static.
bool GameRun::fighting() { return Time::timeScale() > 0 && !MatchFlags::pause && !MatchFlags::win && !MatchFlags::lose; }

// Ticks nothing if the fight is already on; false means `limit` frames were not enough.
bool GameRun::tickUntilFighting(int limit) {
    for (int i = 0; i < limit && !fighting(); ++i) tick();
    return fighting();
}

void GameRun::endlessHealth() {
    PlayerPrefs::SetInt(Keys::incTotalhealth, 1 << 28);  // the player's maximum follows it on every hit
    // Reaches only the fighters found now, each getting 268,435,456 health.
    for (Health* h : FindObjectsOfType<Health>()) {
        h->health = 1 << 28;
        h->damage = 0;
    }
}

}  // namespace flail::bench
