// libFuzzer entry of fuzz_reply_decoder.
#include <cstdlib>

#include "fuzz_targets.h"

// A parameter block makes the window save a backup file, flushed to disk: thousands a second
// would wear the disk and slow the run to its pace. The folder named here cannot be made, so
// each save fails at once and takes the path of a failed backup.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("XDG_STATE_HOME", "/dev/null/pellam-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return pellam::fuzz::fuzzReplyDecoder(data, size);
}
