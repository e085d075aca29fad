/*
 * Sets up the ad services once and answers the game's requests for ads and links. Instance and
 * Awake both register the surviving module and lead to initialize, which selects the store's
 * settings, passes the audience limits to the services and requests ads for the networks named in
 * the sequences. ShowSequence then takes one network from a list, moves the list's position on
 * and, if showAdNetwork returns false, tries the fall-backs through ShowFailover. Results of
 * rewarded videos and AppLovin events come back through the two callbacks near the end.
 */
#include "game/ads/varno_sdk.h"

#include "engine/adservices/analytics_app.h"
#include "engine/adservices/applovin.h"
#include "engine/core/keep_first.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "game/ads/cross_promo.h"

namespace cw {

namespace {

const char* const kRewardedPlacement = "rewardedVideo";

}  // namespace

VarnoSdk* VarnoSdk::instance_ = nullptr;

// May be called before the module's own Awake: it then finds and registers the object itself. A
// failed search is not remembered, so a later call searches again.
VarnoSdk* VarnoSdk::Instance(World& world) {
  if (!instance_)
    if (VarnoSdk* found = world.FindObjectOfType<VarnoSdk>(); found && KeepFirst(*found)) instance_ = found;
  if (instance_) instance_->initialize();
  return instance_;
}

void VarnoSdk::Awake() {
  // Read before initialize, which appends it to the store link.
  if (Device* device = Device::Of(world())) bundleIdentifier = device->identifier();
  if (!KeepFirst(*this)) return;
  instance_ = this;
  initialize();
}

void VarnoSdk::OnDestroy() {
  // A removed copy is not the registered module, so its destruction must leave instance_ alone.
  if (instance_ == this) instance_ = nullptr;
}

AdServices* VarnoSdk::Services() const {
  return AdServices::Of(world());
}

ChildSafety VarnoSdk::Safety() const {
  return {tagForChildDirectedTreatment, maxAdContentRating, useAdvertisingId};
}

void VarnoSdk::initialize() {
  if (initialized) return;
  // Marked first: what is created below may ask for the module again.
  initialized = true;
  if (androidStore == AndroidStore::Amazon) {
    store = "amazon";
    rateUsURL = amRateUsURL + bundleIdentifier;
    // Built from rateUsURL, so it has to follow that line; the result is the app's own store link
    // with one more query parameter.
    moreFunURL = rateUsURL + "&showAll=1";
    admobBannerID = amAdmobBannerID;
    admobNativeID = amAdmobNativeID;
    admobInterstitialID = amAdmobInterstitialID;
    admobHouseInterstitialID = amAdmobHouseInterstitialID;
  } else {
    store = "google";
    moreFunURL = gpMoreFunURL;
    rateUsURL = gpRateUsURL + bundleIdentifier;
    admobBannerID = gpAdmobBannerID;
    admobNativeID = gpAdmobNativeID;
    admobInterstitialID = gpAdmobInterstitialID;
    admobHouseInterstitialID = gpAdmobHouseInterstitialID;
  }

  if (!VarnoCrossPromo.empty())
    if (GameObject* promo = world().Instantiate(VarnoCrossPromo, &gameObject())) {
      promo->transform().SetPosition(Vec3{0});
      promo->transform().SetRotation(Quat(1, 0, 0, 0));
      crossPromo = promo->GetComponentInChildren<CrossPromo>(true);
      if (crossPromo) crossPromo->UseHost(promoHost);
    }

  AdServices* services = Services();
  // adMob needs the services and the audience settings before the banner, native and interstitial
  // requests further down.
  adMob.services = services;
  adMob.childSafety = Safety();
  if (services) {
    services->analytics().SetDatabaseUrl("https://" + developerName + analyticsDatabaseDomain + "/");
    services->appLovin().Initialize(Safety());
    services->appLovin().SetEventReceiver(gameObject().name());
    services->videoAds().Initialize(reelGameId, Safety());
  }
  if (admobBanner) initializeAdmobBanner();
  if (admobNative) initializeAdmobNative();
  adMob.hideNative = hideNativeOnStart;
  // Fall-backs are prepared as well, since they are asked for an ad the moment another network
  // fails. The init flags keep an AdMob unit named in several sequences to one request here;
  // AppLovin has no flag and preloads at each mention.
  for (const AdSequence& s : adSequences) {
    for (AdNetwork n : s.adSequence) initAdNetwork(n);
    initAdNetwork(s.failOver);
    initAdNetwork(s.failOver2);
  }
}

void VarnoSdk::initAdNetwork(AdNetwork adNetwork) {
  switch (adNetwork) {
    case AdNetwork::ADMOBINTERSTITIAL:
      initializeAdmobInterstitial();
      break;
    case AdNetwork::ADMOBHOUSEINTERSTITIAL:
      initializeAdmobHouseInterstitial();
      break;
    case AdNetwork::APPLOVIN:
      initializeApplovin();
      break;
    default:
      break;  // the video service prepares itself; the maker's interstitial loads its own feed
  }
}

void VarnoSdk::initializeAdmobBanner() {
  if (initAdmobBanner) return;
  // Indexed by BannerSize, so the order must match the enum: Leaderboard is 3 and gives 728 by 90,
  // SmartBanner is 4 and gives the last entry. A value outside 0 to 4 requests no banner.
  static const AdSize kSizes[] = {
      {320, 50, false}, {300, 250, false}, {468, 60, false}, {728, 90, false}, {0, 0, true}};
  const int size = static_cast<int>(admobBannerSize);
  if (size >= 0 && size <= 4) adMob.RequestBanner(admobBannerID, kSizes[size], admobBannerPosition);
  initAdmobBanner = true;
}

// Reached from initialize when admobNative is set, otherwise from the first ShowNative; the flag
// keeps later ShowNative calls from requesting again.
void VarnoSdk::initializeAdmobNative() {
  if (initAdmobNative) return;
  initAdmobNative = true;
  adMob.RequestNativeExpressAdView(admobNativeID, admobNativePosition);
}

void VarnoSdk::initializeAdmobInterstitial() {
  if (initAdmobInterstitial) return;
  adMob.RequestInterstitial(admobInterstitialID);
  initAdmobInterstitial = true;
}

void VarnoSdk::initializeAdmobHouseInterstitial() {
  if (initAdmobHouseInterstitial) return;
  adMob.RequestHouseInterstitial(admobHouseInterstitialID);
  initAdmobHouseInterstitial = true;
}

// Must stay repeatable, unlike the AdMob set-ups above: onAppLovinEventReceived calls it after an
// interstitial is hidden, to preload the next.
void VarnoSdk::initializeApplovin() {
  Log("Initializeaplovin");
  if (AdServices* services = Services()) services->appLovin().PreloadInterstitial();
}

void VarnoSdk::ShowSequence(int sequenceId) {
  calls.push_back("ShowSequence " + std::to_string(sequenceId));
  if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
  AdSequence& s = adSequences[sequenceId];
  // An empty list is a configuration error: nothing to show, nothing to advance.
  if (s.adSequence.empty()) return;
  const AdNetwork current = s.adSequence[s.count];
  // Leaves before the position moves, so a skipped call uses up no entry of the list.
  if (s.skipFirst && s.IsFirst()) return;
  // Wraps to the start: in a list of three, position 2 is followed by (2 + 1) % 3 = 0. It moves
  // before the show, so a network that fails has used its turn too.
  s.Count() = (s.count + 1) % static_cast<int>(s.adSequence.size());
  Log(std::to_string(s.count));
  Log(AdNetworkName(current));
  if (!showAdNetwork(current)) ShowFailover(current, s.failOver, s.failOver2);
}

// False sends ShowSequence to the fall-backs. EMPTY returns true, so a list can hold steps that
// show nothing and trigger no fall-back.
bool VarnoSdk::showAdNetwork(AdNetwork currNetwork) {
  switch (currNetwork) {
    case AdNetwork::EMPTY:
      return true;
    case AdNetwork::ADMOBINTERSTITIAL:
      return ShowAdmobInterstitial();
    case AdNetwork::ADMOBHOUSEINTERSTITIAL:
      return ShowAdmobHouseInterstitial();
    case AdNetwork::REELADS:
      return ShowReelAd();
    case AdNetwork::REELREWARDEDADS:
      return ShowReelRewardedAd();
    case AdNetwork::VARNOINTERSTITIAL:
      return showVarnoInterstitial();
    case AdNetwork::APPLOVIN:
      return ShowApplovin();
  }
  return true;
}

// Tries at most two more networks. A first fall-back equal to the failed network ends the step at
// once; otherwise failOver2 is tried only if failOver also fails and differs from it. An EMPTY
// failOver counts as shown and stops the chain.
void VarnoSdk::ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2) {
  Log("Failed: " + AdNetworkName(current));
  if (failOver == current) return;
  const bool result = showAdNetwork(failOver);
  Log(std::string("fail over result ") + (result ? "True" : "False"));
  if (!result && failOver2 != failOver) showAdNetwork(failOver2);
}

