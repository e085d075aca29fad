/*
 * Turns scene and prefab JSON into trees of GameObjects handed back as BuiltObjects, and throws
 * ContentError on bad content. A Builder gives each file it reads a FileContext, creates objects
 * depth first, and applies basic keys, components, children and overrides in that order.
 * References to other objects are queued as fixups and run once the file's objects exist. A field
 * that names a prefab sets off a trial build in a second Builder, which shares the set of names
 * already checked.
 */
#include "engine/core/scene_loader.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/prefab.h"
#include "engine/core/read_file.h"
#include "engine/core/registry.h"

namespace cw {
namespace {

std::string ReadContent(const std::string& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) throw ContentError(path + ": cannot open the file");
  return std::move(*text);
}

// Only parser errors are wrapped; the ContentError from ReadContent already names the file and
// passes through.
Json ParseFile(const std::string& path) {
  try {
    return Json::parse(ReadContent(path), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    throw ContentError(path + ": not valid JSON: " + e.what());
  }
}

// Siblings may share a name; the first in child order wins.
GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
  for (GameObject* c : parent.children())
    if (c->name() == name) return c;
  return nullptr;
}

// One file being built: its name, its roots and the references still to resolve.
struct FileContext : LoadContext {
  using LoadContext::LoadContext;
  std::string file;
  GameObject* prefabRoot = nullptr;           // set for prefab files
  // Points at the builder's own list, so roots pushed after this context was made are there when
  // the fixups run.
  std::vector<GameObject*>* roots = nullptr;  // scene roots for scene files
  // References still to resolve. A prefab's resolve as soon as the prefab is built (its paths stay
  // inside it), before the file that places it overrides any of them; a scene's at its end.
  std::vector<std::function<void()>> fixups;
  std::function<void(const std::string&)> checkPrefab;
  std::string where;  // "object '/A/B': Type.field" while reading a field

  void CheckPrefab(const std::string& name) override { checkPrefab(name); }

  // In a scene, "/Canvas/Panel" loses its slash, "Canvas" is matched among the roots, then "Panel"
  // among its children. In a prefab, "Panel/Icon" starts at the children of the root, and "." or
  // an empty path is the root itself.
  GameObject* Lookup(const std::string& path) const {
    std::vector<std::string> parts;
    std::string_view rest = path;
    GameObject* cur = nullptr;
    if (prefabRoot) {
      if (!rest.empty() && rest[0] == '/')
        throw ContentError("'" + path + "': paths in a prefab are relative to its root");
      cur = prefabRoot;
      if (rest == "." || rest.empty()) return cur;
    } else {
      if (rest.empty() || rest[0] != '/') throw ContentError("'" + path + "': scene paths start with '/'");
      rest.remove_prefix(1);
      if (rest.empty()) throw ContentError("'/' names no object; a scene path names one, e.g. '/Canvas'");
    }
    while (!rest.empty()) {
      const size_t slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      // A trailing slash leaves nothing to look up and is accepted; a doubled one gives an empty
      // part, which matches only an object with an empty name.
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      GameObject* next = nullptr;
      if (!cur) {
        for (GameObject* r : *roots)
          if (r->name() == part) {
            next = r;
            break;
          }
      } else {
        next = ChildNamed(*cur, part);
      }
      if (!next) throw ContentError("no object at path '" + path + "'");
      cur = next;
    }
    return cur;
  }

  void Resolve(const Json& path, std::function<void(GameObject*)> assign) override {
    if (path.is_null()) {
      assign(nullptr);
      return;
    }
    if (!path.is_string()) throw ContentError("expected an object path (a string) or null");
    // `where` is copied because the next field overwrites it before this runs. `assign` may hold a
    // reference to the field being set, so the component must still exist then.
    fixups.push_back([this, p = path.get<std::string>(), assign = std::move(assign), at = where] {
      try {
        assign(Lookup(p));
      } catch (const ContentError& e) {
        // ReadFields has returned by the time a fixup runs, so its catch cannot add the file and
        // field; they are added here.
        throw ContentError(file + ": " + at + ": " + e.what());
      }
    });
  }
};

// Bounds on one load, so that no file (or prefab that multiplies) can make a load take minutes or
// all memory: plenty for any scene of the game.
constexpr int kMaxObjects = 100000;
// BuildObject recurses for nested objects, so this also bounds the call stack.
constexpr int kMaxNesting = 200;

class Builder {
 public:
  // `checked` holds the prefabs already checked in this load, shared with the builders that check them.
  Builder(World& w, std::string dir, std::set<std::string>* checked = nullptr)
      : world_(w), dir_(std::move(dir)), checked_(checked ? checked : &ownChecked_) {}

