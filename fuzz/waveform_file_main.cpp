// libFuzzer entry of fuzz_waveform_file.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return pellam::fuzz::fuzzWaveformFile(data, size);
}
