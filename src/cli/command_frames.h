#pragma once
// How many frames a command has the drive answer, for its progress bar. Status polls go on
// in between and are not counted.

namespace pellam::cli {

// Opening the port: the version request, then the read of all parameters.
inline constexpr int ConnectFrames = 2;
// One more read of all parameters (write --verify).
inline constexpr int ReadBackFrames = 1;

// Write-all: every frame of the five group writes. It marks both ramp boxes as changed, so
// the control word goes out in the position and in the speed group.
int writeAllFrames();
// A capture's set-up: the channels, the cycle and the start, answered by the scope block.
int captureFrames();

} // namespace pellam::cli
