#pragma once
// Shows a child who has stopped what to do next: after `idleSeconds` without any input, a hand
// taps on the first of `targets` that is showing (the briefing's check, the level's controls, the
// next button), or drags it to its spot when it is a furniture piece, and while the level is being played (not won,
// lost or paused) the level's spoken line plays once more. With nothing showing to point at, it shows and says nothing.
// Any input hides the hand.
//   {"type": "IdleHint", "hand": "/Overlay/Hint/Hand", "prompt": "/Canvas/MissionPanel/Card",
//    "targets": ["/Canvas/MissionPanel/Card/btnClose", "/Canvas/pnGamePlay/DriveControls/Forward"]}
#include <optional>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class GameManager;
class SpokenLine;

class IdleHint : public Component {
 public:
  // The pointing hand: a UI image (its pivot at the fingertip) on the topmost canvas, moved over
  // the target it points at.
  Ref<GameObject> hand;
  // Where the level's line is said (the briefing card); the hint says it again from here.
  Ref<SpokenLine> prompt;
  // In order of preference: the first one showing is the next step.
  std::vector<Ref<GameObject>> targets;
  float idleSeconds = 8;

  // One drag: the finger comes down, carries the piece to its spot, then lifts.
  static constexpr float kDragPress = 0.3f;
  static constexpr float kDragCarry = 1.2f;
  static constexpr float kDragCycle = 2;

  // The object the hand points at now, or nullptr while it is hidden.
  GameObject* pointingAt() const { return pointing_.get(); }

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<IdleHint>& t);

 private:
  GameObject* NextStep() const;
  // The screen point where the hand touches `target`.
  std::optional<Vec2> TouchPoint(const GameObject& target) const;
  // Where a furniture piece is dragged to: its spot's screen point, while the spot shows.
  std::optional<Vec2> DropPoint(const GameObject& piece) const;
  // Puts the hand's fingertip on a screen point, drawn over every screen, `back` units away from it.
  void PlaceHand(Vec2 screenPoint, float back);
  void Hide();

  uint64_t seen_ = 0;  // the input activity last seen
  float idle_ = 0;
  bool spoke_ = false;
  Ref<GameObject> pointing_;
  Ref<GameManager> level_;  // the level's controller, when the hint is in a level
};

}  // namespace cw
