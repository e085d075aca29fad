#include "game/ads/varno_sdk.h"

#include "engine/core/world.h"
#include "engine/platform/device.h"

namespace cw {

VarnoSdk* VarnoSdk::instance_ = nullptr;

void VarnoSdk::Register(VarnoSdk* sdk) {
  instance_ = sdk;
  sdk->world().DontDestroyOnLoad(&sdk->gameObject());
}

VarnoSdk* VarnoSdk::Instance() {
  if (!instance_ && World::HasCurrent())
    if (VarnoSdk* found = World::Current().FindObjectOfType<VarnoSdk>()) Register(found);
  if (instance_) instance_->initialize();
  return instance_;
}

void VarnoSdk::Awake() {
  if (Device* device = Device::Of(world())) bundleIdentifier = device->identifier();
  if (!instance_) {
    Register(this);
    initialize();
  } else if (instance_ != this) {
    world().Destroy(&gameObject());
  }
}

void VarnoSdk::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void VarnoSdk::initialize() {
  if (initialized) return;
  initialized = true;
}

void VarnoSdk::ShowSequence(int sequenceId) {
  calls.push_back("ShowSequence " + std::to_string(sequenceId));
}
void VarnoSdk::ShowBanner() {
  calls.push_back("ShowBanner");
}
void VarnoSdk::HideBanner() {
  calls.push_back("HideBanner");
}

std::string VarnoSdk::MoreFunURL() {
  calls.push_back("MoreFunURL");
  return moreFunURL;
}

std::string VarnoSdk::RateUsURL() {
  calls.push_back("RateUsURL");
  return rateUsURL;
}

void VarnoSdk::Describe(TypeBuilder<VarnoSdk>& t) {
  t.Operation("ShowSequence", &VarnoSdk::ShowSequence);
  t.Operation("ShowBanner", &VarnoSdk::ShowBanner);
  t.Operation("HideBanner", &VarnoSdk::HideBanner);
}

}  // namespace cw
