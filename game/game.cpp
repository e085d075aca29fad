/*
 * Connects the game to the engine: it fills the component registry with the game's types and adds
 * two game subsystems to the world. Scene files can then name the components, and those components
 * reach the stored progress through the Preferences subsystem. InstallGame is the entry point, and
 * it has to run before a scene that uses these types is loaded. Nothing here creates a component
 * or opens a level.
 */
#include "game/game.h"

#include "engine/core/world.h"
#include "game/ads/cross_promo.h"
#include "game/ads/promo_icon2.h"
#include "game/ads/test_promo.h"
#include "game/ads/varno_auto_type.h"
#include "game/ads/varno_sdk.h"
#include "game/core/game_settings.h"
#include "game/core/preferences.h"
#include "game/fairy/animate_objects.h"
#include "game/fairy/applied_mat.h"
#include "game/fairy/bee.h"
#include "game/fairy/camera_track.h"
#include "game/fairy/collision_two_d.h"
#include "game/fairy/control_fairy.h"
#include "game/fairy/corn_floor.h"
#include "game/fairy/fairy_flight.h"
#include "game/fairy/fairy_tale.h"
#include "game/fairy/first_level_animations.h"
#include "game/fairy/level10.h"
#include "game/fairy/new_objects.h"
#include "game/fairy/point.h"
#include "game/fairy/rotate.h"
#include "game/fairy/sparkle_trail.h"
#include "game/fairy/touch_sound.h"
#include "game/fairy/wind_mill.h"
#include "game/flow/briefing_card.h"
#include "game/flow/celebration.h"
#include "game/flow/confetti.h"
#include "game/flow/dont_destroy_on_load.h"
#include "game/flow/game_manager.h"
#include "game/flow/grown_up_gate.h"
#include "game/flow/hide_while_active.h"
#include "game/flow/idle_hint.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_music.h"
#include "game/flow/level_selection.h"
#include "game/flow/loading.h"
#include "game/flow/main_menu_ui.h"
#include "game/flow/mission_ai.h"
#include "game/flow/rig_framing.h"
#include "game/flow/show_when_unlocked.h"
#include "game/flow/sound_switch.h"
#include "game/flow/splash_scene.h"
#include "game/flow/spoken_line.h"
#include "game/flow/stay_awake.h"
#include "game/missions/counter.h"
#include "game/missions/crane_controller.h"
#include "game/missions/decorate_walls.h"
#include "game/missions/decorated_complete.h"
#include "game/missions/directional_arrow.h"
#include "game/missions/draggable.h"
#include "game/missions/drop_zone.h"
#include "game/missions/fade_near_camera.h"
#include "game/missions/finishing_coat.h"
#include "game/missions/follow_way_points.h"
#include "game/missions/freak_manager.h"
#include "game/missions/hook.h"
#include "game/missions/hydrogen_balloon.h"
#include "game/missions/loader.h"
#include "game/missions/machine_sound.h"
#include "game/missions/move_offset.h"
#include "game/missions/painting_machine.h"
#include "game/missions/placing_objects.h"
#include "game/missions/sand_particles.h"
#include "game/missions/way_points.h"
#include "game/missions/wheel_mover.h"

