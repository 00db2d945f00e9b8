// Default options of the sanitizer runtimes, compiled into every program of the sanitizer build.
// Options given in the environment still take precedence.

extern "C" {

// intercept_tls_get_addr=0: GCC 12's runtime records each thread's dynamic TLS blocks, and takes a
// block that starts 16 bytes past a page for one of glibc 2.19's, whose bounds it reads from the 16
// bytes before it. Today's glibc mallocs the block, so those bytes are ASan's own chunk header;
// LeakSanitizer's exit scan then reads from a nonsense range and crashes ("Tracer caught signal
// 11", and "DTLS 11 at 0x92d-0x1800001a2f" with log_threads=1). The layout that does it comes with
// llvmpipe's many threads: about one show in six on 15 processors. Without the record the blocks
// are scanned as the heap blocks they are.
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:"
         "intercept_tls_get_addr=0";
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
