// Default options of the sanitizer runtimes, compiled into every program of the sanitizer build.
// Options given in the environment still take precedence.

extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1";
}

__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return LSAN_SUPPRESSIONS_OPTION ":print_suppressions=0";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}

}

// Libraries stay loaded until the end, so that a leak inside one that would have been unloaded
// (Mesa's drivers are) is still reported with its name and can be told apart from our code.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) { return 0; }
