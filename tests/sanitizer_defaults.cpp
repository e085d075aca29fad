// Options built into every program of the sanitizer build, so a test run by hand behaves as under ctest.
//
// intercept_tls_get_addr=0: the address sanitizer of GCC 12 finds the extent of a thread-local block
// that the loader hands out for a dlopen'ed library (Mesa's drivers) by a guess made for old glibc:
// a block that starts 16 bytes into a page is taken to follow a header holding its start and size.
// glibc 2.36 takes these blocks from malloc, so now and then (depending on how many rasteriser
// threads came before) one lands 16 bytes into a page and the leak checker reads a garbage range at
// exit and crashes. Without the interception those blocks are ordinary heap blocks, reached through
// the thread's vector of blocks, and the leak checker still sees what they point to.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