bool VarnoSdk::ShowAdmobInterstitial() {
  const bool shown = adMob.ShowInterstitial();
  // Requests the next ad whether or not one was shown, so a failed show also prompts a new
  // request.
  adMob.RequestInterstitial(admobInterstitialID);
  return shown;
}

bool VarnoSdk::ShowAdmobHouseInterstitial() {
  const bool shown = adMob.ShowHouseInterstitial();
  adMob.RequestHouseInterstitial(admobHouseInterstitialID);
  return shown;
}

bool VarnoSdk::ShowReelAd() {
  AdServices* services = Services();
  bool shown = false;
  if (services && services->videoAds().IsReady()) {
    services->videoAds().Show();
    shown = true;
  }
  Log("Reel ID: " + (services ? services->videoAds().gameId() : std::string()));
  return shown;
}

bool VarnoSdk::ShowReelRewardedAd() {
  AdServices* services = Services();
  if (!services || !services->videoAds().IsReady(kRewardedPlacement)) return false;
  // True means only that the ad was started; whether a reward is due comes through
  // HandleShowResult. The callback holds this, so the module has to outlive the ad.
  services->videoAds().Show(kRewardedPlacement, [this](ShowResult r) { HandleShowResult(r); });
  return true;
}

bool VarnoSdk::isReelRewardedAvailable() {
  AdServices* services = Services();
  if (!services || !services->videoAds().IsReady(kRewardedPlacement)) return false;
  Log("my game id: " + services->videoAds().gameId());
  return true;
}