  BuiltObjects BuildSceneFile(const std::string& scene) {
    auto ctx = NewContext(ScenePath(dir_, scene));
    ctx->roots = &out_.roots;
    const Json doc = ParseFile(ctx->file);
    // contains() comes before [] because indexing a const JSON object with a missing key is
    // undefined.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      throw ContentError(ctx->file + ": expected {\"objects\": [...]}");
    for (const Json& o : doc["objects"]) out_.roots.push_back(BuildObject(o, nullptr, *ctx));
    // Waits for the last root, since an early object may name a later one.
    ResolveAll(*ctx);
    return std::move(out_);
  }

  BuiltObjects BuildPrefabFile(const std::string& prefab) {
    GameObject* root = BuildPrefabInstance(prefab, nullptr);
    out_.roots.push_back(root);
    return std::move(out_);
  }

 private:
  FileContext* NewContext(std::string file) {
    // Held by pointer until the builder goes: fixups capture the context's address, and callers
    // hold references to it while nested prefabs add more contexts.
    contexts_.push_back(std::make_unique<FileContext>(world_));
    FileContext* c = contexts_.back().get();
    c->file = std::move(file);
    c->checkPrefab = [this](const std::string& name) { CheckPrefab(name); };
    return c;
  }

  // A prefab named by a field: built once, thrown away. A prefab that names itself (or one that
  // names it back) is checked once, so checking ends.
  void CheckPrefab(const std::string& name) {
    // The name goes in before the build. Inserted afterwards, a prefab with a field naming itself
    // would start the same check again without end.
    if (!checked_->insert(name).second) return;
    Builder(world_, dir_, checked_).BuildPrefabFile(name);
  }

  // Runs in queue order, so when one file sets the same reference twice, the later one wins.
  static void ResolveAll(FileContext& ctx) {
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
  }

  GameObject* NewObject(const std::string& name, GameObject* parent) {
    // Ownership stays in out_; parent and child links are plain pointers. A throw later in the
    // build frees what was made so far along with the builder.
    out_.owned.push_back(std::make_unique<GameObject>(world_, name));
    GameObject* o = out_.owned.back().get();
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return o;
  }

  GameObject* BuildPrefabInstance(const std::string& prefab, GameObject* parent) {
    const std::string file = dir_ + "/prefabs/" + prefab + ".json";
    // Sixteen prefabs may be open at once; the seventeenth throws before its file is read. This
    // stops a prefab placed inside itself, while one merely named in its own field is stopped by
    // checked_.
    if (++depth_ > 16) throw ContentError(file + ": prefabs nest too deep here (does it contain itself?)");
    auto* ctx = NewContext(file);
    const Json doc = ParseFile(ctx->file);
    if (!doc.is_object()) throw ContentError(ctx->file + ": a prefab is one object");
    GameObject* root = BuildObject(doc, parent, *ctx, ctx);
    // Runs before the placing file renames anything, so paths match the names the prefab itself
    // gives.
    ResolveAll(*ctx);
    --depth_;
    return root;
  }

  // Arguments are evaluated even when `ok` holds, so building the message must be valid whatever
  // the test finds.
  static void Expect(bool ok, const FileContext& ctx, const std::string& at, const std::string& msg) {
    if (!ok) throw ContentError(ctx.file + ": " + at + ": " + msg);
  }

  static Vec3 ReadVec3(const Json& j, const FileContext& ctx, const std::string& at) {
    Expect(j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number(), ctx, at,
           "expected [x, y, z]");
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
      const double d = j[i].get<double>();
      // Tested as a double, before the narrowing below, since 1e300 does not fit a float.
      Expect(std::isfinite(d) && std::abs(d) <= 1e9, ctx, at, "number out of range (" + j[i].dump() + ")");
      v[i] = static_cast<float>(d);
    }
    return v;
  }

