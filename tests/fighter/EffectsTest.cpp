// Hit-effect pools, their managers, the smoke throttle and the floating titles,
// on the real effect templates.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "fighter/EffectKindPool.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/HitTitle.h"
#include "fighter/HitTitlePool.h"
#include "platform/ui/UILayout.h"
#include "platform/core/Time.h"
#include "platform/render/Particles.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "state/SoundManager.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

// Plays pooled hit effects and floating titles frame by frame and checks which pool slot answers
// each request, where it appears and when it goes idle again. The helpers build a pool in the
// scene; a test then requests effects, steps the engine and reads the pool's entries directly.
// Requests take effect at once, while finished particles, title ageing and label placement need
// frames to run, so the order of requests and frames matters. Later tests reach the same pools
// through the managers' static instances, which are complete only after one frame of the effect
// manager template.
class EffectsTest : public FighterTest {
protected:
    // Converts seconds to whole frames at 60 a second. Rounding keeps products such as 0.95 * 60
    // at 57 frames even when the floating-point result falls just below.
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    // The copies exist as soon as the object is built, so callers may read the pool without
    // running a frame first, unlike the title pool below.
    EffectKindPool& pool(const std::string& effect, int size) {
        GameObject* o = build(R"({"objects": [{"name": "Pool", "components": [{"type": "EffectKindPool", "pref": ")" +
                              effect + R"(", "maxObjects": )" + std::to_string(size) + "}]}]}");
        return *o->GetComponent<EffectKindPool>();
    }
    HitTitlePool& titles(int size) {
        GameObject* o = build(R"({"objects": [{"name": "Titles", "components": [{"type": "HitTitlePool",
            "pref": "effects/SkillTitle", "maxNum": )" + std::to_string(size) + "}]}]}");
        frames(1);  // the titles are made on the first update
        return *o->GetComponent<HitTitlePool>();
    }
    // Counts the slots that are both alive and active. The null test comes first because a slot
    // reads as null once its object has been destroyed.
    static int playing(const std::vector<Ref<GameObject>>& entries) {
        int n = 0;
        for (auto& e : entries) n += e && e->activeSelf();
        return n;
    }
    // Ends an entry's particles now; its PooledEffectReturn hands it back on the next frame.
    static void endParticles(GameObject& entry) {
        auto* particles = entry.GetComponent<ParticleSystem>();
        particles->Stop();
        particles->Clear();
    }
    // Compares world positions axis by axis, so a failure names the axis that is off and the
    // result holds whether or not the object has a parent.
    static void expectAt(const GameObject& o, Vector3 at) {
        Vector3 p = o.transform().position();
        EXPECT_NEAR(p.x, at.x, 1e-4);
        EXPECT_NEAR(p.y, at.y, 1e-4);
        EXPECT_NEAR(p.z, at.z, 1e-4);
    }
};

// --- pools ---------------------------------------------------------------------

TEST_F(EffectsTest, CopiesAreNamedAfterTheTemplateAndWaitInactiveUnderThePool) {
    EffectKindPool& p = pool("effects/HitCircle", 3);
    ASSERT_EQ(p.objectsPool.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* entry = p.objectsPool[size_t(i)];
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, "HitCircle" + std::to_string(i));
        EXPECT_FALSE(entry->activeSelf());
        EXPECT_EQ(entry->transform().parent(), &p.transform());
    }
}

// With three slots busy, a fourth request must leave them all as they are. Ending slot 1 then
// makes it the one free slot, so the next request has to land there.
TEST_F(EffectsTest, BusyPoolDropsTheRequestAndTheFirstFinishedIsReused) {
    EffectKindPool& p = pool("effects/HitCircle", 3);
    const Vector3 at[] = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}};
    for (Vector3 v : at) p._ChooseEffect(v);
    frames(1);
    ASSERT_EQ(playing(p.objectsPool), 3);
    p._ChooseEffect({9, 9, 0});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectAt(*p.objectsPool[size_t(i)], at[i]);  // none was taken for the fourth
        EXPECT_EQ(p.objectsPool[size_t(i)]->transform().parent(), nullptr) << "played effects leave the pool object";
    }
    // One pool object plus three copies of two objects each makes 7. A pool that made a spare copy
    // for the fourth request would raise the count.
    EXPECT_EQ(scene().objectCount(), 1u + 3u * 2u) << "nothing is created at play time";

    endParticles(*p.objectsPool[1]);
    // Clearing the particles does not free the slot by itself; the entry is switched off during
    // the next frame, and only then can it be chosen again.
    frames(1);
    EXPECT_FALSE(p.objectsPool[1]->activeSelf());
    p._ChooseEffect({7, 8, 0});
    EXPECT_TRUE(p.objectsPool[1]->activeSelf());
    expectAt(*p.objectsPool[1], {7, 8, 0});
}

