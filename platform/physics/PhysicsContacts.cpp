// Contacts: which pairs may touch (layers, ignored pairs), what Box2D reports
// during the step (recorded only), and the delivery of the reports to the
// objects' components after the step.
#include <algorithm>
#include <bit>

#include "platform/physics/internal/PhysicsInternal.h"
#include "platform/scene/Scene.h"

namespace flail::physics {
namespace {

ColliderRecord* recordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

// Which reports an object's components take; objects that take none get
// none built for them.
uint8_t listens(const GameObject& o, ListenerCache& cache) {
    const auto& components = o.components();
    size_t key = components.size() ^ (components.empty() ? 0 : reinterpret_cast<size_t>(components.back().get()));
    if (key != cache.key) {
        cache.key = key;
        cache.which.fill(0);
        for (size_t i = 0; i < components.size() && i < 64; ++i)
            for (int k = 0; k < kReportKinds; ++k)
                if (components[i]->usesHooks(kHookCollisionEnter << k)) cache.which[size_t(k)] |= uint64_t(1) << i;
        cache.kinds = components.size() > 64 ? kAllReports : 0;
        for (int k = 0; k < kReportKinds; ++k)
            if (cache.which[size_t(k)]) cache.kinds |= uint8_t(1u << k);
    }
    return cache.kinds;
}

int kindOf(const ContactReport& rep) { return int(rep.kind) + (rep.trigger ? int(TriggerEnter) : 0); }

// The side of a report of `kind`; an empty one when its collider is gone.
ContactSide sideOf(ColliderRecord* r, int kind) {
    ContactSide s;
    if (!r || !r->owner) return s;
    s.collider = r;
    s.listens = r->listening >> kind & 1;
    if (r->body && r->body->owner) s.body = r->body;
    return s;
}

const Ref<Rigidbody2D> noBody;

bool receives(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

// Calls `call` on each component of `o` that takes the report (bit i of
// `which`; all past 63 may), checking before each call that the object is
// still there and active: a callback may destroy or deactivate anything. An
// object is there while `owner` (its collider's or body's record's) is set:
// components go with their object.
template <class Owner, class Call>
void callListeners(GameObject& o, uint64_t which, Owner* const& owner, const char* what, Call& call) {
    // Components are only removed at the end of the frame; the count is
    // taken first so one added by a callback waits for the next report.
    size_t count = o.components().size();
    uint64_t first64 = count >= 64 ? which : which & ((uint64_t(1) << count) - 1);
    for (size_t i = first64 ? size_t(std::countr_zero(first64)) : 64; i < count;) {
        if (!owner || !receives(&o) || i >= o.components().size()) break;
        Component& c = *o.components()[i];
        Scene::guardedCall(c, what, [&] { call(c); });
        if (i < 63) {
            uint64_t rest = first64 & (~uint64_t(0) << (i + 1));
            i = rest ? size_t(std::countr_zero(rest)) : 64;
        } else {
            ++i;
        }
    }
}

// The side's collider's object, then its body's object when that is another one.
template <class Call>
void forEachReceiver(const ContactSide& side, int kind, const char* what, Call&& call) {
    ColliderRecord& collider = *side.collider;
    GameObject* own = &collider.owner->gameObject();
    BodyRecord* body = side.body;
    GameObject* bodys = body && body->owner ? &body->owner->gameObject() : nullptr;
    callListeners(*own, collider.listeners.which[size_t(kind)], collider.owner, what, call);
    if (bodys && bodys != own) callListeners(*bodys, body->listeners.which[size_t(kind)], body->owner, what, call);
}

}  // namespace

// Refreshed at each sync: no game code runs from there until the delivery.
void refreshListening(ColliderRecord& r) {
    GameObject& own = r.owner->gameObject();
    r.listening = listens(own, r.listeners);
    if (r.body && r.body->owner && &r.body->owner->gameObject() != &own)
        r.listening |= listens(r.body->owner->gameObject(), r.body->listeners);
}

bool World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderRecord* a = recordOf(fa);
    ColliderRecord* b = recordOf(fb);
    if (!a || !b) return true;
    if (!a->owner || !b->owner) return false;
    if (!(layerMasks_[size_t(a->layer)] & (1u << b->layer))) return false;
    const Collider2D& ca = *a->owner;
    const Collider2D& cb = *b->owner;
    return !ca.ignoredPairs_ || !cb.ignoredPairs_ || !ignoredPairs_.count(pairKey(ca.id_, cb.id_));
}

void World::record(ContactReport::Kind kind, b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    bool trigger = fa->IsSensor() || fb->IsSensor();
    int reportKind = int(kind) + (trigger ? int(TriggerEnter) : 0);
    ContactSide a = sideOf(recordOf(fa), reportKind), b = sideOf(recordOf(fb), reportKind);
    if (!a.listens && !b.listens) return;
    ContactReport& rep = reports_.emplace_back();
    rep.kind = kind;
    rep.trigger = trigger;
    rep.a = a;
    rep.b = b;
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    rep.velocityA = toVector(ba->GetLinearVelocity());
    rep.velocityB = toVector(bb->GetLinearVelocity());
    if (rep.trigger || kind == ContactReport::Exit) return;
    b2WorldManifold world;
    c->GetWorldManifold(&world);
    rep.pointCount = c->GetManifold()->pointCount;
    rep.normal = toVector(world.normal);
    for (int i = 0; i < rep.pointCount; ++i) {
        rep.points[size_t(i)] = toVector(world.points[i]);
        rep.separations[size_t(i)] = world.separations[i];
    }
    if (rep.pointCount > 0) {
        rep.velocityA = toVector(ba->GetLinearVelocityFromWorldPoint(world.points[0]));
        rep.velocityB = toVector(bb->GetLinearVelocityFromWorldPoint(world.points[0]));
    }
}

void World::BeginContact(b2Contact* c) {
    // Box2D's list only ever gains contacts at its head and loses them in
    // place, so the next touching contact after this one in it says where
    // this one goes among the touching.
    b2Contact* next = c->GetNext();
    while (next && !next->IsTouching()) next = next->GetNext();
    auto at = touching_.end();
    if (next) at = std::find_if(touching_.begin(), touching_.end(), [next](const Touching& t) { return t.contact == next; });
    touching_.insert(at, {c, contactStep_});
    record(ContactReport::Enter, c);
}

// Also called outside the step when a fixture or body goes away.
void World::EndContact(b2Contact* c) {
    auto it = std::find_if(touching_.begin(), touching_.end(), [c](const Touching& t) { return t.contact == c; });
    if (it != touching_.end()) touching_.erase(it);
    record(ContactReport::Exit, c);
}

// Stay: every step after the one a contact began in, while it touches.
void World::collectStays() {
    if (!(listening_ & (1u << CollisionStay | 1u << TriggerStay))) return;
    for (const Touching& t : touching_)
        if (t.begunAt != contactStep_) record(ContactReport::Stay, t.contact);
}

void World::deliver() {
    // Callbacks never reach into Box2D's lists (world changes wait for the
    // next sync), but take the reports anyway so nothing they do can add to them.
    std::vector<ContactReport> reports = std::move(reports_);
    reports_.clear();
    for (const ContactReport& rep : reports) {
        if (rep.a.listens) deliverTo(rep, rep.a, rep.b, true);
        if (rep.b.listens) deliverTo(rep, rep.b, rep.a, false);
    }
    reports.clear();
    if (reports_.empty()) reports_ = std::move(reports);  // keep the capacity
}

// One side's report. Either collider may be gone by now.
void World::deliverTo(const ContactReport& rep, const ContactSide& own, const ContactSide& other, bool ownIsA) {
    static const char* const triggerHooks[] = {"trigger enter", "trigger stay", "trigger exit"};
    static const char* const contactHooks[] = {"contact begin", "contact stay", "contact end"};
    if (!own.collider || !own.collider->owner || !other.collider || !other.collider->owner) return;
    if (rep.trigger) {
        forEachReceiver(own, kindOf(rep), triggerHooks[rep.kind], [&](Component& c) {
            Collider2D* o = other.collider->owner;
            if (!o) return;
            switch (rep.kind) {
                case ContactReport::Enter: c.OnTriggerEnter2D(*o); break;
                case ContactReport::Stay: c.OnTriggerStay2D(*o); break;
                case ContactReport::Exit: c.OnTriggerExit2D(*o); break;
            }
        });
        return;
    }
    // One side hears the normal pointing from the other collider toward itself.
    ColliderRecord& me = *own.collider;
    Collision2D& col = me.heard;
    if (me.heardAt != recordsFreed_) {
        me.heardFrom = nullptr;
        me.heardFromBody = me.heardOwnBody = &me;
        me.heardAt = recordsFreed_;
    }
    if (me.heardFrom != other.collider) {
        col.collider = other.collider->ref;
        col.gameObject = other.collider->objectRef;
        me.heardFrom = other.collider;
    }
    if (me.heardFromBody != other.body) {
        col.rigidbody = other.body ? other.body->ref : noBody;
        me.heardFromBody = other.body;
    }
    if (me.heardOwnBody != own.body) {
        col.otherRigidbody = own.body ? own.body->ref : noBody;
        me.heardOwnBody = own.body;
    }
    Vector2 normal = ownIsA ? -rep.normal : rep.normal;
    col.contacts.resize(size_t(rep.pointCount));  // within the capacity reserved when the collider joined
    for (int i = 0; i < rep.pointCount; ++i)
        col.contacts[size_t(i)] = {rep.points[size_t(i)], normal, rep.separations[size_t(i)]};
    col.relativeVelocity = ownIsA ? rep.velocityB - rep.velocityA : rep.velocityA - rep.velocityB;
    forEachReceiver(own, kindOf(rep), contactHooks[rep.kind], [&](Component& c) {
        switch (rep.kind) {
            case ContactReport::Enter: c.OnCollisionEnter2D(col); break;
            case ContactReport::Stay: c.OnCollisionStay2D(col); break;
            case ContactReport::Exit: c.OnCollisionExit2D(col); break;
        }
    });
}

}  // namespace flail::physics
