# The README's two commands: `make run` and `make test`; and `make install`, `make package`.
BUILD := build
JOBS := $(shell nproc)
MAKEFLAGS += --no-print-directory
# The end-to-end tests drive real X servers on two busy cores: a test that fails is run once more,
# and only a second failure fails the run. CTEST_RETRY= turns that off.
CTEST_RETRY := --repeat until-pass:2

.PHONY: all deps deps-test configure configure-test build run test fuzz video bench install uninstall package clean

all: build

# Two sets of packages: what the show needs to be built, run, installed and packaged, and the test
# bed on top of it. Neither install removes a package. The build folder is the same for both: the
# tests are configured in only for the targets that use them.
deps:
	@scripts/install-deps run

deps-test:
	@scripts/install-deps test

configure: deps
	@cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null

configure-test: deps-test
	@cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null

build: configure-test
	@cmake --build "$(BUILD)" -j$(JOBS)

# The show needs only the program and the data generator. ARGS go to the program as they are:
# make run ARGS="--window --no-sound".
ARGS :=
# Without a screen the show cannot start: said before anything is installed or built, also under
# make -j (hence the check in the recipe, then configure).
run:
	@[ -n "$${DISPLAY:-}" ] || { echo "make run: no DISPLAY is set; the demo needs an X server with GLX: run it from a terminal of your desktop session, or write the show as a video file with make video." >&2; exit 1; }
	@$(MAKE) configure
	@cmake --build "$(BUILD)" -j$(JOBS) --target designdemo datagen
	@scripts/run-demo "$(BUILD)" $(ARGS)

# The program, its data, the launcher, the capture tool, the desktop entry, icon and man pages under
# PREFIX (the launcher in PREFIX/games, linked from PREFIX/bin for a prefix under $HOME):
# make install PREFIX=$HOME/.local, or sudo make install for /usr/local. Only what is installed is
# built, by the build folder's owner. DESTDIR= stages it elsewhere, as for a package.
# make uninstall with the same PREFIX (and DESTDIR) removes exactly that again, from the list the
# install left in the prefix.
PREFIX := /usr/local
INSTALL_TARGETS := designdemo capture-tool install-files
install:
	@JOBS="$(JOBS)" scripts/install-tree build "$(BUILD)"
	@scripts/install-tree install "$(BUILD)" "$(PREFIX)"

uninstall:
	@scripts/install-tree uninstall "$(PREFIX)"

# The Debian package of the same tree, written to $(BUILD)/: sudo apt install ./$(BUILD)/designdemo_*.deb
package: configure
	@cmake --build "$(BUILD)" -j$(JOBS) --target $(INSTALL_TARGETS)
	@cd "$(BUILD)" && cpack -G DEB

# Every test, then every test again (the fuzz targets aside: they are sanitized already) on a
# build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Both halves run whatever
# the first one found; the last lines say how each went, and either one failing fails the target.
SANITIZE_BUILD := $(BUILD)-sanitize
test: build
	@plain=passed; sanitized=passed; \
	(cd "$(BUILD)" && ctest --output-on-failure -j$(JOBS) $(CTEST_RETRY)) || plain=FAILED; \
	{ cmake -S . -B "$(SANITIZE_BUILD)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DBUILD_TESTING=ON >/dev/null && \
	  cmake --build "$(SANITIZE_BUILD)" -j$(JOBS) && \
	  cd "$(SANITIZE_BUILD)" && ctest --output-on-failure -j$(JOBS) $(CTEST_RETRY); } || sanitized=FAILED; \
	echo "make test: plain build's tests $$plain ($(BUILD)/), sanitized build's tests $$sanitized ($(SANITIZE_BUILD)/)"; \
	[ $$plain = passed ] && [ $$sanitized = passed ]

# Long fuzzing runs, every target in turn for FUZZ_SECONDS each: make fuzz FUZZ_SECONDS=3600, or
# for a number of inputs each: make fuzz FUZZ_SECONDS=0 FUZZ_RUNS=10000000 (findings land here as
# crash-*, leak-*, timeout-*). FUZZ_JOBS processes share the work. Long runs keep no allocation
# stacks and reuse freed memory at once: in the sound target, libopenmpt's large per-song
# allocations made that cost half the time. Rerun a finding with plain ASAN_OPTIONS for the report.
FUZZ_SECONDS := 600
FUZZ_TARGETS := load3ds bmp sound
FUZZ_RUNS :=
FUZZ_JOBS := $(JOBS)
FUZZ_ASAN_OPTIONS := malloc_context_size=0:quarantine_size_mb=0
fuzz: configure-test
	@cmake --build "$(BUILD)" -j$(JOBS) --target $(FUZZ_TARGETS:%=fuzz-%) datagen
	@for t in $(FUZZ_TARGETS); do \
	  ASAN_OPTIONS=$${ASAN_OPTIONS:-$(FUZZ_ASAN_OPTIONS)} FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_RUNS=$(FUZZ_RUNS) tests/fuzz/run-fuzz $$t "$(abspath $(BUILD))/tests/fuzz/$${t}_fuzz" $(FUZZ_SECONDS) \
	    "$(abspath $(BUILD))/tools/datagen/datagen" || exit 1; \
	done

# Figures, not tests: the show for LONG_RUN_SECONDS under the dummy Xorg with its resident memory
# and open descriptors every ten seconds, and a short show under valgrind's memcheck.
.PHONY: long-run memcheck
LONG_RUN_SECONDS := 600
long-run: configure-test
	@cmake --build "$(BUILD)" -j$(JOBS) --target long_run designdemo datagen
	@"$(BUILD)"/tests/hardening/long_run "$(abspath $(BUILD))/designdemo" "$(abspath $(BUILD))/tools/datagen/datagen" \
	  $(LONG_RUN_SECONDS)
memcheck: configure-test
	@cmake --build "$(BUILD)" -j$(JOBS) --target memcheck_run designdemo datagen
	@"$(BUILD)"/tests/hardening/memcheck_run "$(abspath $(BUILD))/designdemo" "$(abspath $(BUILD))/tools/datagen/datagen"

# The whole show with its music as $(BUILD)/designdemo.mp4, drawn off screen (no X server needed):
# make video VIDEO_RATE=30 VIDEO_SIZE=1024x768
VIDEO_RATE := 60
VIDEO_SIZE := 800x600
video: configure-test
	@cmake --build "$(BUILD)" -j$(JOBS) --target capture-tool datagen
	@scripts/make-video "$(BUILD)" $(VIDEO_RATE) $(VIDEO_SIZE)

# The show's figures: frame time per scene, start-up, decoding cost, peak memory (BENCH_RUNS runs).
BENCH_RUNS := 5
bench: configure-test
	@cmake --build "$(BUILD)" -j$(JOBS) --target bench-tool bench-measure datagen
	@scripts/run-bench "$(BUILD)" $(BENCH_RUNS)

clean:
	rm -rf "$(BUILD)" "$(SANITIZE_BUILD)"
