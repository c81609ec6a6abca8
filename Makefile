# Thin front end over CMake. Each command first runs scripts/install-deps for
# its job (play, test, bench, ...), which installs what is missing with apt-get.
# `make play` builds the game and data.dat and starts the game;
# `make test` builds the test configuration and the sanitizer configuration
# with the tests and warnings as errors and runs every test in both, then
# fuzzes the archive check for about a minute; each runs even when another
# failed, and the end names every one that failed.
# `make fuzz` is the long fuzz run of the archive check (200,000 inputs).
# `make screenshots` plays a known deal under Xvfb into docs/screenshots/.
# `make faults` runs the fault tests (signals, archive races, ...) with their
# full counts: FAULT_RUNS runs of each case, ARCHIVE_FAULT_RUNS of each archive
# race, ALLOC_FAULT_RUNS of the allocation faults; make test runs them 20
# times each.
# `make test-headless` builds and runs only the tests that need no display.
# `make test-root SUITE=trixie` runs the README's commands in a fresh root of
# that Debian release (ROOT_TESTS=headless: make play, then make test-headless),
# as root or, with ROOT_USER=player, as a user of that name with sudo, in a
# root that is its mount namespace's own or, with ROOT_ENTRY=chroot, one
# entered by a plain chroot (whose / is no mount point).
# `make test-arch ARCH=arm64` (armhf, i386, ppc64el, s390x) builds and runs
# the headless tests in a cached root of that architecture under qemu-user and
# compares its data.dat with this build's (ARCH_JOB=deb: dpkg-buildpackage
# with its tests in that root instead).
# `make deb` builds the Debian package into build-deb/ and runs lintian on it;
# its build runs the headless tests (DEB_BUILD_OPTIONS=nocheck: not).
# `make bench` measures pacing, CPU, frame cost, start-up and memory and
# prints them as one table (two to three minutes; needs no display).
# `make windows` cross-builds the Windows program and its zip package, which
# `make test` also runs under Wine.
#
# Each set of options has a build folder of its own, so that no target
# leaves an option on for another: the plain game (make play; the Windows
# package and the fuzzer's seeds take its data.dat), the tests, the tests
# under the sanitizers, the headless tests, the benchmarks, the fuzzer and
# the Windows program.
BUILD := build
BUILD_TEST := build-test
BUILD_SAN := build-san
BUILD_HEADLESS := build-headless
BUILD_BENCH := build-bench
BUILD_FUZZ := build-fuzz
BUILD_DEB := build-deb
BUILD_WIN := build-windows
JOBS := $(shell nproc)

# Every native build, what the test builds add to it, and the Windows build
# whose package the test build's Wine tests run.
NATIVE_OPTIONS := -DCMAKE_BUILD_TYPE=Release
TEST_OPTIONS := -DTOLVANE_TESTS=ON -DTOLVANE_STRICT=ON
WINE_OPTIONS := -DTOLVANE_WINDOWS_BUILD=$(abspath $(BUILD_WIN))

JOB_NAMES := play headless test screenshots fuzz bench deb windows root arch
.PHONY: play test test-headless bench build build-test build-headless build-bench build-san \
	build-fuzz fuzz fuzz-smoke $(JOB_NAMES:%=deps-%) clean format screenshots faults deb windows \
	test-root test-arch

$(JOB_NAMES:%=deps-%): deps-%:
	@scripts/install-deps $*

# The game and data.dat.
build: deps-play
	cmake -S . -B $(BUILD) $(NATIVE_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)

build-test: deps-test
	cmake -S . -B $(BUILD_TEST) $(NATIVE_OPTIONS) $(TEST_OPTIONS) $(WINE_OPTIONS)
	cmake --build $(BUILD_TEST) -j $(JOBS)

# Only the tests that need no display (label headless), as the package
# build runs them, with the static checks of the checkout.
build-headless: deps-headless
	cmake -S . -B $(BUILD_HEADLESS) $(NATIVE_OPTIONS) -DTOLVANE_TESTS=headless -DTOLVANE_STRICT=ON
	cmake --build $(BUILD_HEADLESS) -j $(JOBS)