namespace cw {

namespace {

// Each type under the name the scene files give it; a few keep an older spelling there.
void RegisterGameComponents() {
  // The template argument picks the C++ type, and the string is what a scene's "type" entry has to
  // say. Code finds components by C++ type instead, as in GetComponent<LevelSelection>(), so a
  // class can be renamed while its string stays. A new component needs its own line here before
  // scenes can name it.
  Registry::Add<VarnoSdk>("VarnoSdk");
  Registry::Add<CrossPromo>("CrossPromo");
  Registry::Add<PromoIcon2>("PromoIcon2");
  Registry::Add<VarnoAutoType>("VarnoAutoType");
  Registry::Add<TestPromo>("TestPromo");
  Registry::Add<SplashScene>("SplashScene");
  Registry::Add<StayAwake>("StayAwake");
  Registry::Add<DontDestroyOnLoad>("DontDestroyOnLoad");
  Registry::Add<MainMenuUI>("MainMenuUI");
  Registry::Add<GrownUpGate>("GrownUpGate");
  Registry::Add<LevelSelection>("LevelSelection");
  Registry::Add<Loading>("Loading");
  Registry::Add<LevelManager>("LevelManager");
  Registry::Add<LevelMusic>("LevelMusic");
  Registry::Add<MissionAI>("MissionAI");
  Registry::Add<SpokenLine>("SpokenLine");
  Registry::Add<SoundSwitch>("SoundSwitch");
  Registry::Add<BriefingCard>("BriefingCard");
  Registry::Add<GameManager>("GameManager");
  Registry::Add<Celebration>("Celebration");
  Registry::Add<Confetti>("Confetti");
  Registry::Add<IdleHint>("IdleHint");
  Registry::Add<Loader>("Loader");
  Registry::Add<PlacingObjects>("PlacingObjects");
  // Scenes say CranController; changing this string alone would leave their entries without a
  // registered type. The same holds for the other names below that differ from their class.
  Registry::Add<CraneController>("CranController");
  Registry::Add<Hook>("Hook");
  Registry::Add<FreakManager>("FreakManager");
  Registry::Add<MachineSound>("MachineSound");
  Registry::Add<DecorateWalls>("DecorateWalls");
  Registry::Add<DecoratedComplete>("DecoratedComplete");
  Registry::Add<Draggable>("Draggable");
  Registry::Add<DropZone>("DropZone");
  Registry::Add<Counter>("Counter");
  // Scenes have to write HydrogenBalon, with a single l and a single o in the last part.
  Registry::Add<HydrogenBalloon>("HydrogenBalon");
  // The scene name ends in Arrwo, with the last two letters swapped.
  Registry::Add<DirectionalArrow>("DirectionalArrwo");
  Registry::Add<PaintingMachine>("PaintingMachine");
  Registry::Add<SandParticles>("SandParticles");
  Registry::Add<FinishingCoat>("FinishingCoat");
  Registry::Add<WayPoints>("WayPoints");
  Registry::Add<FollowWayPoints>("FollowWayPoints");
  Registry::Add<WheelMover>("WheelMover");
  Registry::Add<MoveOffset>("MoveOffset");
  Registry::Add<FirstLevelAnimations>("FirstLevelAnimations");
  Registry::Add<FairyTale>("FairyTale");
  Registry::Add<Bee>("Bee");
  // The scene name lacks the second i of Collision.
  Registry::Add<CollisionTwoD>("CollisonTwoD");
  // The scene name lacks the e of Animate.
  Registry::Add<AnimateObjects>("AnimatObjects");
  Registry::Add<WindMill>("WindMill");
  Registry::Add<Rotate>("Rotate");
  Registry::Add<NewObjects>("NewObjects");
  // The scene name is Ponit, with the n before the i.
  Registry::Add<Point>("Ponit");
  Registry::Add<AppliedMat>("AppliedMat");
  Registry::Add<ShowWhenUnlocked>("ShowWhenUnlocked");
  Registry::Add<HideWhileActive>("HideWhileActive");
  Registry::Add<RigFraming>("RigFraming");
  Registry::Add<FadeNearCamera>("FadeNearCamera");
  // The scene name has a double l in Controll.
  Registry::Add<ControlFairy>("ControllFairy");
  Registry::Add<FairyFlight>("FairyFlight");
  Registry::Add<Level10>("Level10");
  Registry::Add<TouchSound>("TouchSound");
  Registry::Add<CornFloor>("CornFloor");
  Registry::Add<CameraTrack>("CameraTrack");
  Registry::Add<SparkleTrail>("SparkleTrail");
}

}  // namespace

// Call this before any scene starts: LevelManager, ShowWhenUnlocked and SoundSwitch use
// Preferences::Of(world()) in Start or Awake without testing for a missing subsystem.
void InstallGame(World& world, PreferenceStore& store) {
  RegisterGameComponents();
  // SoundSwitch also reaches the store through Preferences for its own key, so the sound setting
  // lands in whichever store the caller passes here.
  world.AddSubsystem<Preferences>(store);
  world.AddSubsystem<GameSettings>();
}

}  // namespace cw