// The search starts from slot 0 on each request instead of rotating through the slots. Three
// rounds in a row therefore reuse slot 0, and slots 1 and 2 keep the pool as their parent, which a
// played effect would have left.
TEST_F(EffectsTest, UnderLightLoadTheLowestIndexIsReused) {
    EffectKindPool& p = pool("effects/HitCircle", 3);
    for (int round = 0; round < 3; ++round) {
        p._ChooseEffect({float(round), 0, 0});
        EXPECT_TRUE(p.objectsPool[0]->activeSelf());
        seconds(0.5);  // longer than the ring lives
        EXPECT_FALSE(p.objectsPool[0]->activeSelf());
    }
    EXPECT_EQ(p.objectsPool[1]->transform().parent(), &p.transform()) << "never used";
    EXPECT_EQ(p.objectsPool[2]->transform().parent(), &p.transform()) << "never used";

    // With 0 and 2 idle and 1 playing, the next request takes 0.
    p._ChooseEffect({0, 0, 0});
    // Slot 0 is still busy with the request just before, so this one takes slot 1. Once slot 0 is
    // freed, the request at (5, 5) finds both 0 and 2 idle and must prefer 0.
    p._ChooseEffect({1, 0, 0});
    endParticles(*p.objectsPool[0]);
    frames(1);
    p._ChooseEffect({5, 5, 0});
    expectAt(*p.objectsPool[0], {5, 5, 0});
    EXPECT_FALSE(p.objectsPool[2]->activeSelf());
}

TEST_F(EffectsTest, AnEffectGoesIdleWhenItsParticlesEndAndLeavesNoneBehind) {
    EffectKindPool& p = pool("effects/HitCircle", 1);
    GameObject& entry = *p.objectsPool[0];
    auto* particles = entry.GetComponent<ParticleSystem>();
    p._ChooseEffect({2, 0, 0});
    frames(1);
    EXPECT_GT(particles->particleCount(), 0u);
    // Starts at 1 because one frame has already run since the effect was played. The bound of 600
    // frames, ten seconds, turns an effect that never ends into a failed check instead of an
    // endless loop.
    int framesAlive = 1;
    while (entry.activeSelf() && framesAlive < 600) {
        frames(1);
        ++framesAlive;
    }
    // It goes idle with its last particle: the ring's one particle lives
    // exactly `lifetime` from the frame after the effect was played.
    ASSERT_EQ(particles->lifetimeVariation, 0.f);
    // Rounds up because an effect can only end on a frame. A lifetime of 0.41 s, for example, is
    // 24.6 frames and becomes 25, and the checks below then accept 25 to 27.
    const int lifeFrames = int(std::ceil(particles->lifetime * 60));
    EXPECT_GE(framesAlive, lifeFrames);
    EXPECT_LE(framesAlive, lifeFrames + 2);

    // Cut short (the object switched off), its particles are cleared, so
    // the next showing starts clean.
    p._ChooseEffect({2, 0, 0});
    // Lets the particle system emit first; without live particles, the count of zero after
    // switching off would prove nothing.
    frames(3);
    ASSERT_GT(particles->particleCount(), 0u);
    entry.SetActive(false);
    EXPECT_EQ(particles->particleCount(), 0u);
}

TEST_F(EffectsTest, DestroyedEntriesAreSkipped) {
    EffectKindPool& p = pool("effects/HitSmoke", 3);
    Destroy(p.objectsPool[0].get());  // still there until the end of the frame
    // Slot 0 is marked for destruction but not yet null, so a null test alone would pick it. The
    // request must pass over it and take slot 1.
    p._ChooseEffect({1, 1, 0});
    EXPECT_FALSE(p.objectsPool[0]->activeSelf());
    EXPECT_TRUE(p.objectsPool[1]->activeSelf());
    frames(1);
    EXPECT_EQ(p.objectsPool[0], nullptr);
    // Now both ways of being unavailable are met in one search: slot 0 is null and slot 1 is still
    // playing, which leaves slot 2.
    p._ChooseEffect({2, 2, 0});
    EXPECT_TRUE(p.objectsPool[2]->activeSelf());
    expectAt(*p.objectsPool[2], {2, 2, 0});
}

