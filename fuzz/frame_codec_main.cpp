// libFuzzer entry of fuzz_frame_codec.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return pellam::fuzz::fuzzFrameCodec(data, size);
}
