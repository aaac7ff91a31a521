#pragma once
// The bodies of the fuzz targets as plain functions, so that the libFuzzer build and the
// corpus replay test of the normal build run exactly the same code on an input.
//
// A broken invariant throws FuzzFinding. It is deliberately not a pellam::form::Exception: the
// targets catch the errors the program reports to the user, and a finding must escape
// them (libFuzzer then reports it as a crash, the replay test as a failure).

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace pellam::fuzz {

class FuzzFinding : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A started main window on a fake line, fed with reply blocks, timer ticks and operator
// actions decoded from the input. Returns 0 (libFuzzer's convention).
int fuzzReplyDecoder(const std::uint8_t* data, std::size_t size);

// The frame codec's pure functions and the number conversions on arbitrary text.
int fuzzFrameCodec(const std::uint8_t* data, std::size_t size);

// The waveform-file reader on arbitrary file bytes; writing and reading back a trace.
int fuzzWaveformFile(const std::uint8_t* data, std::size_t size);

// The parameter-file reader on arbitrary file bytes; writing and reading back a set.
int fuzzParameterFile(const std::uint8_t* data, std::size_t size);

} // namespace pellam::fuzz
