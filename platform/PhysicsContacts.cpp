// Contacts: which pairs may touch (layers, ignored pairs), what Box2D reports
// during the step (recorded only), and the delivery of the reports to the
// objects' components after the step.
#include <algorithm>

#include "platform/PhysicsInternal.h"
#include "platform/Scene.h"

namespace flail::physics {
namespace {

ColliderRecord* recordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

bool isPhysicsComponent(const Component* c) {
    return dynamic_cast<const Rigidbody2D*>(c) || dynamic_cast<const Collider2D*>(c) ||
           dynamic_cast<const Joint2D*>(c);
}

// Objects whose components are all physics components take no reports, so
// none are built for them.
bool listens(const GameObject& o, ListenerCache& cache) {
    const auto& components = o.components();
    size_t key = components.size() ^ (components.empty() ? 0 : reinterpret_cast<size_t>(components.back().get()));
    if (key != cache.key) {
        cache.key = key;
        cache.listens = std::any_of(components.begin(), components.end(),
                                    [](const auto& c) { return !isPhysicsComponent(c.get()); });
    }
    return cache.listens;
}

bool listensAt(b2Fixture* f) {
    ColliderRecord* r = recordOf(f);
    if (!r || !r->owner) return false;
    if (listens(r->owner->gameObject(), r->listeners)) return true;
    return r->body && r->body->owner && listens(r->body->owner->gameObject(), r->body->listeners);
}

bool receives(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

// Calls `call` on every component of the side's objects, re-checking before
// each call that the object is still there and active: a callback may
// destroy or deactivate anything.
template <class Call>
void forEachReceiver(const ContactSide& side, const char* what, Call&& call) {
    for (const Ref<GameObject>* target : {&side.object, &side.bodyObject}) {
        GameObject* o = target->get();
        if (!receives(o)) continue;
        std::vector<Ref<Component>> components;
        for (Component* c : o->GetComponents<Component>()) components.emplace_back(c);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || !target->get() || !receives(o)) continue;
            Scene::guardedCall(*c, what, [&] { call(*c); });
        }
    }
}

}  // namespace

bool World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderRecord* a = recordOf(fa);
    ColliderRecord* b = recordOf(fb);
    if (!a || !b) return true;
    if (!a->owner || !b->owner) return false;
    if (!(layerMasks_[size_t(a->layer)] & (1u << b->layer))) return false;
    return ignoredPairs_.empty() || !ignoredPairs_.count(pairKey(a->owner->id_, b->owner->id_));
}

ContactSide World::sideOf(b2Fixture* f) {
    ContactSide s;
    ColliderRecord* r = recordOf(f);
    if (!r || !r->owner) return s;
    Collider2D& c = *r->owner;
    s.collider = &c;
    s.object = &c.gameObject();
    s.listens = listens(c.gameObject(), r->listeners);
    if (r->body && r->body->owner) {
        Rigidbody2D& rb = *r->body->owner;
        s.body = &rb;
        if (&rb.gameObject() != &c.gameObject()) {
            s.bodyObject = &rb.gameObject();
            s.listens = listens(rb.gameObject(), r->body->listeners) || s.listens;
        }
    }
    return s;
}

ContactReport World::reportOf(ContactReport::Kind kind, b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ContactReport rep;
    rep.kind = kind;
    rep.trigger = fa->IsSensor() || fb->IsSensor();
    rep.a = sideOf(fa);
    rep.b = sideOf(fb);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    rep.velocityA = toVector(ba->GetLinearVelocity());
    rep.velocityB = toVector(bb->GetLinearVelocity());
    if (rep.trigger || kind == ContactReport::Exit) return rep;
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
    return rep;
}

void World::BeginContact(b2Contact* c) {
    begunThisStep_.push_back(c);
    if (listensAt(c->GetFixtureA()) || listensAt(c->GetFixtureB()))
        reports_.push_back(reportOf(ContactReport::Enter, c));
}

// Also called outside the step when a fixture or body goes away.
void World::EndContact(b2Contact* c) {
    if (listensAt(c->GetFixtureA()) || listensAt(c->GetFixtureB()))
        reports_.push_back(reportOf(ContactReport::Exit, c));
}

// Stay: every step after the one a contact began in, while it touches.
void World::collectStays() {
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        if (std::find(begunThisStep_.begin(), begunThisStep_.end(), c) != begunThisStep_.end()) continue;
        if (listensAt(c->GetFixtureA()) || listensAt(c->GetFixtureB()))
            reports_.push_back(reportOf(ContactReport::Stay, c));
    }
    begunThisStep_.clear();
}

namespace {

// One side's view: `own` is told about `other`. The manifold normal points
// from a to b; a side hears it pointing from the other collider toward itself.
void deliverSide(const ContactReport& rep, const ContactSide& own, const ContactSide& other, bool ownIsA) {
    if (!own.listens || !own.collider || !other.collider) return;
    static const char* const triggerHooks[] = {"trigger enter", "trigger stay", "trigger exit"};
    static const char* const contactHooks[] = {"contact begin", "contact stay", "contact end"};
    if (rep.trigger) {
        forEachReceiver(own, triggerHooks[rep.kind], [&](Component& c) {
            Collider2D* o = other.collider.get();
            if (!o) return;
            switch (rep.kind) {
                case ContactReport::Enter: c.OnTriggerEnter2D(*o); break;
                case ContactReport::Stay: c.OnTriggerStay2D(*o); break;
                case ContactReport::Exit: c.OnTriggerExit2D(*o); break;
            }
        });
        return;
    }
    Collision2D col;
    col.collider = other.collider;
    col.otherCollider = own.collider;
    col.gameObject = other.object;
    col.rigidbody = other.body;
    col.otherRigidbody = own.body;
    Vector2 normal = ownIsA ? -rep.normal : rep.normal;
    for (int i = 0; i < rep.pointCount; ++i)
        col.contacts.push_back({rep.points[size_t(i)], normal, rep.separations[size_t(i)]});
    col.relativeVelocity = ownIsA ? rep.velocityB - rep.velocityA : rep.velocityA - rep.velocityB;
    forEachReceiver(own, contactHooks[rep.kind], [&](Component& c) {
        switch (rep.kind) {
            case ContactReport::Enter: c.OnCollisionEnter2D(col); break;
            case ContactReport::Stay: c.OnCollisionStay2D(col); break;
            case ContactReport::Exit: c.OnCollisionExit2D(col); break;
        }
    });
}

}  // namespace

void World::deliver() {
    // Callbacks cannot reach Box2D (world changes wait for the next sync), but
    // take the list anyway so nothing they do can touch it.
    std::vector<ContactReport> reports = std::move(reports_);
    reports_.clear();
    for (const ContactReport& rep : reports) {
        deliverSide(rep, rep.a, rep.b, true);
        deliverSide(rep, rep.b, rep.a, false);
    }
    reports.clear();
    if (reports_.empty()) reports_ = std::move(reports);  // keep the capacity
}

}  // namespace flail::physics