bool VarnoSdk::showVarnoInterstitial() {
  // Reports success even without a crossPromo, so a step with this network never reaches the
  // fall-backs.
  if (crossPromo) crossPromo->showVarnoAds();
  return true;
}

bool VarnoSdk::ShowApplovin() {
  AdServices* services = Services();
  if (!services || !services->appLovin().HasPreloadedInterstitial()) return false;
  services->appLovin().ShowInterstitial();
  Log("showApplovin");
  return true;
}

// Turns the outcome into a message to the Game Manager object, RewardDone or RewardFailed. A
// skipped ad is only logged, so no message follows it.
void VarnoSdk::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      Log("The ad was successfully shown.");
      Registry::SendMessage(world(), "Game Manager", "RewardDone");
      break;
    case ShowResult::Skipped:
      Log("The ad was skipped before reaching the end.");
      break;
    case ShowResult::Failed:
      Log("The ad failed to be shown.");
      Registry::SendMessage(world(), "Game Manager", "RewardFailed");
      break;
  }
}

void VarnoSdk::onAppLovinEventReceived(std::string ev) {
  // The first three names are searched for inside ev, so longer event strings match too; the
  // failure must match exactly.
  if (ev.find("DISPLAYEDINTER") != std::string::npos) {
    Log("DISPLAYEDINTER");
  } else if (ev.find("HIDDENINTER") != std::string::npos) {
    Log("HIDDENINTER");
    initializeApplovin();
  } else if (ev.find("LOADEDINTER") != std::string::npos) {
    Log("LOADEDINTER");
  } else if (ev == "LOADINTERFAILED") {
    Log("LOADINTERFAILED");
  }
}

void VarnoSdk::ShowBanner() {
  calls.push_back("ShowBanner");
  if (adMob.bannerView) adMob.ShowAdmobBanner();
}

void VarnoSdk::HideBanner() {
  calls.push_back("HideBanner");
  if (adMob.bannerView) adMob.HideAdmobBanner();
}

