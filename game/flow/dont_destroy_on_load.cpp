/*
 * Logs the object's name on waking, then leaves the choice of survivor to KeepFirst.
 */
#include "game/flow/dont_destroy_on_load.h"

#include "engine/core/keep_first.h"
#include "engine/core/log.h"

namespace cw {

void DontDestroyOnLoad::Awake() {
  Log("Dont destroy : " + gameObject().name());
  KeepFirst(*this);
}

void DontDestroyOnLoad::Describe(TypeBuilder<DontDestroyOnLoad>&) {}

}  // namespace cw
