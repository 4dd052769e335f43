# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc)
RUN_DIR ?= $(CURDIR)/build/run
PREFIX ?= /usr/local
DESTDIR ?=
# The build folder of make programs, install, uninstall and package (the default preset's).
BUILD_DIR ?= build/default

.PHONY: all build programs test run install uninstall package bench differential format fuzz clean

all: build

# Builds the programs, and the tests too when their libraries are there.
build:
	cmake --preset default -DDORB_REQUIRE_TESTS=OFF
	cmake --build --preset default -j $(JOBS)

# Only what the programs need: a C++20 compiler, CMake and make.
programs:
	cmake --preset default -B $(BUILD_DIR) -DDORB_REQUIRE_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target programs

# Installs what the tests need, then builds and runs every test in both builds.
test:
	scripts/install-test-deps
	cmake --preset default -DBUILD_TESTING=ON -DDORB_REQUIRE_TESTS=ON
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS) --no-tests=error
	cmake --preset sanitize -DBUILD_TESTING=ON -DDORB_REQUIRE_TESTS=ON
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS) --no-tests=error

# Starts DORB in a working folder of its own that holds the shipped track and help files.
run: programs
	mkdir -p $(RUN_DIR)
	cp data/DORB.trk data/DORB.hlp $(RUN_DIR)/
	cd $(RUN_DIR) && $(abspath $(BUILD_DIR))/dorb $(ARGS)

# The programs, DORB.trk and DORB.hlp in share/dorb, and the manual pages, under
# $(DESTDIR)$(PREFIX). The list of files written is kept in $(BUILD_DIR)/install_manifest.txt.
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# Removes what the last make install wrote; give it the same DESTDIR.
uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD_DIR) --target uninstall

# A Debian package of the same files with its copyright and changelog, in $(BUILD_DIR)/package.
package: programs
	cd $(BUILD_DIR) && cpack -G DEB

bench:
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true
	@if command -v valgrind >/dev/null; then bench/instructions.sh build/bench/dorb-predict; \
		bench/import_ratio.sh build/bench/dorb-import; fi
	bench/throughput.sh build/bench/dorb-predict
	bench/backtest_rate.sh build/bench/dorb-backtest

# Compares this build's dorb-predict with another (OLD=path/to/dorb-predict) over a generated
# corpus of race files (build/corpus, made on first use): output, errors and exit status.
differential: build
	bench/differential.sh $(OLD) build/default/dorb-predict

# Builds the fuzz targets with clang (a CMake project of their own under fuzz/) and runs each for
# FUZZ_SECONDS, starting from its seeds and the shipped files. An input that crashes a target is
# kept in build/fuzz/artifacts, each run's output in build/fuzz/fuzz_*.log; the rule fails once
# every target has run if any of them crashed.
FUZZ_DIR ?= $(CURDIR)/build/fuzz
FUZZ_SECONDS ?= 20
fuzz:
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@mkdir -p $(FUZZ_DIR)/artifacts; failed=0; \
	for target in $(FUZZ_DIR)/fuzz_*; do \
		[ -x $$target ] && [ -f $$target ] || continue; \
		name=$$(basename $$target); mkdir -p $(FUZZ_DIR)/corpus/$$name; \
		seeds=$(CURDIR)/fuzz/seeds/$${name#fuzz_}; [ -d $$seeds ] || seeds=; \
		echo "== $$name"; \
		$$target -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/artifacts/$$name- \
			$(FUZZ_DIR)/corpus/$$name $$seeds $(CURDIR)/data > $(FUZZ_DIR)/$$name.log 2>&1 \
			|| failed=1; \
		grep -E 'DONE|^Done|ERROR|SUMMARY|invariant|Test unit written' $(FUZZ_DIR)/$$name.log; \
	done; \
	ls $(FUZZ_DIR)/artifacts; exit $$failed

format:
	find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
