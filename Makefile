# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc)
RUN_DIR ?= $(CURDIR)/build/run

.PHONY: all build test run bench format fuzz clean

all: build

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Starts DORB in a working folder of its own that holds the shipped track and help files.
run: build
	mkdir -p $(RUN_DIR)
	cp data/DORB.trk data/DORB.hlp $(RUN_DIR)/
	cd $(RUN_DIR) && $(CURDIR)/build/default/dorb $(ARGS)

bench:
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
