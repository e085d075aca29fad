#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"
#include "engine/physics/bullet_glue.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/particle_hits.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle.h"

namespace cw {
namespace {

// What a Bullet object's user pointer holds.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };
// Contact points closer than this count as touching.
constexpr float kTouchDistance = 0.01f;
constexpr float kFallLimit = -100;
constexpr float kMaxQueryDistance = 1e5f;

struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const Pose&) const = default;
};

Pose WorldPose(const Transform& t) {
  return {t.position(), t.rotation()};
}
btTransform ToBtTransform(const Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}
Pose ToPose(const btTransform& t) {
  return {ToVec(t.getOrigin()), ToQuat(t.getRotation())};
}
Pose Inverse(const Pose& p) {
  const Quat r = glm::inverse(p.rotation);
  return {r * -p.position, r};
}
Pose operator*(const Pose& a, const Pose& b) {
  return {a.position + a.rotation * b.position, a.rotation * b.rotation};
}

// Where a collider's shape sits in the world; 2D shapes lie flat in x-y and turn about z only.
Pose ColliderPose(Pose p, Vec3 scale, Vec3 center, bool is2D) {
  if (is2D) {
    const Vec3 right = p.rotation * kRight;
    p.rotation = AngleAxis(glm::degrees(std::atan2(right.y, right.x)), kForward);
    p.position.z = 0;
  }
  p.position += p.rotation * (center * scale);
  return p;
}

}  // namespace

struct BodyProxy;

struct ColliderProxy {
  ColliderBase* collider = nullptr;
  uint64_t serial = 0;         // order of joining: contacts of one step are delivered in this order
  size_t index = 0;            // in Impl::colliders
  Rigidbody* owner = nullptr;  // rigid body this collider belongs to (contacts reach its object too)
  BodyProxy* body = nullptr;   // the body whose shape holds this one (solid colliders of a body)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // colliders that stand alone
  bool built = false;
  bool trigger = false;
  // What the shape and pose were built from, to see cheaply whether anything changed.
  Vec3 scale{1};
  Vec4 params{0};
  Vec3 center{0};
  Pose objectPose;
  Pose local;  // parts of a body: pose around the body's centre of mass
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  size_t index = 0;  // in Impl::bodies
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;  // stands in while the body has no collider
  std::vector<ColliderProxy*> parts;
  bool shapeDirty = true;
  bool inWorld = false;
  bool fallen = false;
  Pose pose;  // the transform's pose as last read or written
  // Settings the body was built with.
  bool kinematic = false;
  float mass = 0;
  bool gravity = true;
  RigidbodyConstraints constraints;
  Vec3 centerOfMass{0};
};

// Two colliders in contact, the one that joined the world first as `a`.
struct ContactPair {
  ColliderBase* a;
  ColliderBase* b;
  uint64_t serialA, serialB;
  enum Kind : uint8_t { kTriggerPair, kCollisionPair, k2DPair } kind;
  bool operator<(const ContactPair& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
  bool operator==(const ContactPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
};

struct ContactEvent {
  ContactPair pair;
  bool enter;
};

// Calls `fn` on every proxy of `list`, in a scattered order: Bullet's broadphase files what joins it
// into a tree by nearness, one at a time, and a scene's colliders come row by row, which would grow
// that tree into a long chain that every insertion walks. The order steps through the list by a
// stride of about 0.618 of its length, coprime to it.
template <class Proxy, class F>
void ForScattered(const std::vector<std::unique_ptr<Proxy>>& list, F&& fn) {
  const size_t n = list.size();
  size_t stride = std::max<size_t>(1, static_cast<size_t>(n * 0.618));
  while (std::gcd(stride, n) > 1) ++stride;
  for (size_t k = 0, i = 0; k < n; ++k, i = (i + stride) % n) fn(*list[i]);
}

// Removes the proxy at `i` in constant time; the one moved into its place learns its new index.
template <class Proxy>
void SwapRemove(std::vector<std::unique_ptr<Proxy>>& list, size_t i) {
  std::swap(list[i], list.back());
  list[i]->index = i;
  list.pop_back();
}

// The narrow phase. Pairs of lone boxes of which one has no contact response (triggers, 2D) only need
// to know whether they touch: an overlap test answers that for a fraction of what Bullet's box-box
// contact generator costs, which is most of a step where many triggers are.
class Dispatcher : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { setNearCallback(&Near); }
  // The box pairs found touching in the last step.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touchingBoxes;

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (sa->getShapeType() != BOX_SHAPE_PROXYTYPE || sb->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        (a->hasContactResponse() && b->hasContactResponse())) {
      defaultNearCallback(pair, d, info);
      return;
    }
    // Two resting objects keep what was found when one of them last moved, as contact points do.
    int& touching = pair.m_internalTmpValue;
    if (d.needsCollision(a, b))
      touching = BoxesTouch(*static_cast<const btBoxShape*>(sa), a->getWorldTransform(),
                            *static_cast<const btBoxShape*>(sb), b->getWorldTransform(), kTouchDistance);
    else if (a->isActive() || b->isActive())
      touching = 0;
    if (touching) static_cast<Dispatcher&>(d).touchingBoxes.emplace_back(a, b);
  }
};

