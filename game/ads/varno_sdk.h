#pragma once
// The advertising module: the one object the game asks for ads and store links. The first module
// object met survives scene loads; copies brought by later scenes remove themselves.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class VarnoSdk : public Component {
 public:
  bool initialized = false;
  // The running application's identifier, set at creation.
  std::string bundleIdentifier;
  // The selected store links.
  std::string moreFunURL;
  std::string rateUsURL;
  // Every call the game made, in order ("ShowSequence 2", "ShowBanner", ...), for tests and tools.
  std::vector<std::string> calls;

  // The registered module, found in the loaded scene on first use; nullptr when there is none.
  static VarnoSdk* Instance();

  // Registers the first module met; a later copy removes itself.
  void Awake() override;
  void OnDestroy() override;
  // Sets the module up once; later calls return at once.
  void initialize();
  // Plays one step of ad sequence `sequenceId`; returns at once.
  void ShowSequence(int sequenceId);
  // Shows the banner ad.
  void ShowBanner();
  // Hides the banner ad.
  void HideBanner();
  // The link to the maker's other games.
  std::string MoreFunURL();
  // The link to this game's store page.
  std::string RateUsURL();

  static void Describe(TypeBuilder<VarnoSdk>& t);

 private:
  static void Register(VarnoSdk* sdk);
  static VarnoSdk* instance_;
};

}  // namespace cw
