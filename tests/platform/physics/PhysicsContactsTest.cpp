// Contact and trigger reports: who hears them, when, with which points.
#include "support/PhysicsFixture.h"

#include "platform/data/Project.h"

namespace flail::test {
namespace {

using PhysicsContactsTest = PhysicsTest;


// Both objects log the same contact, and the test compares the two views. What one side calls the
// other party must be the listener itself on the other side, with normal and velocity reversed.
TEST_F(PhysicsContactsTest, BeginAndStayReachBothSidesWithPoints) {
    GameObject* ground = floor(0);
    GameObject* crate = box("Crate", {0, 2});
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* crateLog = crate->AddComponent<ContactLog>();

    // Stops at the first begin, so the logs hold the reports of that one step and nothing later.
    // The bound of 100 keeps a crate that never lands from hanging the test; the fall of 1.5 units
    // takes under 30 steps.
    for (int i = 0; i < 100 && !crateLog->count("enter"); ++i) steps(1);
    ASSERT_EQ(crateLog->count("enter"), 1) << "the crate never touched the floor";
    // The whole list is compared, not just a count, so a stay sent in the same step as the begin
    // would fail here.
    EXPECT_EQ(crateLog->hooks(), std::vector<std::string>{"enter"});
    EXPECT_EQ(groundLog->hooks(), std::vector<std::string>{"enter"});

    const Collision2D& heard = crateLog->first("enter")->collision;
    // The plain names refer to the object that was hit and the ones starting with "other" to the
    // listener's own side, which is easy to read the wrong way round.
    EXPECT_EQ(heard.gameObject.get(), ground);
    EXPECT_EQ(heard.collider.get(), ground->GetComponent<Collider2D>());
    EXPECT_EQ(heard.otherCollider.get(), crate->GetComponent<Collider2D>());
    EXPECT_EQ(heard.rigidbody.get(), nullptr) << "the floor is static";
    EXPECT_EQ(heard.otherRigidbody.get(), crate->GetComponent<Rigidbody2D>());
    ASSERT_EQ(heard.contactCount(), 2) << "a box flat on a floor touches at two corners";
    for (const ContactPoint2D& p : heard.contacts) {
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_NEAR(std::fabs(p.point.x), 0.5f, 0.05f);
        EXPECT_NEAR(p.normal.y, 1, 1e-4f) << "from the floor toward the crate";
    }
    // The velocity is that of the object hit minus the listener's own. The floor stands still and
    // the crate comes down at a little over 5, so the crate sees a positive value and the floor a
    // negative one.
    EXPECT_GT(heard.relativeVelocity.y, 1) << "the floor rises toward a falling crate, seen from the crate";

    const Collision2D& groundHeard = groundLog->first("enter")->collision;
    EXPECT_EQ(groundHeard.gameObject.get(), crate);
    EXPECT_EQ(groundHeard.rigidbody.get(), crate->GetComponent<Rigidbody2D>());
    ASSERT_EQ(groundHeard.contactCount(), 2);
    EXPECT_NEAR(groundHeard.contacts[0].normal.y, -1, 1e-4f) << "from the crate toward the floor";
    EXPECT_LT(groundHeard.relativeVelocity.y, -1);

    steps(5);
    EXPECT_EQ(crateLog->count("stay"), 5) << "one stay per step after the begin";
    EXPECT_EQ(groundLog->count("stay"), 5);
    EXPECT_EQ(crateLog->count("enter"), 1);
    // The last stay must carry both corner points too; a report that merely says that the contact
    // goes on is not enough.
    EXPECT_EQ(crateLog->entries.back().collision.contactCount(), 2);
    EXPECT_EQ(crateLog->entries.back().other, "Floor");
}

TEST_F(PhysicsContactsTest, ReportsReachTheBodysObjectWhenTheColliderIsOnAChild) {
    floor(0);
    GameObject* body = scene().CreateObject("Body");
    body->transform().setPosition({0, 2});
    body->AddComponent<Rigidbody2D>();
    // The position is given in world space, so the box sits 0.5 below the body's origin. Resting
    // on the floor it has its centre at 0.5, which puts the body at 1.0.
    GameObject* foot = box("Foot", {0, 1.5f}, {1, 1}, true, &body->transform());  // no body of its own
    auto* bodyLog = body->AddComponent<ContactLog>();
    auto* footLog = foot->AddComponent<ContactLog>();

    steps(60);
    // One contact is reported to two objects: the one holding the collider and the one holding the
    // body. Each must hear it once, with the child's collider and the parent's body named as the
    // listener's side.
    ASSERT_EQ(bodyLog->count("enter"), 1);
    ASSERT_EQ(footLog->count("enter"), 1);
    EXPECT_EQ(footLog->first("enter")->collision.otherCollider.get(), foot->GetComponent<Collider2D>());
    EXPECT_EQ(bodyLog->first("enter")->collision.otherRigidbody.get(), body->GetComponent<Rigidbody2D>());
    EXPECT_EQ(foot->GetComponent<Collider2D>()->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.05f) << "the child's box carries the body";
}

// Components that override one callback each: reports are built only for
// what someone takes, and each must still reach whoever takes it.
class Hears : public Component {
public:
    // Kept in the base class so that the tests can read one counter whichever callback a listener
    // takes. The base itself overrides none, so it also serves as a component that hears nothing.
    int heard = 0;
};
class HearsEnter : public Hears {
public:
    void OnCollisionEnter2D(Collision2D&) override { ++heard; }
};
class HearsStay : public Hears {
public:
    // Counts a stay only if it carries contact points, so a total that falls short shows either a
    // missing report or one delivered empty.
    void OnCollisionStay2D(Collision2D& c) override { heard += c.contactCount() > 0; }
};
// Counts every stay, with points or without.
class HearsAnyStay : public Hears {
public:
    // Used where no collision stay is expected at all. Counting those without points as well makes
    // a zero a stronger result than the other stay listener could give.
    void OnCollisionStay2D(Collision2D&) override { ++heard; }
};
class HearsTriggerStay : public Hears {
public:
    void OnTriggerStay2D(Collider2D&) override { ++heard; }
};
class HearsTriggerExit : public Hears {
public:
    void OnTriggerExit2D(Collider2D&) override { ++heard; }
};

TEST_F(PhysicsContactsTest, EachSideHearsJustTheCallbacksItsComponentsTake) {
    GameObject* ground = floor(0);
    GameObject* crate = box("Crate", {0, 0.5f});
    auto* groundEnter = ground->AddComponent<HearsEnter>();
    auto* crateStay = crate->AddComponent<HearsStay>();
    // The crate already touches the floor when it is made, so the first step brings the begin and
    // the other ten bring one stay each.
    steps(11);
    EXPECT_EQ(groundEnter->heard, 1);
    EXPECT_EQ(crateStay->heard, 10) << "a stay with its points in every step after the first";

    // A collider on a child: its object takes the begin, the body's object the stays.
    GameObject* body = scene().CreateObject("Body");
    body->transform().setPosition({5, 0.5f});
    body->AddComponent<Rigidbody2D>();
    auto* bodyStay = body->AddComponent<HearsStay>();
    // The child listens only for the begin and the body's object only for stays. Neither may lose
    // its report because the other object does not take that kind; six steps give one begin and
    // five stays.
    GameObject* foot = box("Foot", {5, 0.5f}, {1, 1}, true, &body->transform());
    auto* footEnter = foot->AddComponent<HearsEnter>();
    steps(6);
    EXPECT_EQ(footEnter->heard, 1);
    EXPECT_EQ(bodyStay->heard, 5);
}

TEST_F(PhysicsContactsTest, EveryListenerAmongManyComponentsHearsTheBeginOnce) {
    floor(0);
    GameObject* crate = box("Crate", {0, 0.6f});
    std::vector<HearsEnter*> listeners;
    for (int i = 0; i < 70; ++i) {
        // The listeners are spread out: two next to each other, some far apart and one at the very
        // end, with components between them that take nothing. Where a component stands in the
        // list must not matter for delivery.
        if (i == 4 || i == 5 || i == 40 || i == 63 || i == 64 || i == 69) listeners.push_back(crate->AddComponent<HearsEnter>());
        else crate->AddComponent<Hears>();
    }
    steps(30);
    for (size_t k = 0; k < listeners.size(); ++k) EXPECT_EQ(listeners[k]->heard, 1) << "listener " << k;
}

// The collider has been in the world once before the listener is added, and the listener arrives
// while the object is off. What was known about its callbacks is therefore out of date and must be
// renewed when the object returns, well before the crate lands.
TEST_F(PhysicsContactsTest, AColliderGivenAListenerWhileOffReportsOnceItIsBack) {
    floor(0);
    GameObject* crate = box("Crate", {0, 3});
    steps(1);
    crate->SetActive(false);
    auto* enter = crate->AddComponent<HearsEnter>();
    steps(3);
    crate->SetActive(true);
    steps(60);
    EXPECT_EQ(enter->heard, 1);
}

TEST_F(PhysicsContactsTest, TriggerStaysAndExitsReachTheirOwnListenersOnly) {
    Physics2D::setGravity({0, 0});
    GameObject* zone = box("Zone", {0, 0}, {1, 1}, true);
    zone->GetComponent<Collider2D>()->isTrigger = true;
    // The zone takes only stays and the ball only the exit, so each kind of trigger report has a
    // listener on one side alone and must still be built and sent.
    auto* zoneStay = zone->AddComponent<HearsTriggerStay>();
    auto* zoneCollisionStay = zone->AddComponent<HearsAnyStay>();
    GameObject* ball = scene().CreateObject("Ball");
    ball->transform().setPosition({-3, 0});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    rb->setVelocity({5, 0});
    auto* ballExit = ball->AddComponent<HearsTriggerExit>();
    steps(100);
    // The ball overlaps the zone for 1.5 units at speed 5, which is 0.3 s or about 15 steps. The
    // bound of 10 leaves room for the steps at the edges.
    EXPECT_GE(zoneStay->heard, 10);
    EXPECT_EQ(zoneCollisionStay->heard, 0) << "a trigger sends no collision reports";
    EXPECT_EQ(ballExit->heard, 1);
}

TEST_F(PhysicsContactsTest, ADisabledComponentStillHearsContactsOnAnActiveObject) {
    floor(0);
    GameObject* crate = box("Crate", {0, 1});
    auto* log = crate->AddComponent<ContactLog>();
    // Switching off the component must not silence it; contact reports depend on the object being
    // active. In the parting of the second log further down it is the object that is switched off,
    // and there the reports do stop.
    log->setEnabled(false);  // a dead fighter's part
    steps(30);
    EXPECT_EQ(log->count("enter"), 1);
    EXPECT_GT(log->count("stay"), 0);
}

TEST_F(PhysicsContactsTest, TriggersEnterStayAndExitOnBothSides) {
    Physics2D::setGravity({0, 0});
    GameObject* zone = box("Zone", {0, 0}, {1, 1}, true);
    zone->GetComponent<Collider2D>()->isTrigger = true;
    GameObject* ball = scene().CreateObject("Ball");
    ball->transform().setPosition({-3, 0});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    rb->setVelocity({5, 0});  // crosses the 1.5-unit overlap span in 0.3 s
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* ballLog = ball->AddComponent<ContactLog>();

    steps(100);
    // The zone has no body and the ball has one, yet the same list of expectations holds for both.
    // The trace names the object in question when one of them fails.
    for (ContactLog* log : {zoneLog, ballLog}) {
        SCOPED_TRACE(log->name());
        EXPECT_EQ(log->count("trigger enter"), 1);
        EXPECT_EQ(log->count("trigger exit"), 1);
        EXPECT_GE(log->count("trigger stay"), 10);
        EXPECT_EQ(log->count("enter") + log->count("stay") + log->count("exit"), 0) << "no collision reports";
        // The counts alone would accept any order. Checking the first and last entries puts every
        // stay between the one begin and the one end.
        EXPECT_EQ(log->hooks().front(), "trigger enter");
        EXPECT_EQ(log->hooks().back(), "trigger exit");
    }
    EXPECT_EQ(zoneLog->first("trigger enter")->other, "Ball");
    EXPECT_EQ(ballLog->first("trigger enter")->other, "Zone");
    EXPECT_FLOAT_EQ(rb->velocity().x, 5) << "a trigger pushes nothing";
}

TEST_F(PhysicsContactsTest, DeactivatingATriggerEndsTheOverlapForTheOtherSide) {
    Physics2D::setGravity({0, 0});
    GameObject* zone = box("Zone", {0, 0}, {2, 2}, true);
    zone->GetComponent<Collider2D>()->isTrigger = true;
    GameObject* crate = box("Crate", {0, 0}, {0.5f, 0.5f});
    auto* log = crate->AddComponent<ContactLog>();
    steps(3);
    ASSERT_EQ(log->count("trigger enter"), 1);
    // Switching an object off does send an exit to the other side, unlike destroying it. The crate
    // has not moved, so the exit can come only from the zone leaving the world.
    zone->SetActive(false);
    steps(2);
    EXPECT_EQ(log->count("trigger exit"), 1);
    // Taken after the exit, so the steps that follow show whether stays really stopped with it.
    int stays = log->count("trigger stay");
    steps(3);
    EXPECT_EQ(log->count("trigger stay"), stays);
    zone->SetActive(true);
    steps(2);
    EXPECT_EQ(log->count("trigger enter"), 2);
}

// Three ways to part a crate from the floor it rests on, each undone again.
struct Parting {
    const char* name;
    // Called with true to part the two and with false to undo it. The same function has to do
    // both, since the test uses one crate throughout and expects the contact to begin a second
    // time.
    std::function<void(GameObject* crate, GameObject* ground, bool apart)> apply;
    friend void PrintTo(const Parting& p, std::ostream* os) { *os << p.name; }
};

class PhysicsContactsPartingTest : public PhysicsTest, public ::testing::WithParamInterface<Parting> {};

TEST_P(PhysicsContactsPartingTest, TakesEffectOnBodiesAlreadyTouching) {
    GameObject* ground = floor(0);
    GameObject* crate = box("Crate", {0, 0.5f});
    crate->setLayer(LayerMask::NameToLayer("Player1"));
    ground->setLayer(LayerMask::NameToLayer("Platform"));
    auto* log = crate->AddComponent<ContactLog>();
    steps(20);
    ASSERT_EQ(log->count("enter"), 1);
    // The resting height is measured because the crate settles slightly off 0.5, and the sinking
    // is judged from where it really stood.
    float resting = crate->transform().position().y;
    ASSERT_NEAR(resting, 0.5f, 0.02f);

    GetParam().apply(crate, ground, true);
    steps(1);
    EXPECT_EQ(log->count("exit"), 1) << "the touching pair ends at the next step";
    int stays = log->count("stay");
    steps(10);
    EXPECT_EQ(log->count("stay"), stays);
    // Eleven steps of free fall from rest make 10 * 0.0004 * 66 = 0.264 units, so a drop of more
    // than 0.2 means that the floor no longer slowed the crate at all.
    EXPECT_LT(crate->transform().position().y, resting - 0.2f) << "the crate sinks through the floor";

    GetParam().apply(crate, ground, false);
    steps(10);
    EXPECT_EQ(log->count("enter"), 2) << "the pair collides again";
    // A crate still falling would be moving at about -4 by now. Near zero means that the floor
    // caught it again although it had already sunk in.
    EXPECT_NEAR(crate->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.5f) << "and the floor holds it";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContactsPartingTest,
    ::testing::Values(
        Parting{"LayerPair",
                [](GameObject* crate, GameObject* ground, bool apart) {
                    Physics2D::IgnoreLayerCollision(crate->layer(), ground->layer(), apart);
                    // Asked with the layers swapped: the setting belongs to the pair, whichever is
                    // named first. The collider case below checks the same for two colliders.
                    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(ground->layer(), crate->layer()), apart);
                }},
        Parting{"ColliderPair",
                [](GameObject* crate, GameObject* ground, bool apart) {
                    auto* a = crate->GetComponent<Collider2D>();
                    auto* b = ground->GetComponent<Collider2D>();
                    Physics2D::IgnoreCollision(a, b, apart);
                    EXPECT_EQ(Physics2D::GetIgnoreCollision(b, a), apart);
                }},
        Parting{"LayerChange",
                [](GameObject* crate, GameObject*, bool apart) {
                    // Here the pair of layers is ignored from the start and stays so; what parts
                    // the two is the crate moving to the ignored layer, and what joins them is
                    // moving back.
                    int ghost = LayerMask::NameToLayer("Effect");
                    Physics2D::IgnoreLayerCollision(ghost, LayerMask::NameToLayer("Platform"), true);
                    crate->setLayer(apart ? ghost : LayerMask::NameToLayer("Player1"));
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContactsTest, ALayerIgnoredAgainstItselfLetsItsBodiesOverlap) {
    // The revive holds the player's parts together at the origin this way.
    int player = LayerMask::NameToLayer("Player1");
    Physics2D::setGravity({0, 0});
    GameObject* a = box("A", {0, 0});
    GameObject* b = box("B", {0.5f, 0});
    a->setLayer(player);
    b->setLayer(player);
    // Without a third argument the call switches the collision off. Unless it covers a layer
    // paired with itself, the two boxes would push each other apart from their half-unit overlap.
    Physics2D::IgnoreLayerCollision(player, player);
    steps(10);
    EXPECT_FLOAT_EQ(b->transform().position().x, 0.5f);
    Physics2D::IgnoreLayerCollision(player, player, false);
    steps(100);
    // Separated unit boxes have centres 1 apart. The bound is a little lower because Box2D leaves
    // touching shapes a small overlap.
    EXPECT_GT(b->transform().position().x - a->transform().position().x, 0.98f)
        << "overlapping boxes are pushed apart again";
}

TEST_F(PhysicsContactsTest, ReportsAreDeliveredAfterTheStepAndSurviveChangesMadeInThem) {
    // Box2D aborts when bodies or joints change inside its step; a callback
    // doing all of that must be safe and take effect at the next step.
    GameObject* ground = floor(0);
    GameObject* crate = box("Crate", {0, 1});
    GameObject* victim = box("Victim", {3, 1});
    auto* log = crate->AddComponent<ContactLog>();
    auto* secondLog = crate->AddComponent<ContactLog>();  // must not hear anything once the object is off
    GameObject* spawned = nullptr;
    bool done = false;
    log->onReport = [&](const std::string& hook, Collider2D&) {
        // The callback runs for each report the log gets, while the changes may be made only once.
        // The flag also tells the test afterwards that the contact really happened.
        if (hook != "enter" || done) return;
        done = true;
        Destroy(victim);
        auto* weld = crate->AddComponent<FixedJoint2D>();  // to the world
        weld->breakForce = 1e9f;
        auto* hinge = ground->AddComponent<HingeJoint2D>();  // no body there: must not make a joint
        (void)hinge;
        spawned = box("Spawned", {0, 5});
        // With the floor turned into a trigger, nothing below holds the crate any more. If it
        // stays in place at the end, the weld made in this callback must be what holds it.
        ground->GetComponent<Collider2D>()->isTrigger = true;
        crate->setLayer(LayerMask::NameToLayer("Enemy1"));
        crate->GetComponent<Rigidbody2D>()->simulated = false;
        crate->GetComponent<Rigidbody2D>()->simulated = true;
        crate->GetComponent<BoxCollider2D>()->size = {2, 0.5f};
        crate->SetActive(false);  // the second log hears nothing after this
    };
    steps(60);
    ASSERT_TRUE(done);
    // The crate is switched off inside the first log's callback, so the second log on the same
    // object misses even the begin that was being delivered.
    EXPECT_EQ(secondLog->entries.size(), 0u);
    crate->SetActive(true);
    steps(2);
    EXPECT_EQ(scene().Find("Victim"), nullptr);
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform().position().y, 5) << "the body made in the callback falls";
    EXPECT_EQ(world->jointCount(), 1) << "the weld on the crate, nothing on the bodyless floor";
    float held = crate->transform().position().y;
    steps(20);
    // From rest, 20 steps of free fall would be 0.84 units, so a crate without its weld would be
    // far outside this tolerance.
    EXPECT_NEAR(crate->transform().position().y, held, 1e-3f) << "welded to the world";
}

TEST_F(PhysicsContactsTest, AnObjectDestroyedInACallbackHearsNoMoreReports) {
    GameObject* ground = floor(0);
    GameObject* crate = box("Crate", {0, 1});
    int heardFirst = 0, heardSecond = 0;
    crate->AddComponent<ContactLog>()->onReport = [&](const std::string&, Collider2D&) {
        ++heardFirst;
        // Destroys the object while its own report is being delivered. The second listener must
        // then be skipped for this same contact, yet the floor still gets its begin.
        Destroy(crate);
    };
    crate->AddComponent<ContactLog>()->onReport = [&](const std::string&, Collider2D&) { ++heardSecond; };
    auto* groundLog = ground->AddComponent<ContactLog>();
    steps(60);
    EXPECT_EQ(heardFirst, 1);
    EXPECT_EQ(heardSecond, 0) << "the object was already on its way out";
    EXPECT_EQ(scene().Find("Crate"), nullptr);
    EXPECT_EQ(groundLog->count("enter"), 1) << "the other side heard the contact";
    EXPECT_EQ(groundLog->count("exit"), 0) << "a destroyed collider sends no exit";
}

// Stays come in the same order every step, newest contact first, and a pair
// that parts stops them at once; one that lands again waits a step after its begin.
TEST_F(PhysicsContactsTest, StaysKeepTheirOrderAsContactsComeAndGo) {
    GameObject* ground = floor(0);
    // The three heights make the boxes land one after another: low, middle, high. Newest first
    // therefore means the reverse of that order.
    box("Low", {-3, 0.6f});
    GameObject* middle = box("Middle", {0, 2});
    box("High", {3, 4});
    auto* groundLog = ground->AddComponent<ContactLog>();
    // Each call moves the world on by one step and empties the log first, so the entries left
    // behind belong to that step alone. The checks on begins and exits between the calls depend on
    // this.
    auto staysOfLastStep = [&] {
        groundLog->entries.clear();
        steps(1);
        std::vector<std::string> stays;
        for (const auto& e : groundLog->entries)
            if (e.hook == "stay") stays.push_back(e.other);
        return stays;
    };
    steps(120);
    using Names = std::vector<std::string>;
    EXPECT_EQ(staysOfLastStep(), (Names{"High", "Middle", "Low"}));
    EXPECT_EQ(staysOfLastStep(), (Names{"High", "Middle", "Low"}));

    middle->GetComponent<Rigidbody2D>()->setPosition({0, 3});  // lifted clear of the floor
    EXPECT_EQ(staysOfLastStep(), (Names{"High", "Low"}));
    EXPECT_EQ(groundLog->count("exit"), 1);
    // The log is cleared in each round, so the loop ends with the entries of the step in which the
    // box landed. Two stays there are those of the boxes that never left the floor.
    for (int i = 0; i < 120 && !groundLog->count("enter"); ++i) staysOfLastStep();
    ASSERT_EQ(groundLog->count("enter"), 1) << "the lifted box never landed again";
    EXPECT_EQ(groundLog->count("stay"), 2) << "no stay in the step it landed in";
    EXPECT_EQ(staysOfLastStep(), (Names{"Middle", "High", "Low"})) << "its contact is now the newest";
}

}  // namespace
}  // namespace flail::test
