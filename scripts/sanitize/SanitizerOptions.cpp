// Linked into every executable of the sanitizer build (build-sanitize/), so each test, the runner
// and the window find their sanitizer settings and the suppression files wherever they are run
// from, ctest or not. The ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS variables still override.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:detect_stack_use_after_return=1:halt_on_error=1"; }

const char* __lsan_default_options() { return "suppressions=" RAGFIELD_SANITIZER_DIR "/lsan.supp:print_suppressions=0"; }

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" RAGFIELD_SANITIZER_DIR "/ubsan.supp";
}

// Libraries are never unloaded in this build. The system's GL driver is loaded and unloaded
// with each GL context; unloaded, its allocations would be reported from "<unknown module>" with
// nothing to tell them from ours. Kept loaded, each leak report names the library it comes
// from, and lsan.supp can name exactly the system libraries it excuses.
int dlclose(void*) { return 0; }
}
