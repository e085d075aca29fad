#pragma once
// The component registry: each component type's name, its fields (read from scene files) and its
// operations callable by name (buttons, timed calls, messages).
//
//   void GameManager::Describe(TypeBuilder<GameManager>& t) {
//     t.Field("pnGamePlay", &GameManager::pnGamePlay);
//     t.Operation("btn_Next", &GameManager::btn_Next);
//   }
//   Registry::Add<GameManager>("GameManager");
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace cw {

using Json = nlohmann::json;

class World;

// Bad content: the loader adds the file, object and field to the message.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What field readers need from the scene loader.
class LoadContext {
 public:
  explicit LoadContext(World& world) : world_(world) {}
  virtual ~LoadContext() = default;
  // The world the content is loaded into: its content folder and its asset caches.
  World& world() const { return world_; }
  // Resolves an object path once every object of the file exists, then calls `assign`.
  // A null JSON value assigns nullptr.
  virtual void Resolve(const Json& path, std::function<void(GameObject*)> assign) = 0;
  // Builds content/prefabs/NAME.json once per load to check it; throws ContentError when it fails.
  virtual void CheckPrefab(const std::string& name) = 0;

 private:
  World& world_;
};

// A shared asset handed to an operation (a pattern button's material), kept with its type.
struct AssetArg {
  std::type_index type = typeid(void);
  std::shared_ptr<void> asset;
  template <class A>
  static AssetArg Of(std::shared_ptr<A> a) {
    return {typeid(A), std::move(a)};
  }
};

// The argument of an operation called by name: none, a number, a text, an object or an asset.
using OpArg = std::variant<std::monostate, int, float, std::string, GameObject*, AssetArg>;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext&)> read;
};

struct OpInfo {
  std::string name;
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
};

// Reads one field value of type T from JSON. Engine areas specialise it for their asset types.
template <class T, class Enable = void>
struct FieldCodec;

// Enumerations read by name ("Mission3") or by value; specialise with CW_ENUM_NAMES.
template <class E>
struct EnumNames;
#define CW_ENUM_NAMES(E, ...)                               \
  template <>                                               \
  struct cw::EnumNames<E> {                                 \
    static const std::vector<std::string>& names() {        \
      static const std::vector<std::string> n{__VA_ARGS__}; \
      return n;                                             \
    }                                                       \
  }

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({std::move(name), [member](Component& c, const Json& j, LoadContext& ctx) {
                              FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
                            }});
    return *this;
  }

  // A number field that must lie in [min, max] (a size that would take all memory, say).
  template <class M, class C>
  requires std::is_arithmetic_v<M> TypeBuilder& Field(std::string name, M C::*member, M min, M max) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({std::move(name), [member, min, max](Component& c, const Json& j, LoadContext& ctx) {
                              M v{};
                              FieldCodec<M>::Read(j, v, ctx);
                              if (v < min || v > max)
                                throw ContentError("must be from " + std::to_string(min) + " to " +
                                                   std::to_string(max) + ", not " + j.dump());
                              static_cast<T&>(c).*member = v;
                            }});
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& Operation(std::string name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T> && sizeof...(A) <= 1);
    info_.ops.push_back(
        {name, [fn, name](Component& c, const OpArg& arg) { Call(static_cast<T&>(c), fn, arg, name); }});
    return *this;
  }

  // Adds the fields and operations a base class describes.
  template <class Base>
  TypeBuilder& Inherit() {
    TypeBuilder<Base> b(info_);
    Base::Describe(b);
    return *this;
  }

 private:
  template <class R, class C, class... A>
  static void Call(T& self, R (C::*fn)(A...), const OpArg& arg, const std::string& name);
  TypeInfo& info_;
};

class Registry {
 public:
  // Registers T under `name` (again is a no-op).
  template <class T>
  static void Add(const std::string& name);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // Creates a registered component by name, or nullptr.
  static std::unique_ptr<Component> Create(std::string_view name);
  // Calls a registered operation by name; false when the component's type has none.
  static bool CallOp(Component& c, std::string_view op, const OpArg& arg = {});
  // Calls `op` with `arg` on every component of the object world.Find(pathOrName) gives (a message
  // by object name); false when there is no such object.
  static bool SendMessage(World& world, std::string_view pathOrName, std::string_view op, const OpArg& arg = {});

 private:
  static void Insert(std::unique_ptr<TypeInfo> info);
};