// --- managers --------------------------------------------------------------------

TEST_F(EffectsTest, EachManagerPlaysItsKindFromTheLevelPrefab) {
    // The null checks that follow hold only if no frame runs after this build, and if no manager
    // from an earlier test is still published.
    build(R"({"objects": [{"template": "effects/EffectManagers"}]})");
    // The burst managers publish themselves on creation, the others on their first update.
    EXPECT_NE(HitBurstManager::Instance, nullptr);
    EXPECT_NE(DeathBurstManager::Instance, nullptr);
    EXPECT_NE(DeathRingManager::Instance, nullptr);
    EXPECT_EQ(HitCircleManager::Instance, nullptr);
    EXPECT_EQ(HitSmokeManager::Instance, nullptr);
    EXPECT_EQ(HitTitlePool::Instance, nullptr);
    frames(1);
    ASSERT_NE(HitCircleManager::Instance, nullptr);
    ASSERT_NE(HitSmokeManager::Instance, nullptr);
    ASSERT_NE(HitTitlePool::Instance, nullptr);

    struct Case {
        const char* kind;
        std::function<void(Vector3)> play;
        EffectKindPool* pool;
    };
    // The table reads each manager's pool while it is being built, so it has to come after the
    // frame and the null checks above.
    const Case cases[] = {
        {"HitCircle", [](Vector3 v) { HitCircleManager::Instance->playHit(v); }, HitCircleManager::Instance->ob},
        {"HitSmoke", [](Vector3 v) { HitSmokeManager::Instance->playEffect(v); }, HitSmokeManager::Instance->ob},
        {"HitBurst", [](Vector3 v) { HitBurstManager::Instance->play(v); }, HitBurstManager::Instance->ob},
        {"DeathBurst", [](Vector3 v) { DeathBurstManager::Instance->play(v); }, DeathBurstManager::Instance->ob},
        {"DeathRing", [](Vector3 v) { DeathRingManager::Instance->play(v); }, DeathRingManager::Instance->ob},
    };
    float x = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(c.pool, nullptr);
        ASSERT_GE(c.pool->objectsPool.size(), 3u);
        // No frame runs between this call and the checks, so the effect must be active and in
        // place as soon as the call returns. Each kind gets its own x (3, 13, 23 and so on), so a
        // position left from another case cannot pass.
        c.play({x, -2, 0});
        GameObject& first = *c.pool->objectsPool[0];
        EXPECT_EQ(first.name, std::string(c.kind) + "0");
        EXPECT_TRUE(first.activeSelf());
        expectAt(first, {x, -2, 0});
        EXPECT_EQ(playing(c.pool->objectsPool), 1);
        x += 10;
    }
}

// --- smoke throttle ----------------------------------------------------------------

class EffectsSmokeTest : public EffectsTest {
protected:
    // The frame has to follow the build because the smoke manager publishes itself on its first
    // update. A failed assertion here also keeps the test body from running, so the tests can use
    // both pointers without checking them.
    void SetUp() override {
        EffectsTest::SetUp();
        build(R"({"objects": [{"template": "effects/EffectManagers"}, {"template": "audio/SoundManager"}]})");
        frames(1);
        smoke = HitSmokeManager::Instance;
        ASSERT_NE(smoke, nullptr);
        ASSERT_NE(SoundManager::Instance, nullptr);
        hitSound = SoundManager::Instance->Audio_Hit;
    }
    int smokes() const { return playing(smoke->ob->objectsPool); }

    HitSmokeManager* smoke = nullptr;
    AudioSource* hitSound = nullptr;
};

