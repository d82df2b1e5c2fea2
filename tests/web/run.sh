#!/usr/bin/env bash
# Plays the browser build in Debian's Chromium, headless (tests/web/play.mjs), then plays it as
# a phone's app: installable, offline, one tab holding the saves, a full storage (pwa.mjs), and
# checks its phone manners one by one: no zoom, no selection or menu, the notch, the toolbars,
# the sound at the first touch (manners.mjs).
# Usage: tests/web/run.sh BUILD_WEB_DIR   (SHOTS=DIR also keeps the screenshots there;
# MIRUMOKO_DESKTOP: the desktop game played beside it, build/mirumoko by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-build-web}" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$chromium" ]; then
  echo "no chromium on PATH: run scripts/install-deps.sh web" >&2
  exit 1
fi
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  echo "no playwright-core in tests/web/node_modules: run scripts/install-deps.sh web" >&2
  exit 1
fi
# The desktop game whose pictures the browser's are compared with (make build-run makes it).
desktop="${MIRUMOKO_DESKTOP:-$here/../../build/mirumoko}"
if [ ! -x "$desktop" ]; then
  echo "no desktop game at $desktop to compare the browser's pictures with: run make build-run" >&2
  exit 1
fi
export MIRUMOKO_DESKTOP="$desktop"
# The cache name carries the version of cmake/Version.cmake, as the desktop game and its package do.
version="$(sed -n 's/^set(MIRUMOKO_VERSION \(.*\))$/\1/p' "$here/../../cmake/Version.cmake")"
expected="{\"version\": \"$version\", \"cache\": \"mirumoko-$version\"}"
if [ -z "$version" ] || [ "$(cat "$build/version.json" 2>/dev/null)" != "$expected" ]; then
  echo "$build/version.json should hold $expected" >&2
  exit 1
fi
export MIRUMOKO_CHROMIUM="$chromium"
node "$here/play.mjs" "$build"
node "$here/pwa.mjs" "$build"
node "$here/manners.mjs" "$build"
