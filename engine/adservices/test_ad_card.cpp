/*
 * Passes the close button's tap on to the world's ad services, and does nothing where none are
 * installed.
 */
#include "engine/adservices/test_ad_card.h"

#include "engine/adservices/ad_services.h"
#include "engine/core/world.h"

namespace cw {

void TestAdCard::Close() {
  if (AdServices* ads = AdServices::Of(world())) ads->CloseFullScreen();
}

void TestAdCard::Describe(TypeBuilder<TestAdCard>& t) {
  t.Operation("Close", &TestAdCard::Close);
}

}  // namespace cw
