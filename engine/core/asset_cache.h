#pragma once
// Loaded assets of one kind (materials, textures, meshes, sounds...) by key, owned by the world and
// released with it, so that scenes share them and nothing outlives the world that loaded it.
#include <map>
#include <memory>
#include <string>

namespace cw {

template <class T, class Key = std::string>
class AssetCache {
 public:
  // The asset under `key`, made by `load()` (a std::shared_ptr<T>) the first time; a load that
  // throws or returns nothing caches nothing.
  template <class Make>
  std::shared_ptr<T> Load(const Key& key, Make&& load) {
    if (auto it = items_.find(key); it != items_.end()) return it->second;
    std::shared_ptr<T> made = load();
    if (made) items_.emplace(key, made);
    return made;
  }
  // Forgets the asset; its users keep their share until they let go.
  void Unload(const Key& key) { items_.erase(key); }
  void Clear() { items_.clear(); }
  size_t size() const { return items_.size(); }

 private:
  std::map<Key, std::shared_ptr<T>> items_;
};

}  // namespace cw
