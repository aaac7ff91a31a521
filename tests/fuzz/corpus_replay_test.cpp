// Every input kept in fuzz/corpus/<target>/ (seeds and the reproducers of past findings)
// run through the fuzz target's body: no finding, no exception, no sanitizer report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/fuzz_targets.h"

namespace pellam::testing {
namespace {

// The name serves both as the subdirectory of the corpus and as the test's name suffix. The body
// takes a byte pointer and a size, the usual fuzz-entry signature.
struct Target {
    const char* name;
    int (*body)(const std::uint8_t*, std::size_t);
};

// Binary mode passes CR, LF and NUL bytes through unchanged. If the file cannot be opened, the
// iterators meet at once and the input is empty.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputRunsClean) {
    // The corpus root comes from the PELLAM_FUZZ_CORPUS macro. If the target's subdirectory is
    // missing, directory_iterator throws and the test errors out.
    const std::filesystem::path dir = std::filesystem::path(PELLAM_FUZZ_CORPUS) / GetParam().name;
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Subdirectories and other non-regular entries are skipped. The inputs then run in
        // whatever order the file system lists them.
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    // An empty corpus fails the test rather than passing with nothing run.
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << dir;
    for (const auto& path : inputs) {
        const std::string input = readFile(path);
        // Only exceptions are caught here, and the body's return value is ignored. A crash or a
        // sanitizer report ends the whole process.
        EXPECT_NO_THROW(
            GetParam().body(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()))
            << path.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(FuzzTargets, CorpusReplay,
                         ::testing::Values(Target{"fuzz_reply_decoder", fuzz::fuzzReplyDecoder},
                                           Target{"fuzz_frame_codec", fuzz::fuzzFrameCodec},
                                           Target{"fuzz_waveform_file", fuzz::fuzzWaveformFile},
                                           Target{"fuzz_parameter_file", fuzz::fuzzParameterFile}),
                         [](const ::testing::TestParamInfo<Target>& param) {
                             // Each instance is named after its target, and the names use only
                             // letters and underscores, as parameter names must.
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace pellam::testing
