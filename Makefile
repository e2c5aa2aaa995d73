# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# `make run` (and `make bench`) use the plain optimised build in build/; `make test` builds and runs
# the suite with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in build-asan/.
# `make test-plain` runs the same suite on the optimised build. `make demo` tries the plain build
# out against the stand-in service, in a throwaway home folder and keyring. `make test` also runs
# the decoders' fuzz targets for a few seconds each (build-fuzz/, clang); `make fuzz` runs each for
# FUZZ_SECONDS and keeps what it finds in build-fuzz/corpus/.
BUILD ?= build
SANITIZED_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Both trees compile with clang: about three times quicker than g++ at the same sanitizers, and its
# warnings do not depend on the optimisation, so the sanitized tree CI builds fails on any warning
# the optimised tree of `make run` would.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++

# Compiler cache hits across clones in other folders, precompiled headers included.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build sanitized-build fuzz-build fuzz test test-sanitized test-plain kill-sweep storm run demo install install-user bench clean

all: build

deps:
	@tools/install-deps

# Order-only: cmake must not look for packages while install-deps is still installing them.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

$(SANITIZED_BUILD)/build.ninja: | deps
	cmake -S . -B $(SANITIZED_BUILD) -G Ninja $(CMAKE_FLAGS) -DVQ_SANITIZE=ON

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

sanitized-build: deps $(SANITIZED_BUILD)/build.ninja
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)

# The fuzz targets are a small project of their own (fuzz/CMakeLists.txt), built with clang.
$(FUZZ_BUILD)/build.ninja: | deps
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	for t in $$(cat $(FUZZ_BUILD)/fuzzers.txt); do \
	  fuzz/run-fuzzer.sh $(FUZZ_BUILD)/bin/$$t fuzz/seeds/$$t $(FUZZ_BUILD)/corpus/$$t $(FUZZ_SECONDS) || exit 1; \
	done

test: sanitized-build fuzz-build
	cd $(SANITIZED_BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure -j $(JOBS)

test-sanitized: test

# A storm of faults on the sanitized build: TAKES takes from SEED, a table of takes, faults and
# outcomes, and a summary (tests/e2e/StormTest.cpp).
TAKES ?= 200
SEED ?= 218
storm: sanitized-build
	tests/e2e/storm-run.sh $(SANITIZED_BUILD) $(TAKES) $(SEED)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

# The kill at every write of a traced session, at every point of each write (the suite runs a
# spread of them): prints the kills tried and the files read back whole.
kill-sweep: sanitized-build
	tools/kill-sweep $(SANITIZED_BUILD)

run: build
	tools/run-app $(BUILD)/bin/voxquill

demo: build
	tools/demo $(BUILD)

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX),)

# The optimised build as a release archive, installed in the home folder (self-updating when the
# build has VQ_UPDATE_PUBLIC_KEY).
install-user: build
	tools/make-release $(BUILD) $(BUILD)/release
	BUILD=$(BUILD) tools/install-user $$(ls -t $(BUILD)/release/voxquill-*.tar.gz | head -n 1)

bench: build
	tools/run-benchmarks $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(FUZZ_BUILD)
