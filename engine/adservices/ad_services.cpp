/*
 * Puts test ads on screen for one world and runs the delayed callbacks behind them. A full-screen
 * request is only queued by OpenFullScreen; the next OnTweens opens it by taking a time hold,
 * pausing audio and activating the card, and CloseFullScreen undoes that and reports back to the
 * caller. Banner strips are separate objects kept by id. Both hang from one overlay canvas, built
 * on first use and rebuilt if it has been destroyed, so code that needs the card or a new strip
 * goes through Overlay() first.
 */
#include "engine/adservices/ad_services.h"

#include <algorithm>

#include "engine/adservices/analytics_app.h"
#include "engine/adservices/applovin.h"
#include "engine/adservices/mobile_ads.h"
#include "engine/adservices/test_ad_card.h"
#include "engine/adservices/video_ads.h"
#include "engine/platform/audio_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace cw {

namespace {

constexpr int kOverlaySortOrder = 30000;  // above the game's canvases

Color Hex(uint32_t rgb, float alpha = 1) {
  // Takes 0xRRGGBB: 0xe5484d gives 229/255, 72/255 and 77/255, about 0.90, 0.28 and 0.30.
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Rect& AddRect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  Rect& r = *o.AddComponent<Rect>();
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

Text& AddText(GameObject& o, const std::string& text, float fontSize, Color color) {
  Text& t = *o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

// Anchor and pivot of a strip: both at the same corner or edge of the screen.
Vec2 AnchorPoint(AdAnchor a) {
  // y runs downwards here, 0 at the top edge and 1 at the bottom.
  switch (a) {
    case AdAnchor::Top:
      return {0.5f, 0};
    case AdAnchor::Bottom:
      return {0.5f, 1};
    case AdAnchor::TopLeft:
      return {0, 0};
    case AdAnchor::TopRight:
      return {1, 0};
    case AdAnchor::BottomLeft:
      return {0, 1};
    case AdAnchor::BottomRight:
      return {1, 1};
    case AdAnchor::Center:
      return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enumerators, which is placed like Bottom.
  return {0.5f, 1};
}

}  // namespace

std::string ChildSafety::Describe() const {
  return fmt::format("child-directed {}, max content rating {}, advertising id {}", childDirected ? "on" : "off",
                     maxAdContentRating, useAdvertisingId ? "on" : "off");
}

AdServices::AdServices(World& world, AdsMode mode)
    : world_(world),
      mode_(mode),
      mobileAds_(std::make_unique<MobileAds>(*this)),
      videoAds_(std::make_unique<VideoAds>(*this)),
      appLovin_(std::make_unique<AppLovin>(*this)),
      analytics_(std::make_unique<AnalyticsApp>()) {}

// Defined here because the header only forward-declares the service classes, and unique_ptr needs
// their complete types to delete them.
AdServices::~AdServices() = default;

void AdServices::After(double seconds, std::function<void()> fn) {
  // The due time is absolute, in whole microseconds: 1.5 seconds adds 1,500,000 to the current
  // unscaled time.
  timers_.push_back({world_.time().unscaledTimeUs() + static_cast<int64_t>(seconds * 1e6), std::move(fn)});
}

void AdServices::OnTweens() {
  // Opened here, after the frame's Update and Start calls, so a scene start that lets the sound
  // play cannot undo the hold.
  if (fullScreen_ && !fullScreen_->hold) {
    fullScreen_->hold.emplace(world_.time());
    if (AudioSystem* audio = AudioSystem::Of(world_)) audio->SetPaused(true);
    // Called for its side effect: it makes sure card_ refers to a card before the next lines use
    // it.
    Overlay();
    card_->SetActive(true);
    if (Text* label = card_->transform().Find("Card/Label")->gameObject().GetComponent<Text>())
      label->text = fullScreen_->label;
  }
  const int64_t now = world_.time().unscaledTimeUs();
  // Due timers leave the list before any of them runs, because a callback may call After, and
  // growing timers_ would invalidate the iterator. A timer added that way waits for a later frame,
  // even with a zero delay. Callbacks due together run in the order they were added, not by due
  // time.
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->dueUs <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Timer& t : due) t.fn();
}

bool AdServices::OpenFullScreen(const std::string& label, std::function<void()> onClosed) {
  if (fullScreen_) return false;
  fullScreen_ = std::make_unique<FullScreen>();
  fullScreen_->label = label;
  fullScreen_->onClosed = std::move(onClosed);
  return true;
}

void AdServices::CloseFullScreen() {
  if (!fullScreen_) return;
  // Emptying fullScreen_ first lets onClosed open another full-screen ad straight away; otherwise
  // OpenFullScreen would still return false.
  std::unique_ptr<FullScreen> closing = std::move(fullScreen_);
  // Without a hold the ad was still queued, so there is no pause or card to undo, but onClosed
  // runs all the same.
  if (closing->hold) {
    if (card_) card_->SetActive(false);
    closing->hold.reset();
    if (AudioSystem* audio = AudioSystem::Of(world_)) audio->SetPaused(false);
  }
  if (closing->onClosed) closing->onClosed();
}

GameObject& AdServices::Overlay() {
  if (overlay_) return *overlay_;
  GameObject* overlay = world_.CreateObject("TestAds");
  overlay_ = overlay;
  world_.DontDestroyOnLoad(overlay);
  Canvas& canvas = *overlay->AddComponent<Canvas>();
  canvas.sortOrder = kOverlaySortOrder;
  canvas.safeArea = false;

  // The full-screen card: a veil that takes every touch, "Test ad", what it stands for, a close button.
  GameObject* card = world_.CreateObject("TestAdCard", overlay);
  card_ = card;
  card->SetActive(false);
  AddRect(*card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  card->AddComponent<Image>()->color = Hex(0x1d2540, 0.82f);
  card->AddComponent<TestAdCard>();
  GameObject* box = world_.CreateObject("Card", card);
  AddRect(*box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1300, 640});
  Image& boxImage = *box->AddComponent<Image>();
  boxImage.color = Hex(0xfdf6e3);
  boxImage.cornerRadius = 48;
  GameObject* title = world_.CreateObject("Title", box);
  // Offsets are from the box's centre: the title covers y -170 to 10 and the label below it 50 to
  // 170, leaving a gap of 40.
  AddRect(*title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 180});
  AddText(*title, "Test ad", 140, Hex(0x3b2a6b));
  GameObject* label = world_.CreateObject("Label", box);
  AddRect(*label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {1000, 120});
  AddText(*label, "", 46, Hex(0x6b5a8b));
  GameObject* close = world_.CreateObject("btnCloseTestAd", box);
  // Centred 20 units in from the box's top-right corner, so the 150-unit button overhangs both
  // edges by 55; the radius of 75 makes it a circle.
  AddRect(*close, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-20, 20}, {150, 150});
  Image& closeImage = *close->AddComponent<Image>();
  closeImage.color = Hex(0xe5484d);
  closeImage.cornerRadius = 75;
  Button& button = *close->AddComponent<Button>();
  // Bound by the string "Close", so the compiler won't notice if the operation is renamed.
  button.onClick.push_back({card, "Close", {}});
  GameObject* cross = world_.CreateObject("Cross", close);
  AddRect(*cross, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddText(*cross, "X", 90, Hex(0xffffff));
  return *overlay;
}

GameObject* AdServices::StripObject(int id) {
  // Dropping dead entries before ShowStrip adds a new one keeps at most one entry per id, which
  // the first-match searches rely on.
  std::erase_if(strips_, [](auto& s) { return !s.second; });  // gone with the overlay
  for (auto& [stripId, o] : strips_)
    if (stripId == id) return o.get();
  return nullptr;
}

void AdServices::ShowStrip(int id, const std::string& label, AdSize size, AdAnchor anchor) {
  GameObject* strip = StripObject(id);
  if (!strip) {
    strip = world_.CreateObject("TestAdStrip" + std::to_string(id), &Overlay());
    strips_.push_back({id, strip});
    strip->AddComponent<Rect>();
    Image& image = *strip->AddComponent<Image>();
    image.color = Hex(0xfff1c1);
    image.cornerRadius = 6;
    GameObject* text = world_.CreateObject("Label", strip);
    AddRect(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddText(*text, "", 30, Hex(0x5a3f8c)).wrap = false;
  }
  // Points to canvas units: points are pixels at 160 dpi; the canvas scales pixels to units.
  const Screen& screen = world_.screen();
  // At 320 dpi a point is 2 pixels; with a canvas scale of 1.25 that is 1.6 units, so a 320x50 ad
  // becomes 512x80 units. overlay_ is valid even when the strip already existed, since the strip
  // is its child.
  const float unitsPerPoint =
      screen.dpi / 160.0f / overlay_->GetComponent<Canvas>()->ScaleFor({screen.width, screen.height});
  const float screenHeightPoints = screen.height * 160.0f / screen.dpi;
  // A smart height follows the screen's height in points: 1080 pixels at 320 dpi are 540 points,
  // which gives 50.
  const int height = size.smart ? (screenHeightPoints <= 400 ? 32 : screenHeightPoints <= 720 ? 50 : 90) : size.height;
  const Vec2 at = AnchorPoint(anchor);
  Rect& r = *strip->GetComponent<Rect>();
  r.SetPivot(at);
  // A smart strip anchors to both side edges, so its width delta of 0 means full width.
  r.SetAnchors(size.smart ? Vec2{0, at.y} : at, size.smart ? Vec2{1, at.y} : at);
  r.SetAnchoredPosition({0, 0});
  r.SetSizeDelta({size.smart ? 0 : size.width * unitsPerPoint, height * unitsPerPoint});
  Text& text = *strip->transform().Find("Label")->gameObject().GetComponent<Text>();
  text.text = label;
  // Half the strip's height, capped at 25 points, so a 90-point strip has the same text size as a
  // 50-point one.
  text.fontSize = std::min(height, 50) * unitsPerPoint * 0.5f;
  strip->SetActive(true);
}

// The object is kept inactive, and a later ShowStrip with the same id reuses it.
void AdServices::HideStrip(int id) {
  if (GameObject* strip = StripObject(id)) strip->SetActive(false);
}

bool AdServices::stripShown(int id) const {
  for (auto& [stripId, o] : strips_)
    if (stripId == id) return o && o->activeSelf();
  return false;
}

}  // namespace cw
