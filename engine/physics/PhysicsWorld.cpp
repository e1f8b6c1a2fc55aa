#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/StructureVersion.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFields.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"
#include "engine/time/Time.h"

namespace eng {

BodyRecord::BodyRecord() : ProxyInfo(Kind::Body) {}
BodyRecord::~BodyRecord() = default;

namespace {

// Solid contacts count as touching within this gap; Bullet keeps points a little past contact.
constexpr float kTouchDistance = 0.005f;

// Which pairs Bullet should even look at: the layer matrix, and only pairs that can produce events or a
// response (at least one dynamic body, or a trigger with something that moves).
bool ShouldPair(const ProxyInfo& a, const ProxyInfo& b) {
    if (!Layers::ShouldCollide(a.layer, b.layer)) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    if (a.mobility == Mobility::Dynamic || b.mobility == Mobility::Dynamic) return true;
    return (a.trigger || b.trigger) && (a.mobility != Mobility::Static || b.mobility != Mobility::Static);
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && ShouldPair(*a, *b);
    }
};

btTransform ShapePose(const Collider& c, const ColliderShape& d, Vector3 scale) {
    const Transform& t = c.transform();
    if (d.upright) return ToBt(t.position() + d.center, QuaternionIdentity());
    Quaternion q = t.rotation();
    return ToBt(t.position() + q * (d.center * scale), q);
}

btTransform BodyPose(const Rigidbody& rb) {
    return ToBt(rb.transform().position(), rb.transform().rotation());
}

Vector3 ScaleFor(const Collider& c, const ColliderShape& d) {
    return d.upright ? Vector3{1.f} : c.transform().lossyScale();
}

// Bullet damps by (1 - d)^dt; a drag coefficient scales velocity by 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    return Mathf::Clamp01(1.f - std::pow(1.f + drag * dt, -1.f / dt));
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return btVector3(HasAny(c, x) ? 0.f : 1.f, HasAny(c, y) ? 0.f : 1.f, HasAny(c, z) ? 0.f : 1.f);
}

bool IsChildOrSelf(const Transform& t, const Transform& of) {
    return &t == &of || t.IsChildOf(of);
}

// A shape's fields are a few dozen bytes: compared in words, without a call.
bool SameBytes(const std::byte* a, const std::byte* b, size_t n) {
    uint64_t diff = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        diff |= x ^ y;
    }
    for (; i < n; ++i)
        diff |= static_cast<uint64_t>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