// ---- implementation details ----

void StartRoutineFromOp(Component& c, Routine r);
void WarnBadOpArg(const std::string& op);

template <class T>
template <class R, class C, class... A>
void TypeBuilder<T>::Call(T& self, R (C::*fn)(A...), const OpArg& arg, const std::string& name) {
  auto invoke = [&](auto&&... a) {
    if constexpr (std::is_same_v<R, Routine>)
      StartRoutineFromOp(self, (self.*fn)(a...));
    else
      (self.*fn)(a...);
  };
  if constexpr (sizeof...(A) == 0) {
    invoke();
  } else {
    using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
    if constexpr (std::is_same_v<P, int> || std::is_same_v<P, bool>) {
      if (auto* i = std::get_if<int>(&arg)) return invoke(static_cast<P>(*i));
    } else if constexpr (std::is_same_v<P, float>) {
      if (auto* f = std::get_if<float>(&arg)) return invoke(*f);
      if (auto* i = std::get_if<int>(&arg)) return invoke(static_cast<float>(*i));
    } else if constexpr (std::is_same_v<P, std::string>) {
      if (auto* s = std::get_if<std::string>(&arg)) return invoke(*s);
    } else if constexpr (std::is_same_v<P, GameObject*>) {
      if (auto* o = std::get_if<GameObject*>(&arg)) return invoke(*o);
    } else if constexpr (IsSharedPtr<P>::value) {
      using Asset = typename P::element_type;
      if (auto* a = std::get_if<AssetArg>(&arg); a && a->type == typeid(Asset))
        return invoke(std::static_pointer_cast<Asset>(a->asset));
    } else {
      static_assert(sizeof(P) == 0,
                    "operations take no argument or one int, float, bool, string, GameObject* or shared asset");
    }
    WarnBadOpArg(name);
  }
}

template <class T>
void Registry::Add(const std::string& name) {
  if (Find(name)) return;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  info->hooks = HooksOf<T>();
  if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
  if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
    TypeBuilder<T> b(*info);
    T::Describe(b);
  }
  Insert(std::move(info));
}

// ---- field codecs of the core types ----

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& v, LoadContext&);
};
template <>
struct FieldCodec<int> {
  static void Read(const Json& j, int& v, LoadContext&);
};
template <>
struct FieldCodec<float> {
  static void Read(const Json& j, float& v, LoadContext&);
};
template <>
struct FieldCodec<double> {
  static void Read(const Json& j, double& v, LoadContext&);
};
template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& v, LoadContext&);
};
template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& v, LoadContext&);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& v, LoadContext&);
};
// Colours: [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& j, Vec4& v, LoadContext&);
};
// References to objects are read into Ref<>, which reads as empty once the object is gone.
template <class T>
struct FieldCodec<T*> {
  static_assert(!std::is_same_v<T, T>, "a field that refers to an object, transform or component is a Ref<T>");
};
template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const Json& j, Ref<GameObject>& v, LoadContext& ctx);
};
template <>
struct FieldCodec<Ref<Transform>> {
  static void Read(const Json& j, Ref<Transform>& v, LoadContext& ctx);
};

std::string ComponentTypeName(std::type_index t);

// A reference to a component: the path of an object that carries one.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    ctx.Resolve(j, [&v](GameObject* o) {
      v = o ? o->GetComponent<T>() : nullptr;
      if (o && !v) throw ContentError("object '" + o->Path() + "' has no " + ComponentTypeName(typeid(T)));
    });
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& v, LoadContext&) {
    const auto& names = EnumNames<E>::names();
    if (j.is_number_integer()) {
      if (!j.is_number_unsigned() || j.get<uint64_t>() >= names.size())
        throw ContentError("no value numbered " + j.dump() + " (0 to " + std::to_string(names.size() - 1) + ")");
      v = static_cast<E>(j.get<int>());
      return;
    }
    if (j.is_string()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == j.get<std::string>()) {
          v = static_cast<E>(i);
          return;
        }
      throw ContentError("unknown value '" + j.get<std::string>() + "'");
    }
    throw ContentError("expected a name or a number");
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) throw ContentError("expected an array");
    v.clear();
    v.resize(j.size());  // sized once, so deferred references keep valid addresses
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(j[i], v[i], ctx);
      } catch (const ContentError& e) {
        throw ContentError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
};

}  // namespace cw
