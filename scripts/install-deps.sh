#!/usr/bin/env bash
# Makes sure what the build needs is on the machine, installing the Debian packages for what is
# missing. Usage: scripts/install-deps.sh [run|all]
#   run  the game and its content: compiler, CMake, SDL2 and its image/font/mixer parts,
#        fontconfig and a Japanese font, JSON and XML readers, the art generator's tools
#   all  (default) also the tests, the benchmarks and the checks: GoogleTest, Google Benchmark,
#        a JDK (the JNI bridge test), clang-format and clang-tidy
# Everything is probed first (pkg-config, headers, programs), so a machine that is not Debian
# but has it all in place builds too; then nothing is installed.
set -euo pipefail

set_name=${1:-all}
case "$set_name" in
  run | all) ;;
  *)
    echo "usage: $0 [run|all]" >&2
    exit 2
    ;;
esac

have_command() { command -v "$1" >/dev/null 2>&1; }
have_module() { have_command pkg-config && pkg-config --exists "$1"; }
have_header() { printf '#include <%s>\n' "$1" | c++ -std=c++20 -E -x c++ - >/dev/null 2>&1; }

# One need a line: the Debian package, then the probe that tells it is already there.
run_needs=(
  "build-essential|have_command c++ && have_command make"
  "cmake|have_command cmake"
  "pkg-config|have_command pkg-config"
  "libsdl2-dev|have_module sdl2"
  "libsdl2-image-dev|have_module SDL2_image"
  "libsdl2-ttf-dev|have_module SDL2_ttf"
  "libsdl2-mixer-dev|have_module SDL2_mixer"
  "libfontconfig-dev|have_module fontconfig"
  "fonts-ipafont-gothic|have_command fc-list && fc-list :lang=ja family | grep -q ."
  "nlohmann-json3-dev|have_header nlohmann/json.hpp"
  "libtinyxml2-dev|have_module tinyxml2"
  "python3|have_command python3"
  "python3-cairo|/usr/bin/python3 -c 'import cairo' 2>/dev/null || python3 -c 'import cairo' 2>/dev/null"
  "sox|have_command sox"
  "lame|have_command lame"
  "vorbis-tools|have_command oggenc"
)
all_needs=(
  "libgtest-dev|have_module gtest_main || have_header gtest/gtest.h"
  "libgmock-dev|have_module gmock || have_header gmock/gmock.h"
  "libbenchmark-dev|have_module benchmark || have_header benchmark/benchmark.h"
  "default-jdk-headless|have_command javac"
  "clang-format|have_command clang-format"
  "clang-tidy|have_command clang-tidy"
  "clang-14|have_command clang++-14"
  "xvfb|have_command xvfb-run"
  "xauth|have_command xauth"
  "libclang-rt-14-dev|ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1"
  "python3-matplotlib|/usr/bin/python3 -c 'import matplotlib' 2>/dev/null || python3 -c 'import matplotlib' 2>/dev/null"
)

needs=("${run_needs[@]}")
if [ "$set_name" = all ]; then
  needs+=("${all_needs[@]}")
fi

missing=()
for need in "${needs[@]}"; do
  package=${need%%|*}
  probe=${need#*|}
  if ! eval "$probe" >/dev/null 2>&1; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Missing: ${missing[*]} (Debian package names)"
if ! have_command apt-get; then
  echo "No apt-get here: install the same things with your system's package manager," >&2
  echo "then run this again." >&2
  exit 1
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if have_command sudo; then
    # sudo drops the environment; env carries DEBIAN_FRONTEND through it.
    as_root=(sudo)
  else
    echo "Neither root nor sudo: ask an administrator to run" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

# Refresh the package lists when they are missing or older than a day.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mtime -1 2>/dev/null | head -n 1)" ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
