/*
 * Registers the test ad card's component type and adds the ad services subsystem, set up from
 * `options.ads`, to a world.
 */
#include "engine/adservices/ad_services.h"
#include "engine/adservices/install.h"
#include "engine/adservices/test_ad_card.h"

namespace cw {

void RegisterAdServicesComponents() {
  Registry::Add<TestAdCard>("TestAdCard");
}

void InstallAdServices(World& world, const EngineOptions& options) {
  world.AddSubsystem<AdServices>(world, options.ads);
}

}  // namespace cw
