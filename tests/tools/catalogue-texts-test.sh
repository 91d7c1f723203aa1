#!/usr/bin/env bash
# Every text the code shows a grown-up through tr() is in the English catalogue (po/sudsy.pot),
# and so in every language's, which the catalogue test holds to the English one. Run with the
# source tree: catalogue-texts-test.sh SOURCE_DIR
set -euo pipefail
src=${1:?source tree}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src"
mapfile -t sources < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'host/*.cpp' 'jni/*.cpp' 2>/dev/null ||
                       find engine game host jni -name '*.cpp')
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tr:1,1t --keyword=tr:1c,2,2t --keyword=trWith:1 \
  --output="$work/used.pot" "${sources[@]}"
# The privacy notices are files, shown as a whole.
for notice in host/desktop/privacy.txt host/web/privacy.txt; do
  [ -f "$notice" ] || continue
  python3 - "$notice" >> "$work/used.pot" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read().strip()
esc = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
print('\nmsgid "%s"\nmsgstr ""' % esc)
PY
done
if ! msgcmp --use-untranslated "po/sudsy.pot" "$work/used.pot" 2> "$work/missing.txt"; then
  echo "texts the code shows that po/sudsy.pot lacks (add them, and their words in every po/*.po):" >&2
  grep 'used but not defined' "$work/missing.txt" | while IFS=: read -r _ line _; do
    # The whole entry around that line, between its blank lines.
    awk -v at="$line" 'NF == 0 { if (NR > at) exit; entry = ""; next } { entry = entry "  " $0 "\n" }
                       END { printf "%s", entry }' "$work/used.pot" >&2
  done
  exit 1
fi
echo "every shown text is in the catalogues"
