// Options every test program runs with under AddressSanitizer, however it is started.
//
// intercept_tls_get_addr=0: the runtime's __tls_get_addr hook records where each dynamic TLS block
// lies (the thread-locals of libraries loaded at run time, such as the GL driver's) so that the
// leak check can scan it. This runtime (GCC 12's) takes any block that starts 16 bytes past a page
// boundary for the layout of glibc before 2.25 and reads the two words before it, which are the
// allocator's own chunk header, as the block's start and size. The leak check at exit then scans
// that made-up range and dies ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal
// error") whenever the allocator happens to put the block there: one GL test run in a few hundred.
// Without the hook nothing is lost to the leak check: dynamic TLS blocks are allocated by the
// dynamic linker, and what the dynamic linker allocates is scanned as a root.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
