# Two commands: `make demo` builds and starts the program on its simulated drive;
# `make test` builds and runs every test headless. Both install what is missing first.
# `make package` builds the Debian package in build-package/.

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build demo test package fuzz clean format

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	bash scripts/demo.sh $(BUILD)

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Debian package, pellam-servo_<version>_amd64.deb, from a Release build of its own
# without tests or benchmarks. The compiler goes through ccache when there is one.
CCACHE_LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

package: deps
	cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLAM_TESTS=OFF \
		-DPELLAM_BENCH=OFF $(CCACHE_LAUNCHER)
	cmake --build build-package -j $(JOBS) --target package

# The libFuzzer targets (clang) in build-fuzz/, each run for FUZZ_SECONDS (or FUZZ_RUNS).
# New inputs go to build-fuzz/corpus/<target>/, crashes to build-fuzz/artifacts/; the seeds
# in fuzz/corpus/ are read, never written.
FUZZ_SECONDS ?= 60
# Each target also stops after this many executions (-1: only the time counts).
FUZZ_RUNS ?= -1
# The frame codec's functions read a reply's few dozen characters, and a saved parameter
# file is under 800 bytes: longer inputs reach nothing new and only cost time.
FUZZ_FRAME_CODEC_ARGS = -max_len=128
FUZZ_PARAMETER_FILE_ARGS = -max_len=2048
# The reply decoder's seeds are at most 1 011 bytes and a scope block costs one input byte
# (step 2 pads it): past 1 536 bytes an input only adds more of the same steps, and the rate
# falls by a third as libFuzzer lets the inputs grow towards 4 096.
FUZZ_REPLY_DECODER_ARGS = -max_len=1536
FUZZ_TARGETS ?= fuzz_reply_decoder fuzz_frame_codec fuzz_waveform_file fuzz_parameter_file

fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DPELLAM_FUZZ=ON -DPELLAM_GUI=OFF -DPELLAM_TESTS=OFF \
		-DPELLAM_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	mkdir -p build-fuzz/artifacts
	set -e; for t in $(FUZZ_TARGETS); do \
		case $$t in \
			fuzz_frame_codec) args="$(FUZZ_FRAME_CODEC_ARGS)";; \
			fuzz_parameter_file) args="$(FUZZ_PARAMETER_FILE_ARGS)";; \
			fuzz_reply_decoder) args="$(FUZZ_REPLY_DECODER_ARGS)";; \
			*) args="";; \
		esac; \
		mkdir -p build-fuzz/corpus/$$t; \
		build-fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) -print_final_stats=1 $$args \
			-artifact_prefix=build-fuzz/artifacts/$$t- build-fuzz/corpus/$$t fuzz/corpus/$$t; \
	done

format:
	find src sim testing tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz build-package
