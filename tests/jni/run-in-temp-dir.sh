#!/usr/bin/env bash
# Runs a command with SUDSY_WRITABLE_DIR set to a fresh temp directory, removed afterwards.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/sudsy-jni-XXXXXX") || exit 1
SUDSY_WRITABLE_DIR="$dir" "$@"
status=$?
rm -rf "$dir"
exit "$status"
