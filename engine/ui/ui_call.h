#pragma once
// An operation a control calls by name on an object, bound in the scene file:
//   {"target": "/GameManager", "op": "btnSelectLevel", "arg": 3}
// "arg" may be a number or a text; "argObject" passes an object by path instead, "argMaterial" a
// named material (content/materials/NAME.json) to an operation taking std::shared_ptr<Material>.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

struct UiCall {
  Ref<GameObject> target;
  std::string op;
  OpArg arg;
};

// Runs each call on every component of its target that has the operation. `fallback` is passed
// where a call names no argument (a slider's value).
void RunCalls(const std::vector<UiCall>& calls, const OpArg& fallback = {});

template <>
struct FieldCodec<UiCall> {
  static void Read(const Json& j, UiCall& v, LoadContext& ctx);
};

}  // namespace cw
