// The AddressSanitizer settings every fuzz target starts with (ASAN_OPTIONS still overrides
// them). Each input allocates and frees thousands of small blocks; by default each
// allocation records its call stack, is filled with a marker byte and is held in a 256 MB
// quarantine, which together cost the cheap targets about a third of their speed. Reads and
// writes out of bounds and uses after free are still caught; a report names where the bad
// access happened but not where its block was allocated: to see that, replay the finding
// with ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0:max_malloc_fill_size=0:quarantine_size_mb=16";
}