// The limit is strict and measured in three dimensions. (1, 0, 0) is exactly 1 away and stays
// quiet, while (0.6, 0.6, 0.6) is about 1.04 away and smokes; without z it would be only 0.85.
TEST_F(EffectsSmokeTest, TheFirstSmokeNeedsMoreThanOneUnitFromTheOrigin) {
    EXPECT_EQ(smoke->posLate, Vector3::zero());
    struct Case {
        Vector3 at;
        bool smokes;
    };
    for (Case c : {Case{{0, 0, 0}, false}, Case{{0.5f, 0.5f, 0}, false}, Case{{1, 0, 0}, false},
                   Case{{0, 0, 1}, false}, Case{{0.6f, 0.6f, 0.6f}, true}, Case{{1.01f, 0, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        // An accepted smoke moves this reference point, so it is put back for each case; otherwise
        // a later case would be measured from an earlier one.
        smoke->posLate = Vector3::zero();  // as on the first update
        smoke->playEffect(c.at);
        EXPECT_EQ(smokes(), c.smokes ? 1 : 0);
        EXPECT_EQ(hitSound->isPlaying(), c.smokes);
        // Only a hit that smokes may move the reference point; a refused one leaves it at the
        // origin.
        EXPECT_EQ(smoke->posLate, c.smokes ? c.at : Vector3::zero());
        // Empties the pool and silences the sound, so the count of 0 or 1 and the sound check in
        // the next case speak for that case alone.
        for (auto& e : smoke->ob->objectsPool) e->SetActive(false);
        hitSound->Stop();
    }
}

// Distance is taken from the last smoke that was shown, not from the last hit. Were the refused
// hit at b remembered, c would be exactly 1 away from it and be refused too.
TEST_F(EffectsSmokeTest, HitsWithinOneUnitOfTheLastSmokeNeitherSmokeNorSound) {
    const Vector3 a{5, 2, 0}, b{5.5f, 2, 0}, c{6.5f, 2, 0};
    smoke->playEffect(a);
    EXPECT_EQ(smokes(), 1);
    EXPECT_TRUE(hitSound->isPlaying());
    seconds(0.3);  // the hit sound is over, the smoke still drifts
    ASSERT_FALSE(hitSound->isPlaying());
    ASSERT_EQ(smokes(), 1);

    smoke->playEffect(b);  // 0.5 from a
    EXPECT_EQ(smokes(), 1);
    EXPECT_FALSE(hitSound->isPlaying());
    EXPECT_EQ(smoke->posLate, a);

    smoke->playEffect(c);  // 1.5 from a (1 from b, which did not count)
    EXPECT_EQ(smokes(), 2);
    // The smoke at a still occupies slot 0, so this one goes to slot 1.
    expectAt(*smoke->ob->objectsPool[1], c);
    EXPECT_TRUE(hitSound->isPlaying());

    seconds(3);  // everything is over; the last smoke's place still counts
    ASSERT_EQ(smokes(), 0);
    ASSERT_FALSE(hitSound->isPlaying());
    // About 0.71 from the smoke at c, so it is refused even though three seconds have passed and
    // every slot is free: waiting does not lift the limit.
    smoke->playEffect({7, 2.5f, 0});
    EXPECT_EQ(smokes(), 0);
    EXPECT_FALSE(hitSound->isPlaying());
}

// The two hits are 5 units apart, so the distance limit lets both smoke and only the sound is in
// question. The checks fall at 0.1 s and 0.25 s; a sound restarted by the second hit would last
// until about 0.33 s and still be heard at the later one.
TEST_F(EffectsSmokeTest, ASmokeWhileTheHitSoundStillPlaysIsSilent) {
    smoke->playEffect({5, 0, 0});
    seconds(0.1);
    ASSERT_TRUE(hitSound->isPlaying());
    smoke->playEffect({10, 0, 0});
    EXPECT_EQ(smokes(), 2);
    seconds(0.15);  // 0.25 s after the first sound (0.226 s long) began
    EXPECT_FALSE(hitSound->isPlaying()) << "the second hit sound was dropped, not queued";
}

// --- titles ------------------------------------------------------------------------

TEST_F(EffectsTest, ANewTitleShowsWhereAskedAndPushesTheOlderOnesUp) {
    HitTitlePool& m = titles(4);
    ASSERT_EQ(m.Gos.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.Gos[size_t(i)]->name, "SkillTitle" + std::to_string(i));
        EXPECT_FALSE(m.Gos[size_t(i)]->activeSelf());
        EXPECT_EQ(m.Gos[size_t(i)]->transform().parent(), &m.transform());
    }
    // Three hits on three fighters at one spot, and one far off.
    GameObject* fighters[] = {build(R"({"objects": [{"name": "A"}]})"), build(R"({"objects": [{"name": "B"}]})"),
                              build(R"({"objects": [{"name": "C"}]})")};
    const char* texts[] = {"HEAD KICK", "BODY PUNCH", "LEG KICK"};
    m.playEffect({-30, 0, 0}, "ARM PUNCH");
    // All three ask for the same point, so each new title has to move those already there. The z
    // of 7 is deliberate: the position check below expects the title at z 0.
    for (int i = 0; i < 3; ++i) m.playEffect({2, 3, 7}, texts[i], fighters[i]);
    auto* far = m.Gos[0]->GetComponent<HitTitle>();
    expectAt(far->gameObject(), {-30, 0, 0});  // nobody in its way: it stays
    HitTitle* shown[3];
    for (int i = 0; i < 3; ++i) {
        // Slot 0 went to the far title, so the three hits occupy slots 1 to 3 in the order they
        // were played.
        shown[i] = m.Gos[size_t(i + 1)]->GetComponent<HitTitle>();
        EXPECT_EQ(shown[i]->txtTitle->text, texts[i]);
        EXPECT_EQ(shown[i]->owner(), fighters[i]);
    }
    expectAt(shown[2]->gameObject(), {2, 3, 0});  // the newest where it was asked for
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Here y is a box's lower edge and yMax its upper one. Comparing neighbours is enough: the
        // first title clears the second and the second clears the third, so the whole stack is
        // free of overlap.
        Rect older = shown[i]->box(), newer = shown[i + 1]->box();
        EXPECT_FLOAT_EQ(older.center().x, newer.center().x);  // straight up
        EXPECT_GE(older.y, newer.yMax()) << "an older title clears the newer one above it";
    }
    // Every title busy: one more far from them all is dropped.
    m.playEffect({30, 20, 0}, "DROPPED");
    // Looks at the texts because the number of active titles stays at four either way. The request
    // is far from the others and names no fighter, so no title has to give way to it.
    for (auto& title : m.Gos) EXPECT_NE(title->GetComponent<HitTitle>()->txtTitle->text, "DROPPED");
}

TEST_F(EffectsTest, AFighterShowsTwoTitlesAndASpotThreeTheOldestGivingWay) {
    // Six slots are more than are ever shown here, so a title disappears because of the limits per
    // fighter and per spot, not because the pool ran out.
    HitTitlePool& m = titles(6);
    GameObject* a = build(R"({"objects": [{"name": "A"}]})");
    auto texts = [&] {
        std::vector<std::string> shown;
        for (auto& t : m.Gos)
            if (t->activeSelf()) shown.push_back(t->GetComponent<HitTitle>()->txtTitle->text);
        // Sorted because slot order depends on which slots were reused, while the expectations
        // concern only which titles are visible.
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    m.playEffect({0, 0, 0}, "A1", a);
    m.playEffect({1, 0, 0}, "A2", a);
    m.playEffect({2, 0, 0}, "A3", a);
    EXPECT_EQ(texts(), (std::vector<std::string>{"A2", "A3"})) << "the fighter's oldest gave way";
    // Nobody's titles near the same spot: three at most there.
    m.playEffect({0, 1, 0}, "X1");
    m.playEffect({0, 2, 0}, "X2");
    // X1 brings the spot to three titles: A2, A3 and X1. X2 would be a fourth, so the oldest, A2,
    // goes, although fighter A was within its own limit of two.
    EXPECT_EQ(texts(), (std::vector<std::string>{"A3", "X1", "X2"}));
    // Far enough away, a spot of its own.
    m.playEffect({20, 0, 0}, "FAR");
    EXPECT_EQ(texts(), (std::vector<std::string>{"A3", "FAR", "X1", "X2"}));
    // A title taken over starts its second afresh.
    seconds(0.8);
    // The spot already holds A3, X1 and X2, so A4 makes a title give way. Half a second later the
    // earlier titles would be 1.3 s old and have ended, while A4 is 0.5 s old; had it inherited an
    // older title's time, nothing would be left on show.
    m.playEffect({1, 0, 0}, "A4", a);
    seconds(0.5);
    EXPECT_EQ(texts(), (std::vector<std::string>{"A4"}));
}

// Where a title's label is drawn now, in screen units: its text (bold
// capitals, about 0.7 of the font size each) at the label's place and scale.
Rect drawnLabel(const HitTitle& title) {
    const Text& label = *title.txtTitle;
    auto* rect = label.gameObject().GetComponent<RectTransform>();
    Vector2 scale = rect->screenScale(), at = rect->screenPosition();
    // An estimate of the drawn size, since the label's rectangle need not match its text. Nine
    // characters at font size 20 with an outline of 2 give 0.7 * 20 * 9 + 4 = 130 wide and 0.9 *
    // 20 + 4 = 22 high, before scaling. The outline counts twice, once for each side.
    float w = (0.7f * float(label.fontSize) * float(label.text.size()) + 2.f * float(label.outlineWidth)) * scale.x;
    float h = (0.9f * float(label.fontSize) + 2.f * float(label.outlineWidth)) * scale.y;
    // The screen position is treated as the label's centre, so half the size is taken off to reach
    // the corner.
    return {at.x - w / 2, at.y - h / 2, w, h};
}

TEST_F(EffectsTest, ABurstOfHitsOnTwoFightersStaysReadableOnScreen) {
    build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 14}]}]})");
    HitTitlePool& m = titles(6);
    GameObject* fighters[] = {build(R"({"objects": [{"name": "A"}]})"), build(R"({"objects": [{"name": "B"}]})")};
    const char* texts[] = {"HEAD KICK", "ARM KICK", "BODY PUNCH", "LEG BUTT", "HAND PUNCH"};
    float worst = 0;
    int mostShown = 0;
    // A hit every 4 frames for two seconds, on one fighter or the other, a little apart.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 4 == 0) {
            int n = frame / 4;
            // The remainders spread 30 hits over three columns, five texts and two fighters, with
            // the second fighter's hits 0.6 higher. Hit 7, for instance, comes at frame 28 at (0,
            // 0.6) with BODY PUNCH on fighter B.
            m.playEffect({float(n % 3) - 1, float(n % 2) * 0.6f, 0}, texts[n % 5], fighters[n % 2]);
        }
        // Labels are measured after the frame, once new titles have been placed and older ones
        // moved.
        frames(1);
        std::vector<Rect> drawn;
        for (auto& t : m.Gos)
            if (t->activeSelf()) drawn.push_back(drawnLabel(*t->GetComponent<HitTitle>()));
        mostShown = std::max(mostShown, int(drawn.size()));
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                Rect both = drawn[i].intersect(drawn[j]);
                float smaller = std::min(drawn[i].width * drawn[i].height, drawn[j].width * drawn[j].height);
                // Keeps the worst overlap of any pair in any frame as a share of the smaller
                // label, so a short title hidden behind a long one counts as 1 and not as a small
                // fraction.
                worst = std::max(worst, both.width * both.height / smaller);
            }
    }
    EXPECT_LE(mostShown, 3) << "a few titles at one spot";
    // Guards the overlap check: with fewer than two titles on show at once there would be no pair
    // to compare, and the worst value would stay 0.
    EXPECT_GE(mostShown, 2);
    EXPECT_LE(worst, 0.05f) << "two titles cover each other";
}

