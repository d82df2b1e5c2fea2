# Thin wrapper over CMake. `make run` installs and builds only what playing needs (the game and
# its content); `make test` installs and builds everything. `make help` lists the targets: a
# `## target: what it does` line above a target puts it in that list.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = plist saved-files preferences tables script transfer
JOBS ?= $(shell nproc)
WERROR ?= OFF
CMAKE_FLAGS ?=

# Random play: MONKEY_EVENTS events from seed MONKEY_SEED on the sanitizer build; saves go to
# memory (/dev/shm) where it exists, so that disk syncs do not set the pace.
MONKEY_EVENTS ?= 1000000
MONKEY_SEED ?= 1
MONKEY_TMP ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)

# The browser build (Emscripten) and its page, served on 127.0.0.1:WEB_PORT.
WEB_BUILD ?= build-web
WEB_PORT ?= 8765
WEB_JOBS ?= $(if $(filter-out 1 2 3,$(JOBS)),4,$(JOBS))

.PHONY: all deps configure build run test test-asan bench tidy format check-format clean
.PHONY: help deps-run build-run bench-program fuzz fuzz-build monkey balance-check
.PHONY: web serve-web test-web deps-web install package

# `make install`: the game under PREFIX (DESTDIR, when given, is put before it).
PREFIX ?= /usr/local
DESTDIR ?=
# What installing needs built: the game, its content and icons, the manual page.
INSTALL_TARGETS = mirumoko resources install-files
# `make package`: its own build with Debian's compiler flags (all hardening), the program in
# games/ as Debian's games section has it; only what the package holds is built (no suites).
DEB_BUILD ?= build-deb
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

# The sub-makes CMake starts inherit this: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

## all: the same as build
all: build

## deps: install what building and testing need (probes first; see scripts/install-deps.sh)
deps:
	@bash scripts/install-deps.sh

## configure: run CMake quietly into build/
configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRUMOKO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

## build: build everything: the game, its content, the tools, the tests and the benchmarks
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

## deps-run: install only what playing needs
deps-run:
	@bash scripts/install-deps.sh run

## build-run: build only the game and its content
build-run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target mirumoko resources

## run: install and build what playing needs, then open the game in a window
run: deps-run build-run
	./$(BUILD)/mirumoko

## test: install and build everything, then run every test: CTest's suites, then the browser game
test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) test-web

## test-asan: the suite again with address and undefined-behaviour sanitizers, in build-asan/
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRUMOKO_WERROR=$(WERROR) -DMIRUMOKO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

## monkey: random play over every screen on the sanitizer build (MONKEY_EVENTS, MONKEY_SEED)
monkey: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRUMOKO_WERROR=$(WERROR) -DMIRUMOKO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target monkey
	TMPDIR=$(MONKEY_TMP) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ./$(ASAN_BUILD)/monkey --seed $(MONKEY_SEED) --events $(MONKEY_EVENTS)

## fuzz-build: build the libFuzzer targets (clang 14) into $(FUZZ_BUILD)/
# The libFuzzer targets (clang), each run FUZZ_SECONDS from its seed corpus in fuzz/corpus/;
# what a run finds is kept in $(FUZZ_BUILD)/corpus/ and the failing input in $(FUZZ_BUILD)/.
fuzz-build: deps
	@CXX=clang++-14 CC=clang-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMIRUMOKO_WERROR=$(WERROR) -DMIRUMOKO_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets resources

## fuzz: run each fuzz target FUZZ_SECONDS (default 600) from its seed corpus
fuzz: fuzz-build
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_TARGETS)

## bench: run the benchmarks
bench: deps build
	./$(BUILD)/bench/mirumoko-bench

## bench-program: the whole program against a plain SDL floor, every figure a ratio
bench-program: deps build
	bash bench/program-bench.sh $(BUILD)

## tidy: clang-tidy over the engine, platform, game and runtime sources (the browser-only ones too after make web)
tidy: deps build
	@JOBS=$(JOBS) bash scripts/tidy.sh $(BUILD) $(WEB_BUILD)

## format: clang-format the tree
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

## check-format: fail on any file clang-format would change
check-format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

## deps-web: install what the browser build and its test need
deps-web:
	@bash scripts/install-deps.sh web

## web: the game for browsers in build-web/ (index.html, mirumoko-VERSION.js/.wasm/.data, sw.js)
web: deps-web build-run
	@# A browser build folder configured from the game's earlier place of its browser sources
	@# starts again (CMake refuses a cache made from another source folder).
	@if [ -f $(WEB_BUILD)/CMakeCache.txt ] && ! grep -q "^CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)/src/runtime/web$$" $(WEB_BUILD)/CMakeCache.txt; then \
		rm -rf $(WEB_BUILD); fi
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S src/runtime/web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DMIRUMOKO_WERROR=$(WERROR) -DMIRUMOKO_RESOURCES=$(CURDIR)/$(BUILD)/resources \
		-DMIRUMOKO_WEB_ICONS=$(CURDIR)/$(BUILD)/web-icons >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(WEB_JOBS)

## serve-web: build the browser game and serve it on http://127.0.0.1:$(WEB_PORT)/ as a static host would
serve-web: web
	@node tools/serve-web.mjs $(WEB_BUILD) $(WEB_PORT)

## test-web: the browser game played in headless Chromium (tests/web)
test-web: web
	@MIRUMOKO_DESKTOP=$(CURDIR)/$(BUILD)/mirumoko bash tests/web/run.sh $(WEB_BUILD)

## install: build the game and install it under PREFIX (default /usr/local; DESTDIR honoured)
install: deps-run configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(INSTALL_TARGETS)
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

## package: build the game and make its Debian package, build-deb/mirumoko_VERSION_ARCH.deb
package: deps-run
	@cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_BINDIR=games \
		-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
		-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
		-DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CFLAGS)" \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
		-DMIRUMOKO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS) --target $(INSTALL_TARGETS)
	cd $(DEB_BUILD) && cpack -G DEB

## clean: remove the build folders
clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(DEB_BUILD)

## help: this list
help:
	@sed -n 's/^## \([^:]*\): \(.*\)/\1\t\2/p' $(firstword $(MAKEFILE_LIST)) | \
	  awk -F '\t' '{ printf "  make %-13s %s\n", $$1, $$2 }'

## balance-check: the balance model against the headless game over more days and seeds
balance-check: build
	python3 tools/validate-content/sim_vs_game.py --game $(BUILD)/mirumoko \
		--resources $(BUILD)/resources --profiles absent:60,casual:30,engaged:14 \
		--game-seeds 1,2,3,4 --sim-seeds 40
