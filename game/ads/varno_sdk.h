#pragma once
// The advertising module: the one object the game asks for ads and store links. It picks this
// store's links and AdMob units, starts the ad services and plays numbered ad sequences with
// fall-backs. The first module object met survives scene loads; copies brought by later scenes
// remove themselves.
#include <string>
#include <vector>

#include "engine/adservices/ad_services.h"
#include "engine/adservices/video_ads.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/ads/ad_mob.h"
#include "game/ads/ad_sequence.h"

namespace cw {

class CrossPromo;

enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };
enum class NativeSize { Small = 0, Medium = 1, Large = 2 };
enum class AndroidStore { Google = 0, Amazon = 1 };

class VarnoSdk : public Component {
 public:
  std::vector<AdSequence> adSequences;
  bool admobBanner = false;
  bool admobNative = false;
  bool hideNativeOnStart = false;
  BannerSize admobBannerSize = BannerSize::SmartBanner;
  AdAnchor admobBannerPosition = AdAnchor::Bottom;
  AdAnchor admobNativePosition = AdAnchor::Center;
  bool initialized = false;
  // The running application's identifier, set at creation.
  std::string bundleIdentifier;
  std::string supportEmail;
  AndroidStore androidStore = AndroidStore::Google;
  std::string gpMoreFunURL;
  std::string gpRateUsURL = "https://play.google.com/store/apps/details?id=";
  std::string gpAdmobBannerID, gpAdmobInterstitialID, gpAdmobNativeID, gpAdmobHouseInterstitialID;
  std::string amRateUsURL = "http://www.amazon.com/gp/mas/dl/android?p=";
  std::string amAdmobBannerID, amAdmobInterstitialID, amAdmobNativeID, amAdmobHouseInterstitialID;
  // The Apple store set: carried, never selected.
  std::string aSMoreFunURL, aSRateUsURL, aSAdmobBannerID, aSAdmobInterstitialID, aSAdmobNativeID,
      aSAdmobHouseInterstitialID;
  // The analytics back end's project name, and its database domain (a setting).
  std::string developerName;
  std::string analyticsDatabaseDomain = ".firebaseio.com";
  // The video ad service's game identifier.
  std::string reelGameId;
  // The maker's promo server ("http://host"); empty: no promo feed is fetched.
  std::string promoHost;
  // What every ad request says about the audience: child-directed, rated G, no advertising id.
  bool tagForChildDirectedTreatment = true;
  std::string maxAdContentRating = "G";
  bool useAdvertisingId = false;
  // The selected links and AdMob units.
  std::string moreFunURL, rateUsURL;
  std::string admobBannerID, admobNativeID, admobInterstitialID, admobHouseInterstitialID;
  bool initAdmobBanner = false, initAdmobNative = false, initAdmobInterstitial = false,
       initAdmobHouseInterstitial = false;
  std::string store;  // "google" or "amazon"
  // The prefab of the cross-promotion interstitial, and the one made from it.
  std::string VarnoCrossPromo;
  Ref<CrossPromo> crossPromo;
  AdMob adMob;
  // Every call the game made, in order ("ShowSequence 2", "ShowBanner", ...), for tests and tools.
  std::vector<std::string> calls;

  // The registered module, found in the loaded scene on first use; nullptr when there is none.
  static VarnoSdk* Instance(World& world);

  // Registers the first module met; a later copy removes itself.
  void Awake() override;
  void OnDestroy() override;
  // Sets the module up once; later calls return at once.
  void initialize();
  // Plays one step of ad sequence `sequenceId`; returns at once.
  void ShowSequence(int sequenceId);
  // Shows or hides the banner, if one was requested at start.
  void ShowBanner();
  void HideBanner();
  // Requests the native ad on first use, then shows it; hides it.
  void ShowNative();
  void HideNative();
  // The link to the maker's other games, to this game's store page, and the support address.
  std::string MoreFunURL();
  std::string RateUsURL();
  std::string SupportEmail();
  bool isReelRewardedAvailable();

  // One network's show; true when an ad was started (or the source counts as shown).
  bool showAdNetwork(AdNetwork currNetwork);
  bool ShowAdmobInterstitial();
  bool ShowAdmobHouseInterstitial();
  bool ShowReelAd();
  bool ShowReelRewardedAd();
  bool showVarnoInterstitial();
  bool ShowApplovin();
  // After `current` failed: its fall-backs.
  void ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2);

  // The ad services' callbacks.
  void HandleShowResult(ShowResult result);
  void onAppLovinEventReceived(std::string ev);

  static void Describe(TypeBuilder<VarnoSdk>& t);

 private:
  void initAdNetwork(AdNetwork adNetwork);
  void initializeAdmobBanner();
  void initializeAdmobNative();
  void initializeAdmobInterstitial();
  void initializeAdmobHouseInterstitial();
  void initializeApplovin();
  ChildSafety Safety() const;
  AdServices* Services() const;
  static VarnoSdk* instance_;
};

}  // namespace cw

CW_ENUM_NAMES(cw::BannerSize, "Banner", "MediumRectangle", "IABBanner", "Leaderboard", "SmartBanner");
CW_ENUM_NAMES(cw::NativeSize, "Small", "Medium", "Large");
CW_ENUM_NAMES(cw::AndroidStore, "Google", "Amazon");