test-headless: build-headless
	ctest --test-dir $(BUILD_HEADLESS) --output-on-failure -j $(JOBS) -L headless

build-bench: deps-bench
	cmake -S . -B $(BUILD_BENCH) $(NATIVE_OPTIONS) -DTOLVANE_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS)

build-san: deps-test
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=ON $(TEST_OPTIONS)
	cmake --build $(BUILD_SAN) -j $(JOBS)

# The fuzzer needs clang's libFuzzer (clang, libclang-rt-dev), and its leak
# suppressions, which name functions, need llvm-symbolizer (llvm). Seeds: the
# real data.dat and small archives in every form dat writes; what the fuzzer
# finds stays in $(BUILD_FUZZ)/corpus between runs. Every input has a time
# limit and the leak check is on (tests/fuzz/lsan.supp names the one leak
# of the library itself); a crash, leak or timeout stops the run
# with a non-zero status and leaves the input in $(BUILD_FUZZ).
FUZZER := $(BUILD_FUZZ)/tests/fuzz/archive_fuzz
FUZZ_ENV := LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp
FUZZ_OPTIONS := -timeout=10 -detect_leaks=1 -rss_limit_mb=2048 -artifact_prefix=$(BUILD_FUZZ)/

build-fuzz: deps-fuzz build
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_FUZZ=ON -DTOLVANE_STRICT=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target archive_fuzz archive_seeds
	rm -rf $(BUILD_FUZZ)/seeds
	mkdir -p $(BUILD_FUZZ)/seeds $(BUILD_FUZZ)/corpus
	cp $(BUILD)/data.dat $(BUILD_FUZZ)/seeds/
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_FUZZ)/tests/fuzz/archive_seeds $(BUILD_FUZZ)/seeds

# One run, of a length that is the target's own: make fuzz's count of
# inputs, or make test's minute.
FUZZ_LENGTH_fuzz := -runs=200000
FUZZ_LENGTH_fuzz-smoke := -max_total_time=60
fuzz fuzz-smoke: build-fuzz
	$(FUZZ_ENV) $(FUZZER) $(FUZZ_OPTIONS) $(FUZZ_LENGTH_$@) -print_final_stats=1 $(BUILD_FUZZ)/corpus $(BUILD_FUZZ)/seeds

# The Windows program, cross-built with mingw-w64 against Allegro built from
# its upstream source (scripts/windows-allegro, cached in $(BUILD_WIN)/allegro
# and ~/.cache/tolvane), packed with the native data.dat into
# $(BUILD_WIN)/tolvane-<version>-windows.zip.
windows: deps-windows build
	cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DTOLVANE_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(BUILD_WIN) -j $(JOBS)

play: build
	cd $(BUILD) && ./tolvane

# The plain build has the planner and the clock shim, built only when asked.
screenshots: deps-screenshots build
	cmake --build $(BUILD) -j $(JOBS) --target screenshot_plan fixed_time
	scripts/screenshots $(BUILD) docs/screenshots

# Each configuration is built and tested even when another failed; the
# failed ones are named at the end, and then make test fails.
test: deps-test
	@failed=""; \
	$(MAKE) build-test windows && ctest --test-dir $(BUILD_TEST) --output-on-failure -j $(JOBS) || \
		failed="$$failed Release"; \
	$(MAKE) build-san && ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS) || \
		failed="$$failed sanitizer"; \
	$(MAKE) fuzz-smoke || failed="$$failed fuzz-smoke"; \
	[ -z "$$failed" ] || { echo "make test: failed:$$failed" >&2; exit 1; }; \
	echo "make test: Release, sanitizer and fuzz-smoke passed"

