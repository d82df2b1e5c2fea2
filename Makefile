# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
WERROR ?= OFF
CMAKE_FLAGS ?=

# Random play: MONKEY_EVENTS events from seed MONKEY_SEED on the sanitizer build; saves go to
# memory (/dev/shm) where it exists, so that disk syncs do not set the pace.
MONKEY_EVENTS ?= 1000000
MONKEY_SEED ?= 1
MONKEY_TMP ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)

.PHONY: all deps configure build run test test-asan bench tidy format check-format clean monkey

all: build

deps:
	@bash scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRUMOKO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: deps build
	./$(BUILD)/mirumoko

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRUMOKO_WERROR=$(WERROR) -DMIRUMOKO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

monkey: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRUMOKO_WERROR=$(WERROR) -DMIRUMOKO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target monkey
	TMPDIR=$(MONKEY_TMP) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ./$(ASAN_BUILD)/monkey --seed $(MONKEY_SEED) --events $(MONKEY_EVENTS)

bench: deps build
	./$(BUILD)/bench/mirumoko-bench

tidy: deps build
	@JOBS=$(JOBS) bash scripts/tidy.sh $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
