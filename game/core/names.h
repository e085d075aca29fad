#pragma once
// Object names, tags, animation parameters and scene names that the game tests on scene content,
// exactly and case-sensitively. The scene files spell them the same way.
#include <array>
#include <string_view>

namespace cw {

// Scenes, in the order they are entered.
inline constexpr std::string_view kSceneMainMenu = "MainMenu";
inline constexpr std::string_view kSceneLoading = "LoadingScene";
inline constexpr std::string_view kSceneGamePlay = "GamePlay";

// The wheel loader's parking trigger.
inline constexpr std::string_view kNameStop = "_Stop";

// What the crane hook picks up, and the triggers the hook meets.
inline constexpr std::string_view kTagPickAble = "PickAble";
inline constexpr std::string_view kNamePlacer = "Placer";
inline constexpr std::string_view kNameDestroy = "Destroy";  // also what the clearing trigger removes
inline constexpr std::string_view kNameDestroyObj = "DestroyObj";

// Triggers met by the balloon.
inline constexpr std::string_view kNameFurnicher = "Furnicher";
inline constexpr std::string_view kNameInitialStop = "InitialStop";
inline constexpr std::string_view kNameBoundary = "Boundary";
inline constexpr std::string_view kNameMountain = "Mountain";

// The painting spot (in level 1 also where a path follower stops), and the paintable parts.
inline constexpr std::string_view kTagDestination = "Destination";
inline constexpr std::string_view kTagSeed = "Seed";
// Castle parts that the spray recolours, in the order of the painting machine's table.
inline constexpr std::array<std::string_view, 9> kPaintedPartNames = {
    "palette",
    "3",
    "texture 2",
    "7",
    "Fairytale Castle",
    "Fairytale castle wall door 1",
    "Fairytale castle wall door 2",
    "Fairytale castle wall main door",
    "Fairytale castle wall main door stairs",
};

// What a bee seeks and strikes, and what the 2D catcher removes.
inline constexpr std::string_view kTagBuilding = "Building";
inline constexpr std::string_view kNameEnemy = "Enemy";

// The castle doorway and the collectable magic of level 9.
inline constexpr std::string_view kNameDoor = "Door";
inline constexpr std::string_view kNameMagic = "Magic";

// Boolean parameters of a fairy's animation state machine.
inline constexpr std::string_view kParamFlying = "Flying";
inline constexpr std::string_view kParamWalk = "Walk";
inline constexpr std::string_view kParamIdle = "Idle";

// Receiver of the reward messages "RewardDone" and "RewardFailed".
inline constexpr std::string_view kNameGameManager = "Game Manager";

// The cross-promotion interstitial's title text and picture.
inline constexpr std::string_view kNamePromoTitle = "_t8t_title";
inline constexpr std::string_view kNamePromoPicture = "_promo512";

}  // namespace cw