// Game time runs at the time scale, so one second of it takes 2 real seconds at 0.5 and 20 at
// 0.05. Each case looks shortly before and shortly after that moment; at scale 0 the title must
// still be there after 60 real seconds.
TEST_F(EffectsTest, ATitleLastsOneSecondOfGameTime) {
    HitTitlePool& m = titles(1);
    struct Case {
        float timeScale;
        double shownAt;                 // real seconds after showing
        std::optional<double> goneAt;
    };
    for (Case c : {Case{1, 0.95, 1.05}, Case{0.5f, 1.9, 2.1}, Case{0.05f, 19.5, 20.5}, Case{0, 60, std::nullopt}}) {
        SCOPED_TRACE(c.timeScale);
        Time::setTimeScale(c.timeScale);
        m.playEffect({0, 0, 0}, "HEAD KICK");
        seconds(c.shownAt);
        EXPECT_TRUE(m.Gos[0]->activeSelf());
        if (c.goneAt) {
            // Both times count from the showing, so only the difference remains to be run. For
            // 0.95 and 1.05 that is 57 frames and then 6 more.
            seconds(*c.goneAt - c.shownAt);
            EXPECT_FALSE(m.Gos[0]->activeSelf());
        } else {
            m.Gos[0]->SetActive(false);  // paused for good: free it for the next case
        }
    }
}