// Bullet walks every object each step. It refreshes every box that is not static (static colliders get
// theirs from SyncCollider when they move): those are kept in a list of their own, and one whose poses are
// as they were at its last refresh keeps its box. It derives every kinematic body's velocity: those are kept
// in a list of their own.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::addRigidBody;
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        // A kinematic body of no mass carries the static flag too. Flags are set before an object is added.
        if (!o->isStaticObject() || o->isKinematicObject())
            _movable.push_back({o, o->getWorldTransform(), o->getInterpolationWorldTransform(), false});
    }
    void removeCollisionObject(btCollisionObject* o) override {
        Forget(o);
        btDiscreteDynamicsWorld::removeCollisionObject(o);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        if (body->isKinematicObject())
            _kinematic.push_back({body, dynamic_cast<PoseMotionState*>(body->getMotionState()), false});
    }
    void removeRigidBody(btRigidBody* body) override {
        std::erase_if(_kinematic, [body](const Kinematic& k) { return k.body == body; });
        Forget(body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }
    // Bullet derives each one's velocity from its last two poses every step. A body that stood still at the
    // last derivation, and whose pose and velocity nobody has set since, would get the very same answer.
    void saveKinematicState(btScalar dt) override {
        if (dt == btScalar(0)) return;
        for (Kinematic& k : _kinematic) {
            if (k.still && k.motion && !k.motion->written) continue;
            btRigidBody& body = *k.body;
            if (body.getActivationState() == ISLAND_SLEEPING || !body.isKinematicObject()) continue;
            btTransform from = body.getInterpolationWorldTransform();
            body.saveKinematicState(dt);
            k.still = from == body.getWorldTransform();
            if (k.motion) k.motion->written = false;
        }
    }
    // The island pass looks at every object in the world, static ones too, to wake and solve bodies that
    // move by themselves. With all of those asleep, no joints, and no awake kinematic body in a pair with
    // one, it would wake nothing and solve nothing.
    void calculateSimulationIslands() override {
        _islandsIdle = IslandsIdle();
        if (!_islandsIdle) btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void solveConstraints(btContactSolverInfo& info) override {
        if (!_islandsIdle) btDiscreteDynamicsWorld::solveConstraints(info);
    }
    // A box follows the object's pose, and a moving dynamic body's its next pose too; an object whose
    // poses are both as at its last refresh here would get the very same box. Anything that changes a
    // shape in place refreshes the box itself.
    void updateAabbs() override {
        constexpr size_t kAhead = 4;
        for (size_t i = 0; i < _movable.size(); ++i) {
            if (i + kAhead < _movable.size()) __builtin_prefetch(_movable[i + kAhead].object);
            Movable& m = _movable[i];
            btCollisionObject* o = m.object;
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            const btTransform& pose = o->getWorldTransform();
            const btTransform& next = o->getInterpolationWorldTransform();
            if (m.refreshed && pose == m.pose && next == m.next) continue;
            updateSingleAabb(o);
            m.pose = pose;
            m.next = next;
            m.refreshed = true;
        }
    }

private:
    bool IslandsIdle() {
        if (getNumConstraints() != 0) return false;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->getActivationState() != ISLAND_SLEEPING) return false;
        btDispatcher* d = getDispatcher();
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            if (Wakes(*m->getBody0(), *m->getBody1()) || Wakes(*m->getBody1(), *m->getBody0())) return false;
        }
        return true;
    }
    // As the island pass does: an awake kinematic body that responds to contacts wakes what it pairs with.
    static bool Wakes(const btCollisionObject& a, const btCollisionObject& b) {
        return a.isKinematicObject() && a.getActivationState() != ISLAND_SLEEPING && a.hasContactResponse() &&
               !b.isStaticOrKinematicObject();
    }
    bool _islandsIdle = false;
    void Forget(btCollisionObject* o) {
        std::erase_if(_movable, [o](const Movable& m) { return m.object == o; });
    }
    struct Movable {
        btCollisionObject* object;
        // The poses its box was last refreshed from.
        btTransform pose, next;
        bool refreshed;
    };
    std::vector<Movable> _movable;
    struct Kinematic {
        btRigidBody* body;
        PoseMotionState* motion;
        // Its last derivation was from two equal poses.
        bool still;
    };
    std::vector<Kinematic> _kinematic;
};

// Bullet runs the narrow phase of every pair with an awake party every step, and kinematic bodies and
// controllers never sleep: a still character standing in still zones would cost the same every step. A pair
// whose two objects are as they were at its last run keeps the manifold it has.
class Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&Dispatcher::NearCallback);
    }
    /// Counts physics steps; the one running now, or the last one run between steps.
    uint64_t step = 0;

    // The events read only whether a trigger overlaps what it pairs with; a compound's children come
    // through here too, carrying the compound's object.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override {
        if (type == BT_CONTACT_POINT_ALGORITHMS && (IsTrigger(a) || IsTrigger(b)) &&
            TriggerOverlapAlgorithm::Handles(*a->getCollisionShape(), *b->getCollisionShape()))
            return TriggerOverlapAlgorithm::Create(*this, shared, a, b);
        return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
    }

private:
    static bool IsTrigger(const btCollisionObjectWrapper* w) {
        const ProxyInfo* p = ProxyOf(w->getCollisionObject());
        return p && p->trigger;
    }
    // A pair's slot for its own use holds the step of its last narrow phase (a new pair starts at 0).
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(d);
        auto* a =
            const_cast<ProxyInfo*>(ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)));
        auto* b =
            const_cast<ProxyInfo*>(ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
        auto lastRun = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
        if (a && b && pair.m_algorithm && lastRun != 0) {
            uint64_t since = std::max(self.ChangedAt(*a, pair.m_pProxy0), self.ChangedAt(*b, pair.m_pProxy1));
            if (since <= lastRun) return;
        }
        pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(self.step));
        defaultNearCallback(pair, d, info);
    }
    // Poses move inside the step too (dynamic bodies integrate, kinematic ones follow their targets), so each
    // object's pose is compared once per step with the one it had.
    uint64_t ChangedAt(ProxyInfo& p, btBroadphaseProxy* proxy) const {
        if (p.poseCheckedAt != step) {
            p.poseCheckedAt = step;
            const btTransform& pose =
                static_cast<btCollisionObject*>(proxy->m_clientObject)->getWorldTransform();
            if (!(pose == p.lastPose)) {
                p.lastPose = pose;
                p.changedAt = step;
            }
        }
        return p.changedAt;
    }
};

