#!/usr/bin/env bash
# Builds the Debian package from the working tree as a distribution would: the tree's files (tracked
# and new, not ignored) are copied to OUT/sudsy-VERSION/, the upstream tarball is made from them,
# and dpkg-buildpackage builds the source and binary packages there; lintian then checks them all,
# and must find no error and no warning. Leaves in OUT: sudsy_VERSION_ARCH.deb, its -dbgsym
# package, the source package, and lintian.txt. The copied tree is removed: nothing in the
# package may need it.
# Usage: make-deb.sh OUT [JOBS]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
cd "$src"

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
program=$(sed -n 's/^project(sudsy VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ $upstream == "$program" ]] || {
  echo "make-deb: debian/changelog says $upstream, the program says $program (CMakeLists.txt)"
  exit 1
}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
tree="$out/sudsy-$upstream"
rm -rf "$tree" "$out"/sudsy_* "$out"/sudsy-dbgsym_*
mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [[ -f $f || -L $f ]] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$tree"
tar -C "$out" --exclude="sudsy-$upstream/debian" --sort=name --mtime=@0 --owner=0 --group=0 \
  -cJf "$out/sudsy_$upstream.orig.tar.xz" "sudsy-$upstream"

echo "make-deb: building sudsy $version for $arch (log in $out/build.log)"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log"
  echo "make-deb: dpkg-buildpackage failed (all of it in $out/build.log)"
  exit 1
}
rm -rf "$tree"
changes="$out/sudsy_${version}_$arch.changes"
lintian --fail-on error,warning --info --display-level '>=warning' "$changes" >"$out/lintian.txt" 2>&1 || {
  cat "$out/lintian.txt"
  echo "make-deb: lintian found errors or warnings"
  exit 1
}
echo "make-deb: $out/sudsy_${version}_$arch.deb and $out/sudsy-dbgsym_${version}_$arch.deb, lintian clean"