// With a single slot, the second title reuses the very label that the first one scaled and faded,
// so anything not reset would show up in it.
TEST_F(EffectsTest, AHiddenTitleStartsItsAnimationAfresh) {
    HitTitlePool& m = titles(1);
    auto* effect = m.Gos[0]->GetComponent<HitTitle>();
    Animator& anim = *effect->anim;
    Text& label = *effect->txtTitle;
    // The label's pose in the template, which the animator took on creation.
    const Vector3 restScale{1, 1, 1};
    const float restAlpha = 1;

    m.playEffect({0, 0, 0}, "HEAD KICK");
    frames(1);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NE(anim.transform().localScale(), restScale) << "the pop-in has begun";
    // With the frame already run, this makes 58 frames, just short of one second; the next 6 carry
    // the title past its end.
    seconds(0.95);
    EXPECT_LT(label.color.a, restAlpha) << "fading out";
    seconds(0.1);
    ASSERT_FALSE(m.Gos[0]->activeSelf());
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.time(), 0.f);
    // Scale and alpha must be back at rest while the title is hidden, not only once it is shown
    // again.
    EXPECT_EQ(anim.transform().localScale(), restScale);
    EXPECT_EQ(label.color.a, restAlpha);

    m.playEffect({0, 0, 0}, "BUTT");
    EXPECT_TRUE(anim.isPlaying());
    // Checked before another frame runs, so a time of 0 shows that the animation restarts with the
    // request and does not resume.
    EXPECT_EQ(anim.time(), 0.f);
    EXPECT_EQ(label.text, "BUTT");
}

