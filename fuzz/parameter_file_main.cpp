// libFuzzer entry of fuzz_parameter_file.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return pellam::fuzz::fuzzParameterFile(data, size);
}
