#!/usr/bin/env bash
# Runs a command with SUDSY_TEST_DIR naming a fresh temp directory, removed afterwards. The
# variables the desktop reads for its folders point into decoy/ there: the library, given its
# folders by setFolders, must leave that empty.
# With --hide DIR first, DIR is copied to $SUDSY_TEST_DIR/app/assets/resources, then the command
# runs in a private mount namespace where DIR is an empty folder (status 77, a skip, where such
# namespaces cannot be made).
# Usage: run-in-temp-dir.sh [--hide DIR] COMMAND ARGS...
set -u
hide=""
if [ "${1:-}" = --hide ]; then
  hide=$2
  shift 2
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/sudsy-jni-XXXXXX") || exit 1
export SUDSY_TEST_DIR="$dir" SUDSY_WRITABLE_DIR="$dir/decoy/writable" XDG_DATA_HOME="$dir/decoy/data"
export XDG_CONFIG_HOME="$dir/decoy/config" XDG_CACHE_HOME="$dir/decoy/cache" HOME="$dir/decoy/home"
if [ -n "$hide" ]; then
  if ! unshare -rm true 2>/dev/null; then
    echo "skipped: no private mount namespace here to hide $hide in"
    rm -rf "$dir"
    exit 77
  fi
  mkdir -p "$dir/app/assets" && cp -r "$hide" "$dir/app/assets/resources" || exit 1
  unshare -rm bash -c 'mount -t tmpfs -o ro none "$1" && shift && exec "$@"' hide "$hide" "$@"
else
  "$@"
fi
status=$?
rm -rf "$dir"
exit "$status"