TEST_F(EffectsTest, ATitleStandsOverItsWorldPointAtTheCamerasZoom) {
    build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 30}]}]})");
    HitTitlePool& m = titles(1);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    m.playEffect({6, -3, 0}, "HEAD KICK");
    auto* anchor = m.Gos[0]->transform().Find("Anchor")->gameObject().GetComponent<RectTransform>();
    struct Case {
        float size;
        Vector3 cameraAt;
    };
    for (Case c : {Case{30, {0, 0, -10}}, Case{15, {4, 2, -10}}}) {
        SCOPED_TRACE(c.size);
        camera->orthographicSize = c.size;
        camera->transform().setPosition(c.cameraAt);
        // The anchor follows the camera during the frame, so the comparison has to wait for one
        // after the zoom and position change.
        frames(1);
        Vector3 expected = camera->WorldToScreenPoint(m.Gos[0]->transform().position());
        EXPECT_NEAR(anchor->screenPosition().x, expected.x, 0.01);
        EXPECT_NEAR(anchor->screenPosition().y, expected.y, 0.01);
        // Ten label units to a world unit, whatever the zoom.
        EXPECT_NEAR(anchor->screenScale().y * 10, camera->pixelsPerUnit(), 1e-3);
    }
}

// --- review scene ------------------------------------------------------------------

TEST_F(EffectsTest, TheReviewSceneShowsEveryKindWithoutErrors) {
    std::string error;
    ASSERT_TRUE(engine->loadScene("EffectsLab", &error)) << error;
    bool seen[6] = {};
    // The kinds need not appear together, so each flag stays set once its pool has been seen
    // playing at any point in these 90 frames, or 1.5 seconds.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        // Read after the frame because some managers publish themselves only on their first
        // update. The order here sets the number in a failure message: 0 is the hit circle, 4 the
        // death ring, and 5 stands for the titles.
        const EffectKindPool* pools[] = {HitCircleManager::Instance->ob, HitSmokeManager::Instance->ob,
                                              HitBurstManager::Instance->ob, DeathBurstManager::Instance->ob,
                                              DeathRingManager::Instance->ob};
        for (int k = 0; k < 5; ++k) seen[k] = seen[k] || playing(pools[k]->objectsPool) > 0;
        seen[5] = seen[5] || playing(HitTitlePool::Instance->Gos) > 0;
    }
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(seen[k]) << "kind " << k;
    for (const std::string& line : Log::lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so a line
        // that merely mentions an error further on does not fail the test.
        EXPECT_NE(line.rfind("error", 0), 0u) << line;
        EXPECT_NE(line.rfind("warning", 0), 0u) << line;
    }
}

}  // namespace
