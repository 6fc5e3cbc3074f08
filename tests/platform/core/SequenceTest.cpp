// Timed sequences: waits, stretching with the time scale, stopping.
#include "platform/core/Coroutine.h"
#include "platform/core/internal/CoroutineScheduler.h"
#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
// Drives timed sequences frame by frame and checks when they continue, in what order, and what
// ends them. The sequences of this component append tags to `done`, some with the frame number, so
// a test starts sequences, advances with frames() and compares the list. A frame is 1/60 s of real
// time; scaled waits also depend on the time scale. What is left in the scheduler is read through
// activeCount().
struct Steps : Component {
    std::vector<std::string> done;

    Task scaled(float s) {
        co_await WaitForSeconds(s);
        done.push_back("scaled");
    }
    Task real(float s) {
        co_await WaitForSecondsRealtime(s);
        done.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Task frame() {
        done.push_back("before");
        co_await NextFrame{};
        done.push_back("frame@" + std::to_string(Time::frameCount()));
    }
    Task endOfFrame() {
        co_await WaitForEndOfFrame{};
        done.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Task outer() {
        // The inner sequence finishes first, so "scaled" is in the list before "outer".
        co_await StartCoroutine(scaled(0.1f));
        done.push_back("outer");
    }
    Task forever() {
        for (;;) {
            co_await NextFrame{};
            done.push_back("tick");
        }
    }
    Task throws() {
        co_await NextFrame{};
        Ref<GameObject> none;
        // Using the empty reference raises the error the scheduler has to contain, so the next
        // line is never reached.
        none->SetActive(false);
        done.push_back("unreachable");
    }
};

// Marks the end of the frame phase it runs in, to order sequences against hooks.
struct LateMark : Component {
    // Must be set before the next frame: LateUpdate uses it unchecked.
    Steps* steps = nullptr;
    void LateUpdate() override { steps->done.push_back("late@" + std::to_string(Time::frameCount())); }
};
}  // namespace

class SequenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = scene().CreateObject("S");
        steps = object->AddComponent<Steps>();
    }
    GameObject* object = nullptr;
    Steps* steps = nullptr;
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWait) {
    steps->StartCoroutine(steps->frame());
    EXPECT_EQ(steps->done, (std::vector<std::string>{"before"}));
    frames(1);
    EXPECT_EQ(steps->done.back(), "frame@1");
}

TEST_F(SequenceTest, EndOfFrameComesAfterLateUpdate) {
    object->AddComponent<LateMark>()->steps = steps;
    // Uses up frame 1 with the mark in place; its tag is then cleared, so the list compared below
    // holds frame 2 only.
    frames(1);
    steps->done.clear();
    steps->StartCoroutine(steps->endOfFrame());
    frames(1);
    EXPECT_EQ(steps->done, (std::vector<std::string>{"late@2", "end@2"}));
}

TEST_F(SequenceTest, RealSecondsRunWhileTimeIsFrozen) {
    Time::setTimeScale(0);
    steps->StartCoroutine(steps->real(0.5f));
    steps->StartCoroutine(steps->scaled(0.5f));
    // 29/60 = 0.483 s, just short of the 0.5 s wait.
    frames(29);
    EXPECT_TRUE(steps->done.empty());
    frames(1);  // 30/60 s of real time
    EXPECT_EQ(steps->done, (std::vector<std::string>{"real@30"}));
    frames(600);
    EXPECT_EQ(steps->done.size(), 1u);  // the scaled wait never ends at time scale 0
}

TEST_F(SequenceTest, RealWaitOfZeroEndsAtTheFirstCheck) {
    frames(3);
    steps->StartCoroutine(steps->real(0));
    EXPECT_EQ(steps->done, (std::vector<std::string>{"real@3"}));  // no frame passed
}

