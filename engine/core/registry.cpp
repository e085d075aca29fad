/*
 * Holds the process-wide tables of component types and turns JSON values into typed fields.
 * Registry::Add builds a TypeInfo and passes it to Insert; after that, creation, operation calls
 * and messages start from a lookup by name or by C++ type. The codecs throw ContentError with just
 * the problem, leaving the file and field to their caller. Codecs for object references hand an
 * assignment to the LoadContext instead of setting the field themselves.
 */
#include "engine/core/registry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace cw {
namespace {
struct Tables {
  std::vector<std::unique_ptr<TypeInfo>> all;
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
// A function-local static is built on first use, so a registration made during static
// initialisation finds the tables ready.
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// The maps keep raw pointers, taken before the move into `all`. They stay valid as the vector
// grows because the TypeInfo itself lives on the heap. If a type is registered again under a
// second name, both names remain, but byType points to the later entry.
void Registry::Insert(std::unique_ptr<TypeInfo> info) {
  auto& t = T();
  t.byName[info->name] = info.get();
  t.byType[info->type] = info.get();
  t.all.push_back(std::move(info));
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& t = T();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
  auto& t = T();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

// Gives nullptr for an unknown name and also for a registered type without a default constructor,
// whose `create` Add left empty.
std::unique_ptr<Component> Registry::Create(std::string_view name) {
  const TypeInfo* info = Find(name);
  if (!info || !info->create) return nullptr;
  return info->create();
}

// The result tells whether the operation exists, not whether it ran: with an argument of the wrong
// kind, TypeBuilder::Call logs a warning and returns, and this still gives true.
bool Registry::CallOp(Component& c, std::string_view op, const OpArg& arg) {
  if (!c.type()) return false;
  const OpInfo* info = c.type()->FindOp(op);
  if (!info) return false;
  info->call(c, arg);
  return true;
}

// True means the object was found, even if none of its components has the operation. IsDestroyed
// is tested just before each call, so a component destroyed by an earlier one's operation is
// skipped.
bool Registry::SendMessage(World& world, std::string_view pathOrName, std::string_view op, const OpArg& arg) {
  GameObject* target = world.Find(pathOrName);
  if (!target) return false;
  for (const auto& c : target->components())
    if (!c->IsDestroyed()) CallOp(*c, op, arg);
  return true;
}

// An unregistered type falls back to the compiler's own type name, so error messages can still be
// built.
std::string ComponentTypeName(std::type_index t) {
  const TypeInfo* info = Registry::Find(t);
  return info ? info->name : t.name();
}

// TypeBuilder::Call comes here when a method returns a Routine. The coroutine starts suspended and
// ~Routine destroys its frame, so dropping the result would mean that the body never ran.
void StartRoutineFromOp(Component& c, Routine r) {
  c.StartRoutine(std::move(r));
}

void WarnBadOpArg(const std::string& op) {
  Warn("operation '" + op + "' called with the wrong kind of argument");
}

// ---- core codecs ----

void FieldCodec<bool>::Read(const Json& j, bool& v, LoadContext&) {
  if (!j.is_boolean()) throw ContentError("expected true or false");
  v = j.get<bool>();
}
void FieldCodec<int>::Read(const Json& j, int& v, LoadContext&) {
  // A number written as 3.0 is a float to the parser and is refused here. Of the integers,
  // 3000000000 is stored unsigned, exceeds 2147483647 and fails the range test below, while -5
  // takes the signed branch and passes.
  if (!j.is_number_integer()) throw ContentError("expected a whole number");
  // Read wide, so that a number too big for an int is refused rather than cut down to its low bits.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                                           : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 j.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) throw ContentError("whole number out of range (" + j.dump() + ")");
  v = static_cast<int>(j.get<int64_t>());
}
namespace {
// A JSON number as a float; one beyond a float's range (or not finite) is an error, not infinity.
float FiniteFloat(const Json& j) {
  const double d = j.get<double>();
  // Tested as a double before the cast: 1e39 is a finite double but too large for a float.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    throw ContentError("number out of range (" + j.dump() + ")");
  return static_cast<float>(d);
}
}  // namespace

void FieldCodec<float>::Read(const Json& j, float& v, LoadContext&) {
  if (!j.is_number()) throw ContentError("expected a number");
  v = FiniteFloat(j);
}
void FieldCodec<double>::Read(const Json& j, double& v, LoadContext&) {
  if (!j.is_number()) throw ContentError("expected a number");
  v = j.get<double>();
  if (!std::isfinite(v)) throw ContentError("number out of range (" + j.dump() + ")");
}
void FieldCodec<std::string>::Read(const Json& j, std::string& v, LoadContext&) {
  if (!j.is_string()) throw ContentError("expected a string");
  v = j.get<std::string>();
}

namespace {
// Writes N numbers from `out` onwards, so callers pass the first member of a vector whose
// components lie side by side. If a later element is bad, the earlier ones have already been
// written.
template <int N>
void ReadFloats(const Json& j, float* out, const char* shape) {
  if (!j.is_array() || j.size() != N) throw ContentError(std::string("expected ") + shape);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) throw ContentError(std::string("expected ") + shape);
    out[i] = FiniteFloat(j[i]);
  }
}
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& v, LoadContext&) {
  ReadFloats<2>(j, &v.x, "[x, y]");
}
void FieldCodec<Vec3>::Read(const Json& j, Vec3& v, LoadContext&) {
  ReadFloats<3>(j, &v.x, "[x, y, z]");
}

void FieldCodec<Vec4>::Read(const Json& j, Vec4& v, LoadContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw ContentError("expected \"#rrggbb\" or \"#rrggbbaa\"");
    unsigned long bits;
    try {
      bits = std::stoul(s.substr(1), nullptr, 16);
    } catch (...) {
      throw ContentError("expected \"#rrggbb\" or \"#rrggbbaa\"");
    }
    // Six digits get an opaque alpha: "#ff8000" parses to 0xff8000 and becomes 0xff8000ff, which
    // gives about (1, 0.5, 0, 1).
    if (s.size() == 7) bits = (bits << 8) | 0xff;
    v = Vec4((bits >> 24) & 0xff, (bits >> 16) & 0xff, (bits >> 8) & 0xff, bits & 0xff) / 255.0f;
    return;
  }
  // Three numbers mean alpha 1. Anything else that is not a string goes on to ReadFloats<4>, whose
  // message names both shapes.
  if (j.is_array() && j.size() == 3) {
    ReadFloats<3>(j, &v.x, "[r, g, b] or [r, g, b, a]");
    v.w = 1;
    return;
  }
  ReadFloats<4>(j, &v.x, "[r, g, b] or [r, g, b, a]");
}

// `v` is captured by reference and may be assigned long after Read returns, so the field must not
// move in memory until the load has resolved its references.
void FieldCodec<Ref<GameObject>>::Read(const Json& j, Ref<GameObject>& v, LoadContext& ctx) {
  ctx.Resolve(j, [&v](GameObject* o) { v = o; });
}

void FieldCodec<Ref<Transform>>::Read(const Json& j, Ref<Transform>& v, LoadContext& ctx) {
  ctx.Resolve(j, [&v](GameObject* o) { v = o ? &o->transform() : nullptr; });
}

}  // namespace cw
