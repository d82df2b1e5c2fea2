#!/usr/bin/env bash
# Makes sure what the build needs is on the machine, installing the Debian packages for what is
# missing. Usage: scripts/install-deps.sh [run|web|all]
#   run  the game and its content: compiler, CMake, SDL2 and its image/font/mixer parts,
#        fontconfig (its library, and fc-list, which the art generator and the font probe ask)
#        and a Japanese font, JSON and XML readers, the art generator's tools
#   all  (default) also the tests, the benchmarks and the checks: GoogleTest, Google Benchmark,
#        a JDK (the JNI bridge test), clang-format and clang-tidy, and what web needs
#   web  the run set, then the browser build and its test: Emscripten, stb's image writer,
#        WebP's encoder (the browser's pictures), Chromium, Node.js and npm, and the test's one npm package (playwright-core, from
#        tests/web/package-lock.json; it downloads no browser: the test drives Debian's)
# Everything is probed first (pkg-config, headers, programs), so a machine that is not Debian
# but has it all in place builds too; then nothing is installed. Each probe asks only for what
# its set's packages bring (tests/deps/check-probes.py checks it): once a set is installed,
# running this again installs nothing.
set -euo pipefail

set_name=${1:-all}
case "$set_name" in
  run | web | all) ;;
  *)
    echo "usage: $0 [run|web|all]" >&2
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
  "fontconfig|have_command fc-list"
  "fonts-ipafont-gothic|have_command fc-list && fc-list :lang=ja family | grep -q ."
  "nlohmann-json3-dev|have_header nlohmann/json.hpp"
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
  "libplist-utils|have_command plistutil"
  "python3-matplotlib|/usr/bin/python3 -c 'import matplotlib' 2>/dev/null || python3 -c 'import matplotlib' 2>/dev/null"
  "desktop-file-utils|have_command desktop-file-validate"
  "appstream|have_command appstreamcli"
)

web_needs=(
  "emscripten|have_command emcc"
  "libstb-dev|test -f /usr/include/stb/stb_image_write.h"
  "webp|have_command cwebp"
  "chromium|have_command chromium"
  "nodejs|have_command node"
  "npm|have_command npm"
)

needs=("${run_needs[@]}")
if [ "$set_name" = web ] || [ "$set_name" = all ]; then
  needs+=("${web_needs[@]}")
fi
if [ "$set_name" = all ]; then
  needs+=("${all_needs[@]}")
fi

# The browser test's npm package, as the lock file pins it; after the Debian packages.
web_npm() {
  if [ "$set_name" = run ]; then
    return 0
  fi
  local folder wanted installed=""
  folder="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
  # The version the lock file pins against the one in node_modules: a pin moved to another
  # version installs again, the same one installs nothing.
  wanted="$(node -p 'require(process.argv[1]).packages["node_modules/playwright-core"].version' \
    "$folder/package-lock.json")"
  if [ -f "$folder/node_modules/playwright-core/package.json" ]; then
    installed="$(node -p 'require(process.argv[1]).version' \
      "$folder/node_modules/playwright-core/package.json")"
  fi
  if [ "$installed" = "$wanted" ]; then
    return 0
  fi
  echo "Installing the browser test's npm package (playwright-core $wanted) into tests/web/node_modules"
  # PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD: nothing may fetch a browser build; the test uses Debian's.
  (cd "$folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
}

missing=()
for need in "${needs[@]}"; do
  package=${need%%|*}
  probe=${need#*|}
  if ! eval "$probe" >/dev/null 2>&1; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  web_npm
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
web_npm
