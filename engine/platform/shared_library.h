#pragma once
// Opening a shared library by its file name, for the parts of the platform loaded at first use.
#include <dlfcn.h>

#include <string>

namespace cw {

// The library's handle, or nullptr with `error` saying why it cannot be opened.
inline void* OpenSharedLibrary(const char* file, std::string& error) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot open ") + file + " (" + (why ? why : "not found") + ")";
  }
  return handle;
}

}  // namespace cw
