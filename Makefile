# The README's two commands: `make run` and `make test`.
BUILD := build
JOBS := $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The show needs only the program and the data generator.
run: configure
	@cmake --build $(BUILD) -j$(JOBS) --target designdemo datagen
	@scripts/run-demo $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Long fuzzing runs: make fuzz FUZZ_SECONDS=3600 (findings land here as crash-*, leak-*, timeout-*).
FUZZ_SECONDS := 600
fuzz: configure
	@cmake --build $(BUILD) -j$(JOBS) --target load3ds_fuzz datagen
	@tests/fuzz/run-load3ds-fuzz $(abspath $(BUILD))/tests/fuzz/load3ds_fuzz $(FUZZ_SECONDS) $(abspath $(BUILD))/tools/datagen/datagen

clean:
	rm -rf $(BUILD)