TEST_F(SequenceTest, ScaledWaitsStretchWithTheTimeScale) {
    Time::setTimeScale(0.5f);
    steps->StartCoroutine(steps->scaled(0.5f));
    // At half speed 59 frames are 59/120 = 0.492 scaled seconds and 61 frames are 0.508, so the
    // wait ends between the two checks whichever way frame 60 rounds.
    frames(59);
    EXPECT_TRUE(steps->done.empty());
    frames(2);  // one real second at half speed is half a scaled second
    EXPECT_EQ(steps->done, (std::vector<std::string>{"scaled"}));
}

TEST_F(SequenceTest, WaitsForAnotherSequence) {
    steps->StartCoroutine(steps->outer());
    // 0.1 s is six frames: five are too few, seven leave one spare for rounding.
    frames(5);
    EXPECT_TRUE(steps->done.empty());
    frames(2);
    EXPECT_EQ(steps->done, (std::vector<std::string>{"scaled", "outer"}));
}

TEST_F(SequenceTest, StopsOnDeactivationButNotOnDisabling) {
    steps->StartCoroutine(steps->forever());
    frames(2);
    steps->setEnabled(false);
    frames(2);
    EXPECT_EQ(steps->done.size(), 4u);  // disabling does not stop it
    // Off and on again with no frame between: being active once more must not bring the sequence
    // back.
    object->SetActive(false);
    object->SetActive(true);
    frames(3);
    EXPECT_EQ(steps->done.size(), 4u);  // deactivation did, for good
    EXPECT_EQ(engine->coroutines().activeCount(), 0u);
}

TEST_F(SequenceTest, StopsWhenTheObjectIsDestroyed) {
    steps->StartCoroutine(steps->forever());
    // Far from its end, so a sequence that is waiting out seconds must be dropped as well as one
    // that resumes each frame.
    steps->StartCoroutine(steps->scaled(10));
    frames(1);
    Ref<Steps> ref = steps;
    Destroy(object);
    frames(1);  // the destroying frame still runs it once, then both stop
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine->coroutines().activeCount(), 0u);
    frames(3);  // and nothing touches the freed component
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    object->SetActive(false);
    // The handle is not null but already finished, and not even the part before the first wait has
    // run.
    Coroutine c = steps->StartCoroutine(steps->frame());
    EXPECT_TRUE(c->finished());
    EXPECT_TRUE(steps->done.empty());
    EXPECT_TRUE(Log::contains("inactive"));
}

TEST_F(SequenceTest, AnErrorStopsOnlyThatSequence) {
    steps->StartCoroutine(steps->throws());
    steps->StartCoroutine(steps->forever());
    frames(3);
    EXPECT_TRUE(Log::contains("timed sequence stopped on S"));
    EXPECT_EQ(std::count(steps->done.begin(), steps->done.end(), "unreachable"), 0);
    EXPECT_EQ(std::count(steps->done.begin(), steps->done.end(), "tick"), 3);
}

TEST_F(SequenceTest, StartedFromASequenceOrStoppedFromWithin) {
    struct SelfStopper : Component {
        int runs = 0;
        Task loop() {
            for (;;) {
                ++runs;
                // Runs while the scheduler is inside this sequence, which goes on to its next
                // co_await and is not resumed after it; hence `runs` stays at 2 over five frames.
                if (runs == 2) gameObject().SetActive(false);  // stops this very sequence
                co_await NextFrame{};
            }
        }
        Task starter() {
            co_await NextFrame{};
            StartCoroutine(loop());
        }
    };
    auto* s = scene().CreateObject("X")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->starter());
    frames(5);
    EXPECT_EQ(s->runs, 2);
    EXPECT_EQ(engine->coroutines().activeCount(), 0u);
}

TEST_F(SequenceTest, ByRegisteredName) {
    // Recorder has no sequences: starting one by a wrong name is logged and harmless.
    auto* r = object->AddComponent<Recorder>();
    EXPECT_EQ(r->StartCoroutine("nope"), nullptr);
    EXPECT_TRUE(Log::contains("no sequence"));
}