  // Name, tag, active and transform keys; true when `key` was one of them.
  static bool ApplyBasic(GameObject& o, const std::string& key, const Json& v, const FileContext& ctx,
                         const std::string& at) {
    if (key == "name") {
      Expect(v.is_string(), ctx, at + ".name", "expected a string");
      o.SetName(v.get<std::string>());
    } else if (key == "tag") {
      Expect(v.is_string(), ctx, at + ".tag", "expected a string");
      o.SetTag(v.get<std::string>());
    } else if (key == "active") {
      Expect(v.is_boolean(), ctx, at + ".active", "expected true or false");
      o.SetActive(v.get<bool>());
    } else if (key == "position") {
      o.transform().SetLocalPosition(ReadVec3(v, ctx, at + ".position"));
    } else if (key == "rotation") {
      o.transform().SetLocalEulerAngles(ReadVec3(v, ctx, at + ".rotation"));
    } else if (key == "scale") {
      if (v.is_number())
        o.transform().SetLocalScale(Vec3(v.get<float>()));
      else
        o.transform().SetLocalScale(ReadVec3(v, ctx, at + ".scale"));
    } else {
      // BuildObject rejects such a key, while ApplyOverrides goes on to try it as a component
      // type.
      return false;
    }
    return true;
  }

  void ReadFields(Component& c, const TypeInfo& type, const Json& fields, FileContext& ctx, const std::string& at,
                  bool skipType) {
    for (auto& [key, value] : fields.items()) {
      // In a component entry "type" picks the class and is no field. In an override the type is
      // the outer key, so nothing is skipped.
      if (skipType && key == "type") continue;
      const FieldInfo* f = type.FindField(key);
      const std::string where = "object '" + at + "': " + type.name + "." + key;
      if (!f) throw ContentError(ctx.file + ": " + where + ": no such field");
      // Left for Resolve, which copies it into the fixup so that a late failure can still name
      // this field.
      ctx.where = where;
      try {
        f->read(c, value, ctx);
      } catch (const ContentError& e) {
        throw ContentError(ctx.file + ": " + where + ": " + e.what());
      } catch (const Json::exception& e) {
        throw ContentError(ctx.file + ": " + where + ": " + e.what());
      }
    }
  }

  void AddComponents(GameObject& o, const Json& list, FileContext& ctx, const std::string& at) {
    Expect(list.is_array(), ctx, at + ".components", "expected an array");
    for (const Json& cj : list) {
      Expect(cj.is_object() && cj.contains("type") && cj["type"].is_string(), ctx, at + ".components",
             "each component needs a \"type\"");
      const std::string type = cj["type"].get<std::string>();
      const TypeInfo* info = Registry::Find(type);
      // `create` is empty for a registered type that has no default constructor, so a file cannot
      // add one.
      Expect(info && info->create, ctx, "object '" + at + "'", "unknown component type '" + type + "'");
      Component* c = o.AddComponent(info->create());
      ReadFields(*c, *info, cj, ctx, at, true);
    }
  }

