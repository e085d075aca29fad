/*
 * Registers the path's colour and both waypoint lists under their member names.
 */
#include "game/missions/way_points.h"

namespace cw {

void WayPoints::Describe(TypeBuilder<WayPoints>& t) {
  t.Field("rayColor", &WayPoints::rayColor);
  t.Field("paht_objs", &WayPoints::paht_objs);
  t.Field("thaArray", &WayPoints::thaArray);
}

}  // namespace cw
