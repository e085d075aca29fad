/*
 * Casts a ray for each particle that moved and tells both objects about the hits. Step collects
 * the systems in collision mode and gives each a Track, which remembers per slot how far the path
 * has been tested. Test casts the rays with ParticleRay as the filter, kills the particles that
 * hit, and calls the handlers once all rays are done. PhysicsWorld runs Step after delivering its
 * own contacts.
 */
#include "engine/physics/particle_hits.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/physics/bullet_glue.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace cw {
namespace {

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
  for (const GameObject* o = of; o; o = o->parent())
    if (o == a) return true;
  return false;
}

bool TagListed(const GameObject& o, const std::vector<std::string>& tags) {
  return tags.empty() || std::find(tags.begin(), tags.end(), o.tag()) != tags.end();
}

// The closest solid collider along a segment that the system may hit: not the emitter's own, and
// with a listed tag. Compound bodies are filtered per child shape, as they are hit.
struct ParticleRay : btCollisionWorld::ClosestRayResultCallback {
  ParticleRay(const btVector3& from, const btVector3& to, const PhysicsWorld& p, const ParticleSystem& s,
              const btRigidBody* body)
      : ClosestRayResultCallback(from, to), physics(p), system(s), emitterBody(body) {}
  const PhysicsWorld& physics;
  const ParticleSystem& system;
  const btRigidBody* emitterBody;
  int child = -1;

  bool Hittable(const ColliderBase* c) const {
    return c && !IsAncestorOrSelf(&c->gameObject(), &system.gameObject()) &&
           TagListed(c->gameObject(), system.collisionTags);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Triggers, 2D colliders and bodies without a collider have no contact response.
    if (o == emitterBody || !o->hasContactResponse()) return false;
    if (o->getCollisionShape()->isCompound()) return true;  // decided per child below
    return Hittable(physics.ColliderOf(o, -1));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // Returning the unchanged fraction ignores this hit, so the ray can still find a collider
    // behind it.
    if (!Hittable(physics.ColliderOf(r.m_collisionObject, index))) return m_closestHitFraction;
    child = index;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

template <class F>
void ForEnabled(GameObject& o, F&& fn) {
  // By index, with the size read each time: a handler may add components during the loop.
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (!c.IsDestroyed() && c.enabled()) fn(c);
  }
}

}  // namespace

void ParticleHits::Step(PhysicsWorld& physics, World& world) {
  ++step_;
  systems_.clear();
  // Copied first, so that the world's own list is not being walked while Test runs handlers.
  for (ParticleSystem* ps : world.Tracked<ParticleSystem>())
    if (ps->collision) systems_.push_back(ps);
  for (ParticleSystem* ps : systems_) {
    if (!ps->isActiveAndEnabled()) continue;  // switched off by an earlier system's hit
    Track& track = tracks_[ps];
    if (track.owner != ps->gameObject().id()) {
      track = {};
      track.owner = ps->gameObject().id();
    }
    track.seenStep = step_;
    Test(physics, *ps, track);
  }
  // A system not tested in this step loses its track; if it comes back, its particles start from
  // their previous positions.
  std::erase_if(tracks_, [&](const auto& t) { return t.second.seenStep != step_; });
}

void ParticleHits::Test(PhysicsWorld& physics, ParticleSystem& ps, Track& track) {
  GameObject& emitter = ps.gameObject();
  const Rigidbody* rb = emitter.GetComponentInParent<Rigidbody>();
  const btRigidBody* emitterBody = rb ? physics.BodyOf(*rb) : nullptr;
  std::vector<Particle>& particles = ps.particles();
  track.slots.resize(particles.size());
  hits_.clear();
  for (size_t i = 0; i < particles.size(); ++i) {
    Particle& p = particles[i];
    Slot& slot = track.slots[i];
    if (!p.alive) {
      slot.age = -1;
      continue;
    }
    // Same particle as last time (its age only grows): go on from where its last test ended.
    const Vec3 from = slot.age >= 0 && slot.age <= p.age ? slot.end : p.previous;
    // Stored before the early exits. If the slot's age was 2.0 and a new particle there is 0.1
    // old, the check above sees the reuse and starts from that particle's previous position.
    slot = {p.position, p.age};
    if (from == p.position) continue;
    ParticleRay ray(ToBt(from), ToBt(p.position), physics, ps, emitterBody);
    // Cast as a dynamic object, which both fixed and dynamic colliders accept; the mask leaves out
    // triggers and 2D.
    ray.m_collisionFilterGroup = kGroupDynamic;
    ray.m_collisionFilterMask = kGroupDynamic | kGroupFixed;
    physics.dynamics().rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) continue;
    ColliderBase* c = physics.ColliderOf(ray.m_collisionObject, ray.child);
    if (!c) continue;
    ps.Kill(i);
    // The next particle in this slot must not continue the dead one's path.
    slot.age = -1;
    if (std::find(hits_.begin(), hits_.end(), &c->gameObject()) == hits_.end()) hits_.push_back(&c->gameObject());
  }
  // Handlers run after the loop because they may change the particles it refers to. Either object
  // may be destroyed by an earlier handler, hence the check for each hit.
  for (GameObject* hit : hits_) {
    if (hit->IsDestroyed() || emitter.IsDestroyed()) continue;
    ForEnabled(emitter, [&](Component& c) { c.OnParticleCollision(*hit); });
    ForEnabled(*hit, [&](Component& c) { c.OnParticleCollision(emitter); });
  }
}

}  // namespace cw
