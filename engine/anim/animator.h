#pragma once
// An animation state machine: boolean parameters choose a state, and each state plays a looping
// clip of keyframed local transforms of named objects below it (legs, wings, a body that bobs).
//   {"type": "Animator", "parameters": {"Walk": true}, "blend": 0.2,
//    "states": [
//      {"name": "Fly", "when": {"Flying": true}, "length": 0.4,
//       "tracks": [{"target": "Body/WingL", "keys": [{"time": 0, "rotation": [0, 0, 20]},
//                                                   {"time": 0.2, "rotation": [0, 0, -30]}]}]},
//      {"name": "Walk", "when": {"Walk": true}, "length": 0.6, "tracks": [...]}]}
// Each frame the first state whose conditions all hold plays; when none holds, the state stays.
// A clip loops over `length` seconds: after its last key it eases back to its first. Keys ease in
// and out. Each key of a track sets the same of position, rotation (Euler) and scale. On a change
// of state the pose blends over `blend` seconds; objects the new state leaves alone go back to
// their pose at the start. Parameters are those of `parameters` (with their first values) and
// every name a condition uses (false at first). Runs on game time, after Update, so a parameter
// set in any Update shows in the same frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

// A named boolean: a parameter's value, or the value a condition wants.
struct AnimBool {
  std::string name;
  bool value = false;
};

// What a key sets.
enum AnimChannel : uint8_t { kAnimPosition = 1, kAnimRotation = 2, kAnimScale = 4 };

struct AnimKey {
  float time = 0;
  uint8_t channels = 0;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

struct AnimTrack {
  Ref<Transform> target;
  std::vector<AnimKey> keys;  // by time, inside [0, length)
};

struct AnimState {
  std::string name;
  std::vector<AnimBool> when;  // every one must hold
  float length = 1;            // seconds of one loop
  std::vector<AnimTrack> tracks;
};

class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& t);

  std::vector<AnimBool> parameters;
  std::vector<AnimState> states;
  float blend = 0.2f;  // seconds to blend from one state's pose into the next
  float speed = 1;     // playback rate of every clip

  void Awake() override;
  void LateUpdate() override;

  // Sets a parameter; a name the animator does not have is reported once and ignored.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // The state playing now, or an empty name before the first frame or without states.
  const std::string& currentState() const;

 private:
  // An animated object: its pose at the start, the pose a blend starts from, what any state sets.
  struct Bone {
    Ref<Transform> transform;  // a bone destroyed on its own is left out
    uint8_t channels = 0;
    Vec3 restPosition, fromPosition;
    Quat restRotation, fromRotation;
    Vec3 restScale, fromScale;
  };
  AnimBool* Parameter(std::string_view name);
  int ChooseState() const;
  void Pose(float blendWeight);

  std::vector<Bone> bones_;
  std::vector<std::vector<int>> boneOfTrack_;  // per state, per track: index into bones_
  std::vector<std::string> warned_;
  int state_ = -1;
  float clipTime_ = 0;
  float blendTime_ = 0;  // seconds into the current blend
};

template <>
struct FieldCodec<std::vector<AnimBool>> {
  static void Read(const Json& j, std::vector<AnimBool>& v, LoadContext&);
};
template <>
struct FieldCodec<AnimState> {
  static void Read(const Json& j, AnimState& v, LoadContext& ctx);
};

}  // namespace cw