struct BulletContext {
    // The global transform version after the last sync: when it has not moved, no collider has either.
    uint64_t probeStamp = 0;

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    BulletContext() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0));
    }
};

namespace {
// Queries find the current world's physics without a map lookup; a world's physics clears it when it goes.
const World* g_cachedWorld = nullptr;
PhysicsWorld* g_cachedPhysics = nullptr;
}  // namespace

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    if (w != g_cachedWorld) {
        g_cachedPhysics = &w->System<PhysicsWorld>();
        g_cachedWorld = w;
    }
    return g_cachedPhysics;
}

PhysicsWorld::PhysicsWorld() : _bt(std::make_unique<BulletContext>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (g_cachedPhysics == this) {
        g_cachedPhysics = nullptr;
        g_cachedWorld = nullptr;
    }
    for (auto& b : _bodies)
        RemoveBodyFromWorld(*b);
    for (auto& c : _colliders)
        if (c->object) _bt->world.removeCollisionObject(c->object.get());
    for (auto& c : _colliders)
        if (c->collider) c->collider->_record = nullptr;
    for (auto& b : _bodies)
        if (b->rb) b->rb->_record = nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return _bt->world;
}

// ---- Registration

void PhysicsWorld::Register(Collider& c) {
    if (c._record) return;
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    r->transform = &c.gameObject().transform();
    r->controller = dynamic_cast<CharacterController*>(&c);
    r->watch = _watches.size();
    c._record = r.get();
    _moves.Watch(c.gameObject().transform());
    AddOnObject(c.gameObject(), *r);
    _watches.emplace_back();
    // The step checks it before building it: the copies must be there already.
    Watch(*r);
    _colliders.push_back(std::move(r));
    _anyDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    ColliderRecord* r = c._record;
    if (!r) return;
    DetachCollider(*r);
    RemoveOnObject(c.gameObject(), *r);
    c._record = nullptr;
    size_t at = r->watch;
    assert(at < _colliders.size() && _colliders[at].get() == r);
    _colliders.erase(_colliders.begin() + static_cast<std::ptrdiff_t>(at));
    _watches.erase(_watches.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < _colliders.size(); ++i)
        _colliders[i]->watch = i;
    _events.RemoveCollider(c);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb._record) return;
    auto b = std::make_unique<BodyRecord>();
    b->rb = &rb;
    b->rigidbody = &rb;
    rb._record = b.get();
    _moves.Watch(rb.transform());
    AddOnObject(rb.gameObject(), *b);
    _bodies.push_back(std::move(b));
    for (auto& c : _colliders)
        if (IsChildOrSelf(c->collider->transform(), rb.transform())) c->dirty = true;
    _anyDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    BodyRecord* b = rb._record;
    if (!b) return;
    RemoveBodyFromWorld(*b);
    b->body.reset();
    b->compound.reset();
    for (auto& c : _colliders)
        if (c->host == b || c->rigidbody == &rb) {
            if (c->host == b) c->host = nullptr;
            c->dirty = true;
        }
    rb._record = nullptr;
    RemoveOnObject(rb.gameObject(), *b);
    std::erase_if(_bodies, [b](auto& p) { return p.get() == b; });
    _anyDirty = true;
}

void PhysicsWorld::AddOnObject(const SceneObject& o, ProxyInfo& p) {
    auto at = std::upper_bound(_onObject.begin(), _onObject.end(), &o,
                               [](const SceneObject* k, const auto& e) { return std::less<>{}(k, e.first); });
    _onObject.insert(at, {&o, &p});
}

PhysicsWorld::OnObject::iterator PhysicsWorld::LowerOnObject(const SceneObject& o) {
    return std::lower_bound(_onObject.begin(), _onObject.end(), &o,
                            [](const auto& e, const SceneObject* k) { return std::less<>{}(e.first, k); });
}

void PhysicsWorld::RemoveOnObject(const SceneObject& o, ProxyInfo& p) {
    auto it = std::find(LowerOnObject(o), _onObject.end(), std::pair<const SceneObject*, ProxyInfo*>{&o, &p});
    if (it != _onObject.end()) _onObject.erase(it);
}

