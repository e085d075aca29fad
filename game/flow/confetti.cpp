/*
 * The pieces are made once, on the first enabling, and reused: each enabling scatters them above
 * the top edge again, and Update moves them down until they pass the bottom and are switched off.
 */
#include "game/flow/confetti.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace cw {
namespace {

const Color kColours[] = {Color(1, 0.35f, 0.45f, 1), Color(1, 0.8f, 0.2f, 1),  Color(0.3f, 0.8f, 0.4f, 1),
                          Color(0.3f, 0.65f, 1, 1),  Color(0.7f, 0.45f, 1, 1), Color(1, 0.55f, 0.2f, 1)};

}  // namespace

void Confetti::OnEnable() {
  clock_ = 0;
  if (pieces_.empty()) {
    for (int i = 0; i < pieces; ++i) {
      GameObject* o = world().CreateObject("Piece", &gameObject());
      Rect* rect = o->AddComponent<Rect>();
      // A random fraction of the parent's width, on its top edge; p.x and p.y are offsets from
      // this point.
      const Vec2 anchor(random_.Value(), 0);
      rect->SetAnchors(anchor, anchor);
      rect->SetSizeDelta(Vec2(random_.Range(18.0f, 30.0f), random_.Range(26.0f, 44.0f)));
      Image* image = o->AddComponent<Image>();
      // The six colours repeat in turn, so piece 6 has the colour of piece 0.
      image->color = kColours[i % std::size(kColours)];
      image->cornerRadius = 6;
      // Falling pieces must not catch presses meant for what lies beneath them.
      image->raycastTarget = false;
      pieces_.push_back({rect, 0, 0, 0, 0, 0});
    }
  }
  for (Piece& p : pieces_) {
    p.x = 0;
    p.y = -random_.Range(40.0f, 900.0f);  // above the top edge, so they arrive one after another
    // At 420 this gives 294 to 546 units per second.
    p.speed = fallSpeed * random_.Range(0.7f, 1.3f);
    p.sway = random_.Range(20.0f, 60.0f);
    // Nearly a full turn, so the pieces do not sway in step.
    p.phase = random_.Range(0.0f, 6.28f);
    p.rect->gameObject().SetActive(true);
  }
}

void Confetti::Update() {
  const float dt = world().time().deltaTime();
  clock_ += dt;
  const Rect* area = gameObject().GetComponent<Rect>();
  // The extra 60 exceeds the tallest piece (44), so none disappears while still in view.
  const float bottom = (area ? area->size().y : 1080) + 60;
  for (Piece& p : pieces_) {
    if (!p.rect->gameObject().activeSelf()) continue;
    p.y += p.speed * dt;
    p.rect->SetAnchoredPosition(Vec2(p.x + p.sway * std::sin(clock_ * 3 + p.phase), p.y));
    if (p.y > bottom) p.rect->gameObject().SetActive(false);  // fallen past the bottom
  }
}

void Confetti::Describe(TypeBuilder<Confetti>& t) {
  t.Field("pieces", &Confetti::pieces);
  t.Field("fallSpeed", &Confetti::fallSpeed);
}

}  // namespace cw