// Bullet's contact pools, sized for the few contacts a scene of this game holds; Bullet allocates
// past a full pool, and its default pools (about 4 MB, cleared at once) cost start-up time.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& o) : owner(o) { CreateWorld(); }
  ~Impl() { DestroyWorld(); }

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config{SmallPools()};
  std::unique_ptr<Dispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<Vehicle*> vehicles;
  std::vector<btCollisionObject*> woken;  // resting objects made active for one step because they moved
  std::vector<ContactPair> pairs, current;
  std::vector<ContactEvent> events;
  ParticleHits particles;
  bool dirty = false;
  uint64_t nextSerial = 1;
  int restingBuilt = 0;  // leaves of the broadphase's tree of resting colliders when it was last built

  // ---- the Bullet world ----

  void CreateWorld() {
    dispatcher = std::make_unique<Dispatcher>(&config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), &config);
    world->setGravity(ToBt(owner.gravity_));
    // Resting colliders are left out of the per-step bounds update; the sync updates those that move.
    world->setForceUpdateAllAabbs(false);
    broadphase->m_deferedcollide = true;
  }

  void DestroyWorld() {
    for (Vehicle* v : vehicles) v->Detach();
    for (auto& c : colliders) Unbuild(*c);
    for (auto& b : bodies) {
      RemoveFromWorld(*b);
      b->body.reset();
      b->compound.reset();
      b->shapeDirty = true;
      b->fallen = false;
    }
    woken.clear();
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
  }

  void Reset() {
    DestroyWorld();
    CreateWorld();
    pairs.clear();
    events.clear();
    particles.Clear();
    dirty = true;
    restingBuilt = 0;
  }

  // ---- colliders ----

  void Wake(btCollisionObject& o) {
    if (o.isStaticObject() && o.getUserIndex2() == 0) {
      o.forceActivationState(ACTIVE_TAG);
      o.setUserIndex2(1);
      woken.push_back(&o);
    }
  }

  void SleepWoken() {
    for (btCollisionObject* o : woken) {
      o->forceActivationState(ISLAND_SLEEPING);
      o->setUserIndex2(0);
    }
    woken.clear();
  }

  // Where the collider's shape sits, from its object's pose.
  static Pose PoseOf(const ColliderProxy& p) {
    return ColliderPose(p.objectPose, p.scale, p.center, p.collider->Is2D());
  }

  void Build(ColliderProxy& p, Rigidbody* owner, BodyProxy* body) {
    ColliderBase& c = *p.collider;
    p.owner = owner;
    p.trigger = c.Trigger();
    p.scale = c.transform().lossyScale();
    p.params = c.ShapeParams();
    p.center = c.LocalCenter();
    p.objectPose = WorldPose(c.transform());
    p.shape = c.CreateShape(p.scale);
    p.built = true;
    if (body) {
      RemoveFromWorld(*body);
      body->parts.push_back(&p);
      body->shapeDirty = true;
      p.body = body;
      return;
    }
    p.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    o.setWorldTransform(ToBtTransform(PoseOf(p)));
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (p.trigger || c.Is2D() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setUserPointer(&p);
    o.setUserIndex(kColliderObject);
    o.setUserIndex2(0);
    const int group = c.Is2D() ? kGroup2D : p.trigger ? kGroupTrigger : kGroupFixed;
    const int mask = c.Is2D() ? kMask2D : p.trigger ? kMaskTrigger : kMaskFixed;
    world->addCollisionObject(&o, group, mask);
    Wake(o);  // so that overlaps at setup are seen on the next step
  }

  void Unbuild(ColliderProxy& p) {
    if (p.object) {
      std::erase(woken, p.object.get());
      world->removeCollisionObject(p.object.get());
      p.object.reset();
    }
    if (p.body) {
      RemoveFromWorld(*p.body);  // before its compound loses this shape
      std::erase(p.body->parts, &p);
      p.body->shapeDirty = true;
      p.body = nullptr;
    }
    p.shape.reset();
    p.built = false;
  }

  // Replaces a collider's shape after its size or scale changed.
  void Reshape(ColliderProxy& p, Vec3 scale, Vec4 params) {
    p.scale = scale;
    p.params = params;
    if (p.body) {
      RemoveFromWorld(*p.body);
      p.shape = p.collider->CreateShape(scale);
      p.body->shapeDirty = true;
      return;
    }
    auto shape = p.collider->CreateShape(scale);
    p.object->setCollisionShape(shape.get());
    // Cached collision algorithms may refer to the old shape.
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p.object->getBroadphaseHandle(), dispatcher.get());
    p.shape = std::move(shape);
  }

  // Moves a body's part when its object moved on the body (a tipping trailer, a turning arm).
  void FollowPart(ColliderProxy& p) {
    BodyProxy& b = *p.body;
    if (!b.body) return;
    const Pose objectPose = WorldPose(p.collider->transform());
    const Vec3 center = p.collider->LocalCenter();
    const Pose toLocal = Inverse(CenterOfMassPose(b, WorldPose(b.rb->transform())));
    const Pose now = toLocal * ColliderPose(objectPose, p.scale, center, false);
    if (glm::length(now.position - p.local.position) < 1e-4f && AngleBetween(now.rotation, p.local.rotation) < 0.1f)
      return;
    p.objectPose = objectPose;
    p.center = center;
    p.local = now;
    if (!b.compound) {
      b.shapeDirty = true;  // the lone shape is off the centre now: rebuild as a compound
      return;
    }
    const auto i = std::find(b.parts.begin(), b.parts.end(), &p) - b.parts.begin();
    b.compound->updateChildTransform(static_cast<int>(i), ToBtTransform(now));
  }

  // ---- rigid bodies ----

  void RemoveFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
  }

  Pose CenterOfMassPose(const BodyProxy& b, const Pose& objectPose) const {
    return objectPose * Pose{b.rb->centerOfMass, Quat(1, 0, 0, 0)};
  }

  void RebuildBody(BodyProxy& b) {
    RemoveFromWorld(b);
    Rigidbody& rb = *b.rb;
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.gravity = rb.useGravity;
    b.constraints = rb.constraints;
    b.centerOfMass = rb.centerOfMass;
    b.pose = WorldPose(rb.transform());
    const Pose com = CenterOfMassPose(b, b.pose);

    // The shape: the one collider as it is, or a compound of all of them placed around the centre of mass.
    btCollisionShape* shape = nullptr;
    b.compound.reset();
    const Pose toLocal = Inverse(com);
    for (ColliderProxy* p : b.parts) {
      p->objectPose = WorldPose(p->collider->transform());
      p->center = p->collider->LocalCenter();
      p->local = toLocal * PoseOf(*p);
    }
    if (b.parts.empty()) {
      if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
      shape = b.empty.get();
    } else if (b.parts.size() == 1 && glm::length(b.parts[0]->local.position) < 1e-5f &&
               AngleBetween(b.parts[0]->local.rotation, Quat(1, 0, 0, 0)) < 0.1f) {
      shape = b.parts[0]->shape.get();
    } else {
      b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
      for (ColliderProxy* p : b.parts) b.compound->addChildShape(ToBtTransform(p->local), p->shape.get());
      shape = b.compound.get();
    }

    const float mass = b.kinematic ? 0.0f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (b.parts.empty())
        inertia = btVector3(1, 1, 1) * (0.4f * mass);
      else
        shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
      b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
      b.body->setUserPointer(&b);
      b.body->setUserIndex(kBodyObject);
    } else {
      b.body->setCollisionShape(shape);
      b.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *b.body;
    int flags = 0;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.setWorldTransform(ToBtTransform(com));
    body.setInterpolationWorldTransform(ToBtTransform(com));
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setDamping(0, 0);  // drag is applied before each step, see PrepareBodies
    const uint32_t c = b.constraints.bits;
    using RC = RigidbodyConstraints;
    body.setLinearFactor(btVector3(c & RC::kFreezePositionX ? 0 : 1, c & RC::kFreezePositionY ? 0 : 1,
                                   c & RC::kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & RC::kFreezeRotationX ? 0 : 1, c & RC::kFreezeRotationY ? 0 : 1,
                                    c & RC::kFreezeRotationZ ? 0 : 1));
    body.setGravity(b.gravity ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
    body.setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb.velocity_));
    body.setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity_));
    body.updateInertiaTensor();
    const bool dynamic = !b.kinematic;
    if (!b.fallen) {
      world->addRigidBody(&body, dynamic ? kGroupDynamic : kGroupFixed, dynamic ? kMaskDynamic : kMaskFixed);
      b.inWorld = true;
    }
    b.shapeDirty = false;
  }

  bool SettingsChanged(const BodyProxy& b) const {
    const Rigidbody& rb = *b.rb;
    return b.kinematic != rb.isKinematic || b.mass != rb.mass || b.gravity != rb.useGravity ||
           !(b.constraints == rb.constraints) || b.centerOfMass != rb.centerOfMass;
  }

  // Brings the Bullet objects in line with the registered components after something joined,
  // left or changed what it belongs to.
  void Reconcile() {
    dirty = false;
    ForScattered(colliders, [&](ColliderProxy& p) {
      Rigidbody* rbOwner = p.collider->Is2D() ? nullptr : static_cast<Collider*>(p.collider)->attachedRigidbody();
      BodyProxy* ownerBody = rbOwner ? rbOwner->proxy_ : nullptr;
      if (!ownerBody) rbOwner = nullptr;
      const bool trigger = p.collider->Trigger();
      BodyProxy* want = trigger || p.collider->Is2D() ? nullptr : ownerBody;
      if (p.built && p.owner == rbOwner && p.body == want && p.trigger == trigger) return;
      Unbuild(p);
      Build(p, rbOwner, want);
    });
    ForScattered(bodies, [&](BodyProxy& b) {
      if (b.shapeDirty || !b.body) RebuildBody(b);
    });
  }

  // Gives Bullet the poses of everything that follows its transform.
  void SyncFromTransforms() {
    if (dirty) Reconcile();
    for (auto& up : colliders) {
      ColliderProxy& p = *up;
      ColliderBase& c = *p.collider;
      if (c.Trigger() != p.trigger) {
        dirty = true;
        continue;
      }
      const Transform& t = c.transform();
      const Vec3 scale = t.lossyScale();
      const Vec4 params = c.ShapeParams();
      const bool reshape = scale != p.scale || params != p.params;
      if (p.body) {
        if (reshape)
          Reshape(p, scale, params);
        else
          FollowPart(p);
        continue;
      }
      const Pose objectPose = WorldPose(t);
      const Vec3 center = c.LocalCenter();
      if (!reshape && objectPose == p.objectPose && center == p.center) continue;
      if (reshape) Reshape(p, scale, params);
      p.objectPose = objectPose;
      p.center = center;
      p.object->setWorldTransform(ToBtTransform(PoseOf(p)));
      world->updateSingleAabb(p.object.get());
      Wake(*p.object);
    }
    if (dirty) Reconcile();
    for (auto& up : bodies) {
      BodyProxy& b = *up;
      if (b.shapeDirty || SettingsChanged(b)) RebuildBody(b);
      if (b.fallen) continue;
      const Pose pose = WorldPose(b.rb->transform());
      if (pose == b.pose) continue;
      // Kinematic bodies follow the transform; a dynamic body moved by game code jumps there.
      b.pose = pose;
      const btTransform t = ToBtTransform(CenterOfMassPose(b, pose));
      b.body->setWorldTransform(t);
      if (!b.kinematic) b.body->setInterpolationWorldTransform(t);
      world->updateSingleAabb(b.body.get());
    }
  }

  // Velocities set by game code, forces and drag, just before the step. Drag comes before the
  // vehicles' springs push, so that a vehicle resting with a high drag stays on them.
  void PrepareBodies(float dt) {
    for (auto& up : bodies) {
      BodyProxy& b = *up;
      Rigidbody& rb = *b.rb;
      if (!b.inWorld || b.kinematic) {
        rb.force_ = Vec3(0);
        continue;
      }
      btRigidBody& body = *b.body;
      if (rb.velocitySet_) {
        body.setLinearVelocity(ToBt(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
        rb.velocitySet_ = false;
      }
      if (rb.force_ != Vec3(0)) body.applyCentralForce(ToBt(rb.force_));
      rb.force_ = Vec3(0);
      body.setLinearVelocity(body.getLinearVelocity() / (1 + std::max(0.0f, rb.drag) * dt));
      body.setAngularVelocity(body.getAngularVelocity() / (1 + std::max(0.0f, rb.angularDrag) * dt));
    }
  }

  // Dynamic bodies write their pose and velocity back; one that fell out of the world stops.
  void WriteBack() {
    for (auto& up : bodies) {
      BodyProxy& b = *up;
      if (!b.inWorld) continue;
      Rigidbody& rb = *b.rb;
      btRigidBody& body = *b.body;
      if (b.kinematic) {
        rb.velocity_ = ToVec(body.getLinearVelocity());
        rb.angularVelocity_ = ToVec(body.getAngularVelocity());
        continue;
      }
      const Pose com = ToPose(body.getWorldTransform());
      const Pose pose = com * Pose{-b.centerOfMass, Quat(1, 0, 0, 0)};
      if (pose.position.y < kFallLimit) {
        Warn(fmt::format("{} fell below y = {} and is no longer simulated", rb.gameObject().Path(), kFallLimit));
        DetachVehicles(rb);
        RemoveFromWorld(b);
        b.fallen = true;
        continue;
      }
      Transform& t = rb.transform();
      t.SetPosition(pose.position);
      t.SetRotation(pose.rotation);
      b.pose = WorldPose(t);
      rb.velocity_ = ToVec(body.getLinearVelocity());
      rb.angularVelocity_ = ToVec(body.getAngularVelocity());
    }
  }

  void DetachVehicles(const Rigidbody& rb) {
    for (Vehicle* v : vehicles)
      if (v->GetComponent<Rigidbody>() == &rb) v->Detach();
  }

  // ---- contacts ----

  ColliderBase* ColliderOf(const btCollisionObject* o, int child) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<const ColliderProxy*>(o->getUserPointer())->collider;
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    if (!b->compound || child < 0 || child >= static_cast<int>(b->parts.size())) return b->parts[0]->collider;
    return b->parts[child]->collider;
  }

  static Rigidbody* OwnerOf(const ColliderBase& c) { return c.proxy_ ? c.proxy_->owner : nullptr; }

  void AddPair(ColliderBase* a, ColliderBase* b) {
    if (!a || !b || a == b) return;
    const Rigidbody* oa = OwnerOf(*a);
    if (oa && oa == OwnerOf(*b)) return;  // parts of one body
    if (b->proxy_->serial < a->proxy_->serial) std::swap(a, b);
    const auto kind = a->Is2D()                      ? ContactPair::k2DPair
                      : a->Trigger() || b->Trigger() ? ContactPair::kTriggerPair
                                                     : ContactPair::kCollisionPair;
    current.push_back({a, b, a->proxy_->serial, b->proxy_->serial, kind});
  }

  void GatherContacts() {
    current.clear();
    for (auto [a, b] : dispatcher->touchingBoxes) AddPair(ColliderOf(a, -1), ColliderOf(b, -1));
    dispatcher->touchingBoxes.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      // Points of a compound body may belong to different colliders; otherwise one point will do.
      const bool compound =
          m->getBody0()->getCollisionShape()->isCompound() || m->getBody1()->getCollisionShape()->isCompound();
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() >= kTouchDistance) continue;
        AddPair(ColliderOf(m->getBody0(), pt.m_index0), ColliderOf(m->getBody1(), pt.m_index1));
        if (!compound) break;
      }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    // New pairs enter; trigger pairs that are gone exit.
    events.clear();
    size_t i = 0, j = 0;
    while (i < current.size() || j < pairs.size()) {
      if (j == pairs.size() || (i < current.size() && current[i] < pairs[j])) {
        events.push_back({current[i++], true});
      } else if (i == current.size() || pairs[j] < current[i]) {
        if (pairs[j].kind == ContactPair::kTriggerPair) events.push_back({pairs[j], false});
        ++j;
      } else {
        ++i, ++j;
      }
    }
    pairs.swap(current);
  }

  // Calls `fn` on every enabled component of the collider's object and of its rigid body's object.
  template <class F>
  static void ForReceivers(ColliderBase& c, F&& fn) {
    GameObject& o = c.gameObject();
    auto each = [&](GameObject& obj) {
      for (size_t i = 0; i < obj.components().size(); ++i) {
        Component& comp = *obj.components()[i];
        if (!comp.IsDestroyed() && comp.enabled() && c.proxy_) fn(comp);
      }
    };
    each(o);
    if (Rigidbody* rb = OwnerOf(c); rb && &rb->gameObject() != &o) each(rb->gameObject());
  }

  void Deliver() {
    // By index and by value: a handler that loads a scene at once clears the list.
    for (size_t i = 0; i < events.size(); ++i) {
      const ContactEvent e = events[i];
      for (int side = 0; side < 2; ++side) {
        ColliderBase& self = side == 0 ? *e.pair.a : *e.pair.b;
        ColliderBase& other = side == 0 ? *e.pair.b : *e.pair.a;
        if (!self.proxy_ || !other.proxy_) break;  // left the world during an earlier call
        switch (e.pair.kind) {
          case ContactPair::kTriggerPair:
            if (e.enter)
              ForReceivers(self, [&](Component& c) { c.OnTriggerEnter(static_cast<Collider&>(other)); });
            else
              ForReceivers(self, [&](Component& c) { c.OnTriggerExit(static_cast<Collider&>(other)); });
            break;
          case ContactPair::kCollisionPair:
            ForReceivers(self, [&](Component& c) { c.OnCollisionEnter(static_cast<Collider&>(other)); });
            break;
          case ContactPair::k2DPair:
            ForReceivers(self, [&](Component& c) { c.OnCollisionEnter2D(static_cast<Collider2D&>(other)); });
            break;
        }
      }
    }
    events.clear();
  }

  void ForgetPairsOf(const ColliderBase& c) {
    std::erase_if(pairs, [&](const ContactPair& p) { return p.a == &c || p.b == &c; });
  }

  // ---- stepping ----

  // Bullet's broadphase moves colliders that came to rest into a tree of their own, one at a time,
  // and then reshapes that tree a little each step for about a hundred steps, all the while
  // searching pairs in it as it is. Once it has grown by a quarter (and by 64 leaves) since it was
  // last built, it is built again at once, balanced, instead.
  void BuildRestingTree() {
    btDbvt& resting = broadphase->m_sets[1];
    restingBuilt = std::min(restingBuilt, resting.m_leaves);
    if (resting.m_leaves < restingBuilt + restingBuilt / 4 + 64) return;
    resting.optimizeTopDown();
    broadphase->m_fixedleft = 0;
    restingBuilt = resting.m_leaves;
  }

  void Step(float dt) {
    SyncFromTransforms();
    PrepareBodies(dt);
    for (Vehicle* v : vehicles) v->BeforeStep(owner, dt);
    world->stepSimulation(dt, 0);
    BuildRestingTree();
    SleepWoken();
    WriteBack();
    for (Vehicle* v : vehicles) v->AfterStep(dt);
    GatherContacts();
    Deliver();
    particles.Step(owner, owner.world_);
  }
};

// PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(float dt) {
  impl_->Step(dt);
}

void PhysicsWorld::OnSceneUnload() {
  impl_->Reset();
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  impl_->world->setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->body && b->gravity) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::Add(ColliderBase& c) {
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  p->serial = impl_->nextSerial++;
  p->index = impl_->colliders.size();
  c.proxy_ = p.get();
  impl_->colliders.push_back(std::move(p));
  impl_->dirty = true;
}

void PhysicsWorld::Remove(ColliderBase& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  impl_->ForgetPairsOf(c);
  BodyProxy* body = p->body;
  impl_->Unbuild(*p);
  if (body) impl_->RebuildBody(*body);
  SwapRemove(impl_->colliders, p->index);
  c.proxy_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto b = std::make_unique<BodyProxy>();
  b->rb = &rb;
  b->index = impl_->bodies.size();
  rb.proxy_ = b.get();
  impl_->bodies.push_back(std::move(b));
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  impl_->DetachVehicles(rb);
  impl_->RemoveFromWorld(*b);
  // Its colliders stay, standing alone (rebuilt on the next reconcile).
  for (ColliderProxy* p : std::vector<ColliderProxy*>(b->parts)) impl_->Unbuild(*p);
  for (auto& c : impl_->colliders)
    if (c->owner == &rb) c->owner = nullptr;
  SwapRemove(impl_->bodies, b->index);
  rb.proxy_ = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::Add(Vehicle& v) {
  if (std::find(impl_->vehicles.begin(), impl_->vehicles.end(), &v) == impl_->vehicles.end())
    impl_->vehicles.push_back(&v);
}

void PhysicsWorld::Remove(Vehicle& v) {
  v.Detach();
  std::erase(impl_->vehicles, &v);
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() {
  return *impl_->world;
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& rb) const {
  const BodyProxy* b = rb.proxy_;
  return b && b->inWorld ? b->body.get() : nullptr;
}

ColliderBase* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  return impl_->ColliderOf(object, childIndex);
}

// queries

namespace {

// Solid 3D colliders, and triggers when asked; never 2D ones.
int QueryMask(bool includeTriggers) {
  return kGroupDynamic | kGroupFixed | (includeTriggers ? kGroupTrigger : 0);
}

// Keeps the compound child index of the closest hit, to name the collider.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  using ClosestConvexResultCallback::ClosestConvexResultCallback;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, bool includeTriggers) {
  if (glm::length(direction) < 1e-9f || !(maxDistance > 0)) return false;
  impl_->SyncFromTransforms();
  const Vec3 dir = glm::normalize(direction);
  const float length = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  ClosestRay cb(from, to);
  cb.m_collisionFilterGroup = kGroupDynamic;
  cb.m_collisionFilterMask = QueryMask(includeTriggers);
  impl_->world->rayTest(from, to, cb);
  ColliderBase* c = cb.hasHit() ? impl_->ColliderOf(cb.m_collisionObject, cb.child) : nullptr;
  if (!c) return false;
  if (hit) {
    hit->collider = static_cast<Collider*>(c);
    hit->object = &c->gameObject();
    hit->point = ToVec(cb.m_hitPointWorld);
    hit->normal = glm::normalize(ToVec(cb.m_hitNormalWorld));
    hit->distance = cb.m_closestHitFraction * length;
  }
  return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit,
                              bool includeTriggers) {
  if (glm::length(direction) < 1e-9f || !(maxDistance > 0) || !(radius > 0)) return false;
  impl_->SyncFromTransforms();
  const Vec3 dir = glm::normalize(direction);
  const float length = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  ClosestSweep cb(from, to);
  cb.m_collisionFilterGroup = kGroupDynamic;
  cb.m_collisionFilterMask = QueryMask(includeTriggers);
  btSphereShape sphere(radius);
  impl_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cb);
  ColliderBase* c = cb.hasHit() ? impl_->ColliderOf(cb.m_hitCollisionObject, cb.child) : nullptr;
  if (!c) return false;
  if (hit) {
    hit->collider = static_cast<Collider*>(c);
    hit->object = &c->gameObject();
    hit->point = ToVec(cb.m_hitPointWorld);
    hit->normal = glm::normalize(ToVec(cb.m_hitNormalWorld));
    hit->distance = cb.m_closestHitFraction * length;
  }
  return true;
}

}  // namespace cw