BodyRecord* PhysicsWorld::FindHost(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->_record : nullptr;
}

// ---- Building Bullet objects

void PhysicsWorld::AttachCollider(ColliderRecord& r) {
    Collider& c = *r.collider;
    r.desc = c.Shape();
    Watch(r);
    r.scale = ScaleFor(c, r.desc);
    r.layer = c.gameObject().layer();
    r.trigger = c.isTrigger && !r.controller;
    r.rigidbody = r.controller ? nullptr : c.attachedRigidbody();
    r.version = c.transform().changeVersion();
    BodyRecord* host = r.controller ? nullptr : FindHost(c);
    bool concaveOnBody = host && !r.trigger && r.desc.kind == ColliderShape::Kind::Mesh && !r.desc.convex;
    if (concaveOnBody)
        Log::Warning("MeshCollider on '{}' moves with a rigidbody, so it collides as its convex hull",
                     c.name());
    r.shape = BuildShape(r.desc, r.scale, concaveOnBody);
    if (!r.shape.shape) return;
    r.shape.shape->setUserPointer(&r);
    if (host && !r.trigger) {
        r.host = host;
        host->children.push_back(&r);
        host->dirty = true;
        _anyDirty = true;
        return;
    }
    BuildOwnObject(r);
}

void PhysicsWorld::BuildOwnObject(ColliderRecord& r) {
    r.mobility = (r.controller || r.rigidbody) ? Mobility::Kinematic : Mobility::Static;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r.shape.shape.get());
    btTransform pose = ShapePose(*r.collider, r.desc, r.scale);
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    o->setUserPointer(static_cast<ProxyInfo*>(&r));
    o->setFriction(PhysicsMaterial::FrictionOf(r.collider->gameObject()));
    o->setRestitution(PhysicsMaterial::BouncinessOf(r.collider->gameObject()));
    int flags = r.mobility == Mobility::Static ? btCollisionObject::CF_STATIC_OBJECT
                                               : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    if (r.mobility == Mobility::Kinematic) o->setActivationState(DISABLE_DEACTIVATION);
    _bt->world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    r.object = std::move(o);
}

void PhysicsWorld::DetachCollider(ColliderRecord& r) {
    if (r.object) {
        _bt->world.removeCollisionObject(r.object.get());
        r.object.reset();
    }
    if (BodyRecord* host = r.host) {
        std::erase(host->children, &r);
        r.host = nullptr;
        // The compound still points at this shape; rebuild before the shape goes.
        RebuildBody(*host);
    }
    r.childIndex = -1;
    r.shape = BuiltShape{};
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& b) {
    if (b.body && b.body->isInWorld()) _bt->world.removeRigidBody(b.body.get());
}

void PhysicsWorld::RebuildBody(BodyRecord& b) {
    b.dirty = false;
    RemoveBodyFromWorld(b);
    b.body.reset();
    b.motion.reset();
    b.compound.reset();
    Rigidbody& rb = *b.rb;
    b.layer = rb.gameObject().layer();
    b.kinematic = rb.isKinematic;
    b.mobility = b.kinematic ? Mobility::Kinematic : Mobility::Dynamic;
    b.version = rb.transform().changeVersion();
    if (b.children.empty()) return;

    btTransform pose = BodyPose(rb);
    btTransform inv = pose.inverse();
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& c = *b.children[i];
        c.childIndex = static_cast<int>(i);
        c.version = c.collider->transform().changeVersion();
        b.compound->addChildShape(inv * ShapePose(*c.collider, c.desc, c.scale), c.shape.shape.get());
    }

    float mass = b.kinematic ? 0.f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // Each child's own inertia moved to the body origin (parallel axes), mass shared evenly.
        float share = mass / static_cast<float>(b.children.size());
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
            btVector3 local(0, 0, 0);
            b.compound->getChildShape(i)->calculateLocalInertia(share, local);
            btVector3 d = b.compound->getChildTransform(i).getOrigin();
            btVector3 d2 = d * d;
            float len2 = d.length2();
            inertia += local + share * btVector3(len2 - d2.x(), len2 - d2.y(), len2 - d2.z());
        }
    }
    b.builtMass = rb.mass;
    b.motion = std::make_unique<PoseMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), b.compound.get(), inertia);
    // Bullet keeps one surface per body: the bounciest and the most slippery of its colliders'.
    info.m_friction = PhysicsMaterial::DefaultFriction;
    for (size_t i = 0; i < b.children.size(); ++i) {
        const SceneObject& o = b.children[i]->collider->gameObject();
        info.m_restitution = std::max(info.m_restitution, PhysicsMaterial::BouncinessOf(o));
        info.m_friction = i == 0 ? PhysicsMaterial::FrictionOf(o)
                                 : std::min(info.m_friction, PhysicsMaterial::FrictionOf(o));
    }
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<ProxyInfo*>(&b));
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(ToBt(rb._velocity));
        b.body->setAngularVelocity(ToBt(rb._angularVelocity));
    }
    _bt->world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// ---- Keeping Bullet in step with the scene