FAULT_RUNS := 200
ARCHIVE_FAULT_RUNS := 1000
# The allocation fault test's runs take a fraction of a second each.
ALLOC_FAULT_RUNS := 400
# Each run's whole output (ctest's log of every test, passed ones too) is kept
# as $(BUILD_TEST)/faults-archive.log and $(BUILD_TEST)/faults.log, and the count line of
# each case is printed at the end with the case's name.
FAULT_LOG = status=0; $(1) || status=$$?; cp $(BUILD_TEST)/Testing/Temporary/LastTest.log $(2); exit $$status
faults: build-test windows
	@$(call FAULT_LOG,TOLVANE_FAULT_RUNS=$(ARCHIVE_FAULT_RUNS) ctest --test-dir $(BUILD_TEST) --output-on-failure -j $(JOBS) -L archive_faults,$(BUILD_TEST)/faults-archive.log)
	@$(call FAULT_LOG,TOLVANE_FAULT_RUNS=$(FAULT_RUNS) TOLVANE_ALLOC_FAULT_RUNS=$(ALLOC_FAULT_RUNS) ctest --test-dir $(BUILD_TEST) --output-on-failure -j $(JOBS) -L '^faults$$',$(BUILD_TEST)/faults.log)
	@awk '/^[0-9]+\/[0-9]+ Testing: / { name = $$3 } /[0-9]+ runs/ && !/^"/ { print name ": " $$0 }' \
		$(BUILD_TEST)/faults-archive.log $(BUILD_TEST)/faults.log

bench: build-bench windows
	python3 bench/run.py --build $(BUILD_BENCH) --windows $(BUILD_WIN)

# The Debian package, built by dpkg-buildpackage from a copy of the sources
# into $(BUILD_DEB)/ and checked by lintian (no error, no warning).
deb: deps-deb
	JOBS=$(JOBS) scripts/build-deb $(BUILD_DEB)

# The README's commands in a fresh minbase root of Debian release SUITE
# (trixie, bookworm, ...) made with mmdebstrap and cached: `make play`, whose
# title screen must show and end on Esc, then `make test`, or with
# ROOT_TESTS=headless `make test-headless` (scripts/test-root); ROOT_USER=root
# or the name of a user made there with sudo; ROOT_ENTRY=pivot (the root is
# the mount namespace's root) or chroot (a plain chroot).
SUITE := trixie
ROOT_TESTS := all
ROOT_USER := root
ROOT_ENTRY := pivot
test-root: deps-root
	JOBS=$(JOBS) ROOT_USER=$(ROOT_USER) ROOT_ENTRY=$(ROOT_ENTRY) scripts/test-root $(SUITE) $(ROOT_TESTS)

# The build and the headless tests of Debian architecture ARCH (arm64, armhf,
# i386, ppc64el, s390x) in a cached root of this machine's release under
# qemu-user (scripts/test-arch); then that data.dat's SHA-256 and its
# comparison with this machine's, object by object (tests/arch). With
# ARCH_JOB=deb: dpkg-buildpackage -us -uc -b, with its tests, in that root.
ARCH := arm64
ARCH_JOB := headless
ARCH_DIR = build-arch/$(ARCH)
test-arch: deps-arch $(if $(filter headless,$(ARCH_JOB)),build-headless)
	JOBS=$(JOBS) ROOT_DIR=$(abspath $(ARCH_DIR)) scripts/test-arch $(ARCH) $(ARCH_JOB)
ifeq ($(ARCH_JOB),headless)
	sha256sum $(BUILD_HEADLESS)/data.dat $(ARCH_DIR)/data.dat
	$(BUILD_HEADLESS)/tests/arch/archive_compare $(ARCH) $(BUILD_HEADLESS)/data.dat $(ARCH_DIR)/data.dat
endif

# The files the format test checks (scripts/format --check), formatted.
format:
	scripts/format

clean:
	rm -rf $(BUILD) $(BUILD_TEST) $(BUILD_SAN) $(BUILD_HEADLESS) $(BUILD_BENCH) $(BUILD_FUZZ) \
		$(BUILD_DEB) $(BUILD_WIN) build-root build-arch
