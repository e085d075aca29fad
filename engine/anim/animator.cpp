/*
 * Reads animation states from JSON and plays them by blending keyframed local transforms. Loading
 * checks each track strictly, so sampling can rely on rising key times inside the loop and one set
 * of channels per track. Awake gathers the distinct targets into a bone list shared by the states;
 * after that, LateUpdate picks a state, advances or restarts its clip and writes one pose. The
 * bone indices run parallel to the states and their tracks, so neither may be added, removed or
 * reordered after Awake.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace cw {
namespace {

// Eases in and out with no speed at either end; an input of 0.25 gives 0.0625 * 2.5 = 0.15625.
float Smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

Vec3 ReadVec3(const Json& j, const char* what) {
  // A single number fills all three axes, so a scale of 2 means [2, 2, 2].
  if (j.is_number()) return Vec3(j.get<float>());
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  throw ContentError(std::string(what) + ": expected [x, y, z]");
}

void ExpectOnly(const Json& j, std::initializer_list<std::string_view> keys, const std::string& what) {
  if (!j.is_object()) throw ContentError(what + ": expected an object");
  for (auto& [key, value] : j.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      throw ContentError(what + ": unknown key '" + key + "'");
}

AnimKey ReadKey(const Json& j) {
  ExpectOnly(j, {"time", "position", "rotation", "scale"}, "key");
  if (!j.contains("time") || !j["time"].is_number()) throw ContentError("key: needs a \"time\" in seconds");
  AnimKey k;
  k.time = j["time"].get<float>();
  if (j.contains("position")) {
    k.position = ReadVec3(j["position"], "position");
    k.channels |= kAnimPosition;
  }
  if (j.contains("rotation")) {
    k.rotation = Euler(ReadVec3(j["rotation"], "rotation"));
    k.channels |= kAnimRotation;
  }
  if (j.contains("scale")) {
    k.scale = ReadVec3(j["scale"], "scale");
    k.channels |= kAnimScale;
  }
  if (!k.channels) throw ContentError("key: sets none of position, rotation and scale");
  return k;
}

void ReadTrack(const Json& j, AnimTrack& track, float length, LoadContext& ctx) {
  ExpectOnly(j, {"target", "keys"}, "track");
  if (!j.contains("target") || !j["target"].is_string()) throw ContentError("track: needs a \"target\" path");
  FieldCodec<Ref<Transform>>::Read(j["target"], track.target, ctx);
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    throw ContentError("track '" + j["target"].get<std::string>() + "': needs at least one key");
  for (const Json& kj : j["keys"]) {
    AnimKey k = ReadKey(kj);
    const std::string where = "track '" + j["target"].get<std::string>() + "'";
    // A key at length itself would fall on the same moment as time 0 of the next loop.
    if (k.time < 0 || k.time >= length) throw ContentError(where + ": key times lie in [0, length)");
    // Equal times would make the span between two keys zero, and Sample divides by it.
    if (!track.keys.empty() && k.time <= track.keys.back().time)
      throw ContentError(where + ": key times must increase");
    // Awake takes the first key's channels to stand for the whole track.
    if (!track.keys.empty() && k.channels != track.keys.front().channels)
      throw ContentError(where + ": every key sets the same of position, rotation and scale");
    track.keys.push_back(k);
  }
}

// The pose of a looping track at `t` in [0, length): the keys around t, eased; the last key eases
// back into the first across the loop's end.
AnimKey Sample(const AnimTrack& track, float t, float length) {
  const auto& keys = track.keys;
  if (keys.size() == 1) return keys.front();
  size_t next = 0;
  while (next < keys.size() && keys[next].time <= t) ++next;
  const AnimKey& a = keys[next == 0 ? keys.size() - 1 : next - 1];
  const AnimKey& b = keys[next == keys.size() ? 0 : next];
  float ta = a.time, tb = b.time;
  // With keys at 0.1 and 0.3 in a 0.4 s loop, at t = 0.05 the last key counts as -0.1, so u is
  // 0.15 / 0.2 = 0.75 before easing; at t = 0.35 the first key counts as 0.5, and u is 0.05 / 0.2
  // = 0.25.
  if (next == 0) ta -= length;
  if (next == keys.size()) tb += length;
  const float u = Smooth((t - ta) / (tb - ta));
  AnimKey out = a;
  out.position = glm::mix(a.position, b.position, u);
  out.rotation = glm::slerp(a.rotation, b.rotation, u);
  out.scale = glm::mix(a.scale, b.scale, u);
  return out;
}

}  // namespace

void FieldCodec<std::vector<AnimBool>>::Read(const Json& j, std::vector<AnimBool>& v, LoadContext&) {
  if (!j.is_object()) throw ContentError("expected {\"Name\": true, ...}");
  v.clear();
  for (auto& [key, value] : j.items()) {
    if (!value.is_boolean()) throw ContentError("'" + key + "': expected true or false");
    v.push_back({key, value.get<bool>()});
  }
}

void FieldCodec<AnimState>::Read(const Json& j, AnimState& v, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) throw ContentError("state: needs a \"name\"");
  v.name = j["name"].get<std::string>();
  const std::string where = "state '" + v.name + "'";
  try {
    ExpectOnly(j, {"name", "when", "length", "tracks"}, "keys");
    if (j.contains("when")) FieldCodec<std::vector<AnimBool>>::Read(j["when"], v.when, ctx);
    // Length is read before the tracks, since ReadTrack checks key times against it.
    if (j.contains("length")) {
      if (!j["length"].is_number() || j["length"].get<float>() <= 0)
        throw ContentError("length: expected seconds above 0");
      v.length = j["length"].get<float>();
    }
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) throw ContentError("tracks: expected an array");
      v.tracks.resize(j["tracks"].size());  // sized once: the targets are filled in later by address
      for (size_t i = 0; i < v.tracks.size(); ++i) ReadTrack(j["tracks"][i], v.tracks[i], v.length, ctx);
    }
  } catch (const ContentError& e) {
    throw ContentError(where + ": " + e.what());
  }
}

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("parameters", &Animator::parameters);
  t.Field("states", &Animator::states);
  t.Field("blend", &Animator::blend);
  t.Field("speed", &Animator::speed);
}

void Animator::Awake() {
  // Without this, SetBool would refuse and warn about a name that only a condition mentions.
  for (const AnimState& s : states)
    for (const AnimBool& c : s.when)
      if (!Parameter(c.name)) parameters.push_back({c.name, false});
  bones_.clear();
  boneOfTrack_.clear();
  for (const AnimState& s : states) {
    auto& indices = boneOfTrack_.emplace_back();
    for (const AnimTrack& track : s.tracks) {
      // Tracks of different states that move the same object share one bone, so a blend can carry
      // its pose from state to state.
      auto it = std::find_if(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.transform == track.target; });
      if (it == bones_.end()) {
        Transform& t = *track.target;
        // The rest pose is taken here, before any state has posed the object; the from fields are
        // filled when LateUpdate first chooses a state.
        it = bones_.insert(bones_.end(), Bone{&t, 0, t.localPosition(), {}, t.localRotation(), {}, t.localScale(), {}});
      }
      // Collected over all states, so a state that leaves a channel alone still brings it back to
      // rest, while channels no state sets are not written.
      it->channels |= track.keys.front().channels;
      indices.push_back(static_cast<int>(it - bones_.begin()));
    }
  }
}

AnimBool* Animator::Parameter(std::string_view name) {
  for (AnimBool& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (AnimBool* p = Parameter(name)) {
    p->value = value;
    return;
  }
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Warn(fmt::format("Animator on '{}' has no parameter '{}'", gameObject().Path(), name));
}

bool Animator::GetBool(std::string_view name) const {
  for (const AnimBool& p : parameters)
    if (p.name == name) return p.value;
  return false;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ < 0 ? none : states[state_].name;
}

// Earlier states win: if two states' conditions both hold, the one listed first plays. An empty
// condition list holds at once, so such a state hides those after it and belongs last.
int Animator::ChooseState() const {
  for (size_t i = 0; i < states.size(); ++i)
    if (std::all_of(states[i].when.begin(), states[i].when.end(),
                    [&](const AnimBool& c) { return GetBool(c.name) == c.value; }))
      return static_cast<int>(i);
  return -1;
}

void Animator::LateUpdate() {
  if (states.empty()) return;
  int chosen = ChooseState();
  if (state_ < 0 && chosen < 0) chosen = 0;  // nothing holds at the start: the first state
  if (chosen >= 0 && chosen != state_) {
    blendTime_ = state_ < 0 ? blend : 0;  // the first state shows at once
    state_ = chosen;
    clipTime_ = 0;
    // Blends start from the transforms as they stand, so a change in the middle of another blend
    // goes on from the mixed pose without a jump.
    for (Bone& b : bones_) {
      if (!b.transform) continue;
      b.fromPosition = b.transform->localPosition();
      b.fromRotation = b.transform->localRotation();
      b.fromScale = b.transform->localScale();
    }
  } else {
    // Skipped on the frame of a change, so a new clip is first posed at time 0. Speed scales the
    // clip but not the blend.
    const float dt = world().time().deltaTime();
    clipTime_ = Repeat(clipTime_ + dt * speed, states[state_].length);
    blendTime_ += dt;
  }
  // With a blend of 0.2 and 0.05 s gone, the weight is Smooth(0.25) = 0.15625. A blend of 0 fails
  // the comparison and gives 1, which avoids dividing by zero.
  Pose(blendTime_ < blend ? Smooth(blendTime_ / blend) : 1);
}

void Animator::Pose(float blendWeight) {
  const AnimState& s = states[state_];
  for (size_t bi = 0; bi < bones_.size(); ++bi) {
    Bone& b = bones_[bi];
    if (!b.transform) continue;
    AnimKey want{0, 0, b.restPosition, b.restRotation, b.restScale};
    const auto& indices = boneOfTrack_[state_];
    for (size_t ti = 0; ti < indices.size(); ++ti) {
      // When two tracks of a state target the same object, the later one wins on the channels they
      // share.
      if (indices[ti] != static_cast<int>(bi)) continue;
      const AnimKey k = Sample(s.tracks[ti], clipTime_, s.length);
      if (k.channels & kAnimPosition) want.position = k.position;
      if (k.channels & kAnimRotation) want.rotation = k.rotation;
      if (k.channels & kAnimScale) want.scale = k.scale;
    }
    Transform& t = *b.transform;
    if (b.channels & kAnimPosition) t.SetLocalPosition(glm::mix(b.fromPosition, want.position, blendWeight));
    if (b.channels & kAnimRotation) t.SetLocalRotation(glm::slerp(b.fromRotation, want.rotation, blendWeight));
    if (b.channels & kAnimScale) t.SetLocalScale(glm::mix(b.fromScale, want.scale, blendWeight));
  }
}

}  // namespace cw