void PhysicsWorld::Watch(ColliderRecord& r) {
    ColliderWatch& w = _watches[r.watch];
    const Collider& c = *r.collider;
    w.trigger = &c.isTrigger;
    w.triggerSeen = c.isTrigger;
    w.object = &c.gameObject();
    w.layerSeen = w.object->layer();
    std::span<const std::byte> fields = ShapeFieldsOf(c);
    if (fields.size() > w.fieldsSeen.size()) fields = {};
    w.fields = fields.data();
    w.size = static_cast<uint8_t>(fields.size());
    if (!fields.empty()) std::memcpy(w.fieldsSeen.data(), fields.data(), fields.size());
    w.transformSeen = r.transform->changeVersion();
}

// Every step, for every collider: so it compares the collider's fields with their copies and reads nothing
// else. Layers and reparenting move counters of their own, so they are looked for only on the steps after
// one changed somewhere.
void PhysicsWorld::CheckComponentChanges() {
    const bool structure = StructureVersion::Current() != _structureSeen;
    _structureSeen = StructureVersion::Current();
    const bool layers = SceneObject::LayerChanges() != _layersSeen;
    _layersSeen = SceneObject::LayerChanges();
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < _watches.size(); ++i) {
        // The colliders lie anywhere in memory: ask for them a few records early.
        if (i + kAhead < _watches.size()) {
            __builtin_prefetch(_watches[i + kAhead].trigger);
            if (layers) __builtin_prefetch(_watches[i + kAhead].object);
        }
        ColliderWatch& w = _watches[i];
        bool triggerWritten = *w.trigger != w.triggerSeen;
        bool shapeWritten = w.size == 0 || !SameBytes(w.fields, w.fieldsSeen.data(), w.size);
        bool layerSet = layers && w.object->layer() != w.layerSeen;
        if (!triggerWritten && !shapeWritten && !layerSet && !structure) continue;
        ColliderRecord& r = *_colliders[i];
        Collider& c = *r.collider;
        bool changed = false;
        if (triggerWritten) {
            w.triggerSeen = c.isTrigger;
            changed = (c.isTrigger && !r.controller) != r.trigger;
        }
        if (shapeWritten) {
            // Bytes can differ where values do not (0 and -0): the shape decides.
            if (w.size) std::memcpy(w.fieldsSeen.data(), w.fields, w.size);
            changed = changed || !c.HasShape(r.desc);
        }
        if (layerSet) {
            w.layerSeen = w.object->layer();
            changed = changed || w.layerSeen != r.layer;
        }
        // A reparented collider may have changed rigidbody; only moved transforms can have been reparented.
        if (structure && !r.controller) {
            uint64_t v = r.transform->changeVersion();
            if (v != w.transformSeen) {
                w.transformSeen = v;
                changed = changed || c.attachedRigidbody() != r.rigidbody;
            }
        }
        if (changed) {
            r.dirty = true;
            _anyDirty = true;
        }
    }
    for (auto& b : _bodies)
        if (b->rb->isKinematic != b->kinematic || (layers && b->rb->gameObject().layer() != b->layer)) {
            b->dirty = true;
            _anyDirty = true;
        }
}

void PhysicsWorld::ResolveDirty() {
    if (!_anyDirty) return;
    _anyDirty = false;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        ColliderRecord& r = *_colliders[i];
        if (!r.dirty) continue;
        r.dirty = false;
        ++_colliderRefreshes;
        DetachCollider(r);
        AttachCollider(r);
    }
    for (auto& b : _bodies)
        if (b->dirty) RebuildBody(*b);
    _anyDirty = false;
}