  // `own` is the context of a prefab file when this object is that prefab's root.
  GameObject* BuildObject(const Json& j, GameObject* parent, FileContext& ctx, FileContext* own = nullptr) {
    const std::string parentPath = parent ? PathOf(*parent) : "";
    Expect(j.is_object(), ctx, parentPath.empty() ? "/" : parentPath, "expected an object");
    Expect(!j.contains("name") || j["name"].is_string(), ctx, parentPath + "/?", "\"name\" is a string");
    const bool instance = j.contains("prefab");
    // For an instance this name serves only error messages; without a "name" key it keeps the one
    // its prefab gave.
    const std::string name = j.value("name", std::string(instance ? "" : "GameObject"));
    if (!instance) {  // an instance is its prefab's root object, counted when that root is built
      Expect(++objects_ <= kMaxObjects, ctx, parentPath + "/" + name,
             "more than " + std::to_string(kMaxObjects) + " objects in one load");
      Expect(++nesting_ <= kMaxNesting, ctx, "object '" + name + "'",
             "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
    }

    GameObject* o;
    if (instance) {
      Expect(j["prefab"].is_string(), ctx, parentPath + "/" + name, "\"prefab\" names a file in content/prefabs");
      // Comes back complete, with its children built and references resolved; the keys below then
      // change it.
      o = BuildPrefabInstance(j["prefab"].get<std::string>(), parent);
    } else {
      o = NewObject(name, parent);
    }
    // Paths in the prefab start here. If the prefab's root is itself an instance of another
    // prefab, this is that instance.
    if (own) own->prefabRoot = o;
    // nlohmann's default object iterates in sorted key order, not file order, so the keys skipped
    // here are applied below in a fixed order.
    for (auto& [key, value] : j.items()) {
      if (key == "prefab" || key == "components" || key == "children" || key == "set") continue;
      if (!ApplyBasic(*o, key, value, ctx, parentPath + "/" + o->name()))
        throw ContentError(ctx.file + ": object '" + PathOf(*o) + "': unknown key '" + key + "'");
    }
    // The path once, after the name is final: building it for every key and child is slow on deep trees.
    const std::string at = PathOf(*o);
    if (j.contains("components")) AddComponents(*o, j["components"], ctx, at);
    if (j.contains("children")) {
      Expect(j["children"].is_array(), ctx, at + ".children", "expected an array");
      for (const Json& c : j["children"]) BuildObject(c, o, ctx);
    }
    // Last, so that its paths reach the children and components this entry has just added.
    if (j.contains("set")) ApplyOverrides(*o, j["set"], ctx);
    // Undone once the children are built, so nesting counts levels and not siblings. A throw skips
    // this, but also ends the build.
    if (!instance) --nesting_;
    return o;
  }

  // Overrides on a prefab instance: {"child/path": {"active": false, "Type": {field: value}}}.
  void ApplyOverrides(GameObject& root, const Json& set, FileContext& ctx) {
    Expect(set.is_object(), ctx, PathOf(root) + ".set", "expected {\"child/path\": {...}}");
    for (auto& [path, what] : set.items()) {
      GameObject* target = &root;
      if (path != "." && !path.empty()) {
        Transform* t = root.transform().Find(path);
        Expect(t != nullptr, ctx, PathOf(root) + ".set", "no child at '" + path + "'");
        target = &t->gameObject();
      }
      Expect(what.is_object(), ctx, PathOf(*target), "expected an object of overrides");
      for (auto& [key, value] : what.items()) {
        if (key == "components") {
          // Adds to the components already there; it replaces none.
          AddComponents(*target, value, ctx, PathOf(*target));
          continue;
        }
        if (ApplyBasic(*target, key, value, ctx, PathOf(*target))) continue;
        const TypeInfo* info = Registry::Find(key);
        Expect(info != nullptr, ctx, "object '" + PathOf(*target) + "'", "unknown key or component type '" + key + "'");
        Component* c = nullptr;
        // No break: of several components of this type, the last is the one overridden.
        for (auto& comp : target->components())
          if (comp->type() == info) c = comp.get();
        Expect(c != nullptr, ctx, "object '" + PathOf(*target) + "'", "has no " + key + " to override");
        ReadFields(*c, *info, value, ctx, PathOf(*target), false);
      }
    }
  }

  static std::string PathOf(const GameObject& o) { return o.Path(); }

  World& world_;
  std::string dir_;
  BuiltObjects out_;
  std::vector<std::unique_ptr<FileContext>> contexts_;
  std::set<std::string> ownChecked_;
  // Points into this builder unless a set was passed in, so a Builder must not be copied or moved.
  std::set<std::string>* checked_;
  int depth_ = 0;    // prefabs inside prefabs
  int nesting_ = 0;  // objects inside objects
  int objects_ = 0;  // built so far in this load
};

}  // namespace

void FieldCodec<Prefab>::Read(const Json& j, Prefab& v, LoadContext& ctx) {
  if (j.is_null()) {
    v.name.clear();
    return;
  }
  if (!j.is_string()) throw ContentError("expected a prefab name (a string) or null");
  v.name = j.get<std::string>();
  if (v.name.empty()) throw ContentError("a prefab name cannot be empty; use null for none");
  // The field keeps just the name. A prefab that fails its trial build throws from here, inside
  // ReadFields, which adds the object and field.
  ctx.CheckPrefab(v.name);
}

std::string ScenePath(const std::string& contentDir, const std::string& scene) {
  return contentDir + "/scenes/" + scene + ".json";
}

// A fresh Builder per load starts its counts and checked names from nothing; the result is moved
// out before it goes.
BuiltObjects BuildScene(World& world, const std::string& contentDir, const std::string& scene) {
  return Builder(world, contentDir).BuildSceneFile(scene);
}

BuiltObjects BuildPrefab(World& world, const std::string& contentDir, const std::string& prefab) {
  return Builder(world, contentDir).BuildPrefabFile(prefab);
}

}  // namespace cw
