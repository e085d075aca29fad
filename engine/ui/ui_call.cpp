/*
 * Reads the calls that controls make from scene data, and runs them. Read checks, once the target
 * is resolved, that one of its components has the operation, so a misspelt name fails on loading.
 * RunCalls then offers the operation to the target's components, with the call's own argument or
 * else the caller's fallback, such as a slider's value.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace cw {
namespace {

bool AnswersTo(const GameObject& o, const std::string& op) {
  // Components without type information are passed over.
  for (auto& c : o.components())
    if (c->type() && c->type()->FindOp(op)) return true;
  return false;
}

}  // namespace

void RunCalls(const std::vector<UiCall>& calls, const OpArg& fallback) {
  for (const UiCall& call : calls) {
    // A target that is gone is skipped silently; a living one on which nothing answers gets the
    // warning below.
    if (!call.target || call.target->IsDestroyed()) continue;
    // monostate means the scene gave no argument.
    const OpArg& arg = std::holds_alternative<std::monostate>(call.arg) ? fallback : call.arg;
    bool answered = false;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < call.target->components().size(); ++i) {
      Component& c = *call.target->components()[i];
      // Every living component gets the call, even after one has answered.
      if (!c.IsDestroyed()) answered |= Registry::CallOp(c, call.op, arg);
    }
    if (!answered) Warn("no component of '" + call.target->Path() + "' answers to '" + call.op + "'");
  }
}

void FieldCodec<UiCall>::Read(const Json& j, UiCall& v, LoadContext& ctx) {
  if (!j.is_object()) throw ContentError("expected {\"target\": \"/Path\", \"op\": \"Name\", \"arg\": ...}");
  // Refusing unknown keys makes a typing error show up instead of being dropped.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "op" && key != "arg" && key != "argObject" && key != "argMaterial")
      throw ContentError("unknown key '" + key + "' (target, op, arg, argObject, argMaterial)");
  if (!j.contains("op") || !j["op"].is_string()) throw ContentError("a call needs \"op\", the operation's name");
  if (!j.contains("target")) throw ContentError("a call needs \"target\", the path of the object to call");
  v.op = j["op"].get<std::string>();
  if (j.contains("arg")) {
    const Json& a = j["arg"];
    // Integers come first because is_number holds for them too: 3 stays an int, 3.5 becomes a
    // float. Booleans are passed as 1 or 0.
    if (a.is_number_integer())
      v.arg = a.get<int>();
    else if (a.is_number())
      v.arg = a.get<float>();
    else if (a.is_string())
      v.arg = a.get<std::string>();
    else if (a.is_boolean())
      v.arg = a.get<bool>() ? 1 : 0;
    else
      throw ContentError("\"arg\" is a number or a text; use \"argObject\" for an object");
  }
  // If several arguments are given, the material replaces "arg", and a resolved object replaces
  // either.
  if (j.contains("argMaterial")) {
    std::shared_ptr<Material> material;
    FieldCodec<std::shared_ptr<Material>>::Read(j["argMaterial"], material, ctx);
    v.arg = AssetArg::Of(std::move(material));
  }
  if (j.contains("argObject")) ctx.Resolve(j["argObject"], [&v](GameObject* o) { v.arg = o; });
  // The handlers hold v by reference, so it must stay in place until they have run. The
  // operation's name is stored earlier because this one checks the target against it.
  ctx.Resolve(j["target"], [&v](GameObject* o) {
    if (!o) throw ContentError("a call needs a target object");
    if (!AnswersTo(*o, v.op))
      throw ContentError("no component of '" + o->Path() + "' has the operation '" + v.op + "'");
    v.target = o;
  });
}

}  // namespace cw