void PhysicsWorld::SyncCollider(ColliderRecord& r, bool /*stepping*/) {
    if (!r.object) return;
    uint64_t v = r.transform->changeVersion();
    if (v == r.version) return;
    r.version = v;
    if (ScaleFor(*r.collider, r.desc) != r.scale) {
        ++_colliderRefreshes;
        DetachCollider(r);
        AttachCollider(r);
        return;
    }
    btTransform pose = ShapePose(*r.collider, r.desc, r.scale);
    // Touched but not moved, as when a parent is set where it already was: Bullet has this pose.
    if (pose == r.object->getWorldTransform()) return;
    ++_colliderRefreshes;
    r.object->setWorldTransform(pose);
    _bt->world.updateSingleAabb(r.object.get());
}

void PhysicsWorld::SyncBody(BodyRecord& b, bool stepping) {
    if (!b.body) return;
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.gameObject().transform();
    bool moved = t.changeVersion() != b.version;
    bool childMoved = false;
    for (ColliderRecord* c : b.children)
        childMoved |= c->collider->gameObject().transform().changeVersion() != c->version;
    if (childMoved) {
        for (ColliderRecord* c : b.children)
            if (ScaleFor(*c->collider, c->desc) != c->scale) {
                c->dirty = true;
                _anyDirty = true;
            }
        btTransform inv = BodyPose(rb).inverse();
        for (ColliderRecord* c : b.children) {
            b.compound->updateChildTransform(c->childIndex, inv * ShapePose(*c->collider, c->desc, c->scale),
                                             false);
            c->version = c->collider->transform().changeVersion();
        }
        b.compound->recalculateLocalAabb();
        b.changedAt = _bt->dispatcher.step + 1;
    }
    if (moved) {
        btTransform pose = BodyPose(rb);
        b.version = t.changeVersion();
        b.motion->setWorldTransform(pose);
        b.body->setWorldTransform(pose);
        if (!b.kinematic) {
            // Placed by hand: a teleport, not a motion to derive velocity from.
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
    }
    if (stepping && b.kinematic && (rb._hasMovePosition || rb._hasMoveRotation)) {
        btTransform target = b.body->getWorldTransform();
        if (rb._hasMovePosition) target.setOrigin(ToBt(rb._movePosition));
        if (rb._hasMoveRotation) target.setRotation(ToBt(rb._moveRotation));
        b.motion->setWorldTransform(target);
    }
    if (moved || childMoved) _bt->world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::TakeTransforms() {
    if (StructureVersion::Current() == _transformsTakenAt) return;
    _transformsTakenAt = StructureVersion::Current();
    for (auto& r : _colliders) {
        Transform& t = r->collider->gameObject().transform();
        r->transform = &t;
        _moves.Watch(t);
    }
    for (auto& b : _bodies)
        _moves.Watch(b->rb->transform());
    // A replaced transform was not followed before it was taken: look at every record once.
    _syncAll = true;
}

void PhysicsWorld::SyncBodyOnce(BodyRecord& b, bool stepping) {
    if (b.syncedAt == _syncPass) return;
    b.syncedAt = _syncPass;
    SyncBody(b, stepping);
}

void PhysicsWorld::SyncMoved(bool stepping) {
    _moves.Take(_moved);
    if (_syncAll) {
        _syncAll = false;
        for (auto& r : _colliders)
            SyncCollider(*r, stepping);
        for (auto& b : _bodies)
            SyncBodyOnce(*b, stepping);
        return;
    }
    // A moved parent lists each watched transform under it, so every record that moved is reached here.
    for (Transform* t : _moved) {
        const SceneObject* o = &t->gameObject();
        for (auto it = LowerOnObject(*o); it != _onObject.end() && it->first == o; ++it) {
            if (it->second->kind == ProxyInfo::Kind::Body) {
                SyncBodyOnce(*static_cast<BodyRecord*>(it->second), stepping);
                continue;
            }
            auto& r = *static_cast<ColliderRecord*>(it->second);
            SyncCollider(r, stepping);
            if (r.host) SyncBodyOnce(*r.host, stepping);
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    TakeTransforms();
    ResolveDirty();
    if (_bt->probeStamp != 0 && Transform::GlobalChangeVersion() == _bt->probeStamp) return;
    ++_syncPass;
    SyncMoved(false);
    ResolveDirty();
    _bt->probeStamp = Transform::GlobalChangeVersion();
}

void PhysicsWorld::PushBodyState(BodyRecord& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb._sleepRequested) {
        rb._sleepRequested = false;
        rb._wakeRequested = false;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.motion->written = true;
        if (!b.kinematic) body.setActivationState(ISLAND_SLEEPING);
    }
    if (rb._wakeRequested) {
        rb._wakeRequested = false;
        if (!b.kinematic) body.activate(true);
    }
    if (b.kinematic) {
        rb._force = rb._torque = rb._deltaV = rb._deltaW = rb._torqueImpulse = Vector3{0.f};
        rb._velocitySet = rb._angularVelocitySet = false;
        return;
    }
    if (rb.mass != b.builtMass) {
        btVector3 inertia = body.getInvInertiaDiagLocal();
        float ratio = std::max(rb.mass, 1e-4f) / std::max(b.builtMass, 1e-4f);
        inertia = btVector3(inertia.x() > 0 ? ratio / inertia.x() : 0.f,
                            inertia.y() > 0 ? ratio / inertia.y() : 0.f,
                            inertia.z() > 0 ? ratio / inertia.z() : 0.f);
        body.setMassProps(std::max(rb.mass, 1e-4f), inertia);
        body.updateInertiaTensor();
        b.builtMass = rb.mass;
    }
    using RC = RigidbodyConstraints;
    body.setLinearFactor(
        Factors(rb.constraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    body.setAngularFactor(
        Factors(rb.constraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    body.setGravity(rb.useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
    body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
    if (rb._velocitySet) body.setLinearVelocity(ToBt(rb._velocity) * body.getLinearFactor());
    if (rb._angularVelocitySet) body.setAngularVelocity(ToBt(rb._angularVelocity) * body.getAngularFactor());
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(rb._deltaV) * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb._deltaW) * body.getAngularFactor());
    body.applyTorqueImpulse(ToBt(rb._torqueImpulse));
    body.applyCentralForce(ToBt(rb._force));
    body.applyTorque(ToBt(rb._torque));
    rb._force = rb._torque = rb._deltaV = rb._deltaW = rb._torqueImpulse = Vector3{0.f};
    rb._velocitySet = rb._angularVelocitySet = false;

    bool continuous = rb.collisionDetectionMode != CollisionDetectionMode::Discrete;
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = (hi - lo) * 0.5f;
    float smallest = std::min({ext.x(), ext.y(), ext.z()});
    body.setCcdMotionThreshold(continuous ? smallest * 0.5f : 0.f);
    body.setCcdSweptSphereRadius(continuous ? smallest * 0.4f : 0.f);
    b.preStepVelocity = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::PullBodyState(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    bool write = b.kinematic ? (rb._hasMovePosition || rb._hasMoveRotation) : body.isActive();
    if (write) {
        const btTransform& pose = body.getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.version = t.changeVersion();
        for (ColliderRecord* c : b.children)
            c->version = c->collider->transform().changeVersion();
    }
    rb._hasMovePosition = rb._hasMoveRotation = false;
    if (!b.kinematic) {
        rb._velocity = FromBt(body.getLinearVelocity());
        rb._angularVelocity = FromBt(body.getAngularVelocity());
        rb._sleeping = body.getActivationState() == ISLAND_SLEEPING;
    }
}

// ---- The step

void PhysicsWorld::FixedStep() {
    float dt = Time::fixedDeltaTime();
    TakeTransforms();
    CheckComponentChanges();
    ResolveDirty();
    // Bodies outside Bullet (no solid collider) and dynamic bodies are placed by MovePosition directly.
    ++_syncPass;
    for (auto& b : _bodies) {
        Rigidbody& rb = *b->rb;
        if (b->body && b->kinematic) {
            // Bullet derives its velocity from the move: it is synced whether or not its transform moved.
            if (rb._hasMovePosition || rb._hasMoveRotation) _kinematicMoves.push_back(b.get());
            continue;
        }
        if (rb._hasMovePosition) rb.transform().SetPosition(rb._movePosition);
        if (rb._hasMoveRotation) rb.transform().SetRotation(rb._moveRotation);
        rb._hasMovePosition = rb._hasMoveRotation = false;
    }
    SyncMoved(true);
    for (BodyRecord* b : _kinematicMoves)
        SyncBodyOnce(*b, true);
    _kinematicMoves.clear();
    ResolveDirty();
    for (auto& b : _bodies)
        if (b->body) PushBodyState(*b, dt);

    ++_bt->dispatcher.step;
    _bt->world.stepSimulation(dt, 0, dt);

    for (auto& b : _bodies)
        if (b->body) PullBodyState(*b);
    // Everything moved so far is in Bullet already; the event handlers below start a fresh account.
    _bt->probeStamp = Transform::GlobalChangeVersion();
    // Kept across steps for its storage; a handler cannot start another step, so nothing reenters it.
    _events.RaiseWaitingExits();
    _frame.Clear();
    CollectPairs(_frame);
    _events.Deliver(_frame);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const ProxyInfo* p = ProxyOf(object);
    if (!p) return nullptr;
    if (p->kind == ProxyInfo::Kind::Collider) return static_cast<const ColliderRecord*>(p)->collider;
    auto* b = static_cast<const BodyRecord*>(p);
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
        return b->children[childIndex]->collider;
    return b->children.size() == 1 ? b->children[0]->collider : nullptr;
}

const btCollisionObject* PhysicsWorld::ObjectOf(const Collider& c) const {
    if (!c._record) return nullptr;
    if (c._record->object) return c._record->object.get();
    return c._record->host ? c._record->host->body.get() : nullptr;
}

const ColliderRecord* PhysicsWorld::RecordOf(const Collider& c) const {
    return c._record;
}

void PhysicsWorld::CollectPairs(PhysicsEvents::Frame& frame) {
    auto velocityOf = [](const btCollisionObject* o) {
        const ProxyInfo* p = ProxyOf(o);
        if (p && p->kind == ProxyInfo::Kind::Body) return static_cast<const BodyRecord*>(p)->preStepVelocity;
        return Vector3{0.f};
    };
    auto isTrigger = [](const btCollisionObject* o) {
        const ProxyInfo* p = ProxyOf(o);
        return p && p->trigger;
    };
    btDispatcher& d = _bt->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        bool trigger = isTrigger(oa) || isTrigger(ob);
        // A manifold's points mostly name one pair of colliders: look it up once.
        Collider *lastA = nullptr, *lastB = nullptr;
        size_t last = 0;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > (trigger ? 0.f : kTouchDistance)) continue;
            Collider* ca = ColliderOf(oa, pt.m_index0);
            Collider* cb = ColliderOf(ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            bool same = ca == lastA && cb == lastB;
            if (same && trigger) continue;
            if (!same) {
                last = static_cast<size_t>(&frame.Touch(ca, cb, trigger, velocityOf(oa), velocityOf(ob)) -
                                           frame.pairs.data());
                lastA = ca;
                lastB = cb;
            }
            if (trigger) continue;
            auto& pair = frame.pairs[last];
            bool swapped = pair.a != ca;
            Vector3 n = FromBt(pt.m_normalWorldOnB);
            Vector3 p = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            pair.contacts.push_back({p, swapped ? -n : n, pt.getDistance()});
        }
    }
}

// ---- Controller sweeps

namespace {

struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback {
    ControllerSweep(const PhysicsWorld& w, const btCollisionObject* self, int layer, const btVector3& from,
                    const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(w), self(self), layer(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        const ProxyInfo* p = ProxyOf(o);
        return p && !p->trigger && Layers::ShouldCollide(layer, p->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.ColliderOf(r.m_hitCollisionObject, child);
        if (!c) return m_closestHitFraction;
        hitCollider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsWorld& world;
    const btCollisionObject* self;
    int layer;
    Collider* hitCollider = nullptr;
};

}  // namespace

bool PhysicsWorld::SweepController(const CharacterController& cc, const btConvexShape& shape, Vector3 from,
                                   Vector3 to, SweepHit& hit) {
    btTransform a = ToBt(from, QuaternionIdentity()), b = ToBt(to, QuaternionIdentity());
    ControllerSweep cb(*this, ObjectOf(cc), cc.gameObject().layer(), a.getOrigin(), b.getOrigin());
    _bt->world.convexSweepTest(&shape, a, b, cb, 0.f);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = SafeNormalize(FromBt(cb.m_hitNormalWorld));
    hit.collider = cb.hitCollider;
    return true;
}

}  // namespace eng