void VarnoSdk::ShowNative() {
  initializeAdmobNative();
  adMob.ShowAdmobNative();
}

void VarnoSdk::HideNative() {
  adMob.HideAdmobNative();
}

std::string VarnoSdk::MoreFunURL() {
  calls.push_back("MoreFunURL");
  return moreFunURL;
}

std::string VarnoSdk::RateUsURL() {
  calls.push_back("RateUsURL");
  return rateUsURL;
}

std::string VarnoSdk::SupportEmail() {
  return supportEmail;
}

// Lists settings and operations by name. Values worked out in initialize, such as store and
// rateUsURL, are left out.
void VarnoSdk::Describe(TypeBuilder<VarnoSdk>& t) {
  t.Field("adSequences", &VarnoSdk::adSequences);
  t.Field("admobBanner", &VarnoSdk::admobBanner);
  t.Field("admobNative", &VarnoSdk::admobNative);
  t.Field("hideNativeOnStart", &VarnoSdk::hideNativeOnStart);
  t.Field("admobBannerSize", &VarnoSdk::admobBannerSize);
  t.Field("admobBannerPosition", &VarnoSdk::admobBannerPosition);
  t.Field("admobNativePosition", &VarnoSdk::admobNativePosition);
  t.Field("supportEmail", &VarnoSdk::supportEmail);
  t.Field("androidStore", &VarnoSdk::androidStore);
  t.Field("gpMoreFunURL", &VarnoSdk::gpMoreFunURL);
  t.Field("gpRateUsURL", &VarnoSdk::gpRateUsURL);
  t.Field("gpAdmobBannerID", &VarnoSdk::gpAdmobBannerID);
  t.Field("gpAdmobInterstitialID", &VarnoSdk::gpAdmobInterstitialID);
  t.Field("gpAdmobNativeID", &VarnoSdk::gpAdmobNativeID);
  t.Field("gpAdmobHouseInterstitialID", &VarnoSdk::gpAdmobHouseInterstitialID);
  t.Field("amRateUsURL", &VarnoSdk::amRateUsURL);
  t.Field("amAdmobBannerID", &VarnoSdk::amAdmobBannerID);
  t.Field("amAdmobInterstitialID", &VarnoSdk::amAdmobInterstitialID);
  t.Field("amAdmobNativeID", &VarnoSdk::amAdmobNativeID);
  t.Field("amAdmobHouseInterstitialID", &VarnoSdk::amAdmobHouseInterstitialID);
  t.Field("aSMoreFunURL", &VarnoSdk::aSMoreFunURL);
  t.Field("aSRateUsURL", &VarnoSdk::aSRateUsURL);
  t.Field("aSAdmobBannerID", &VarnoSdk::aSAdmobBannerID);
  t.Field("aSAdmobInterstitialID", &VarnoSdk::aSAdmobInterstitialID);
  t.Field("aSAdmobNativeID", &VarnoSdk::aSAdmobNativeID);
  t.Field("aSAdmobHouseInterstitialID", &VarnoSdk::aSAdmobHouseInterstitialID);
  t.Field("developerName", &VarnoSdk::developerName);
  t.Field("analyticsDatabaseDomain", &VarnoSdk::analyticsDatabaseDomain);
  t.Field("reelGameId", &VarnoSdk::reelGameId);
  t.Field("promoHost", &VarnoSdk::promoHost);
  t.Field("tagForChildDirectedTreatment", &VarnoSdk::tagForChildDirectedTreatment);
  t.Field("maxAdContentRating", &VarnoSdk::maxAdContentRating);
  t.Field("useAdvertisingId", &VarnoSdk::useAdvertisingId);
  t.Field("VarnoCrossPromo", &VarnoSdk::VarnoCrossPromo);
  t.Operation("ShowSequence", &VarnoSdk::ShowSequence);
  t.Operation("ShowBanner", &VarnoSdk::ShowBanner);
  t.Operation("HideBanner", &VarnoSdk::HideBanner);
  t.Operation("ShowNative", &VarnoSdk::ShowNative);
  t.Operation("HideNative", &VarnoSdk::HideNative);
  t.Operation("onAppLovinEventReceived", &VarnoSdk::onAppLovinEventReceived);
}

}  // namespace cw
