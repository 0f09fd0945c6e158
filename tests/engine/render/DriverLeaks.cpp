// The software GL driver keeps per-context caches (compiled shader variants) past the context's
// end, and the X client libraries keep theirs until exit. Their allocations are passed over by the
// leak checker; everything of the game's own is still checked.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libdbus\n";
}
#endif
