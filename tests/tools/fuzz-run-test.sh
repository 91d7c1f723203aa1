#!/usr/bin/env bash
# tools/fuzz-run.sh against stand-in fuzz programs that behave as libFuzzer does: a slow input is
# counted apart from crashes, and the target's folder is gone after the run.
# Usage: fuzz-run-test.sh SOURCE_DIR WORK_DIR
set -u
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work/fuzz"
failed=0
expect() {  # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected '$2', got '$3'"
    failed=1
  fi
}
# gone FILE: whether the folder the stand-in named in FILE is gone.
gone() { [ -s "$1" ] && [ ! -e "$(cat "$1")" ] && echo gone || echo kept; }

# NAME and the stand-in's body: it gets libFuzzer's arguments and may write artifacts after the
# -artifact_prefix it was given, and files into $SUDSY_FUZZ_WRITABLE_DIR.
standIn() {
  cat > "$work/fuzz/fuzz-$1" << SCRIPT
#!/usr/bin/env bash
prefix=/dev/null/ # a rerun without a prefix writes nothing
for a in "\$@"; do case \$a in -artifact_prefix=*) prefix=\${a#-artifact_prefix=} ;; esac; done
mkdir -p "\$SUDSY_FUZZ_WRITABLE_DIR" && touch "\$SUDSY_FUZZ_WRITABLE_DIR/settings.json"
echo "\$SUDSY_FUZZ_WRITABLE_DIR" > "$work/folder-$1"
$2
SCRIPT
  chmod +x "$work/fuzz/fuzz-$1"
}

standIn settings 'touch "${prefix}slow-unit-0123"; echo "#1000 DONE cov: 42 ft: 7"; exit 0'
line=$(bash "$src/tools/fuzz-run.sh" "$work" settings --fresh 2> /dev/null)
expect "a slow input" "fuzz: settings 1000 inputs, 0 crashes, 1 slow, 42 edges" "$line"
expect "the run's folder" "gone" "$(gone "$work/folder-settings")"

standIn bridge 'touch "${prefix}crash-0123" "${prefix}slow-unit-4567"; echo "#10 NEW cov: 3 ft: 1"; exit 77'
line=$(bash "$src/tools/fuzz-run.sh" "$work" bridge --fresh 2> /dev/null)
status=$?
expect "a crash beside a slow input" "fuzz: bridge 10 inputs, 1 crashes, 1 slow, 3 edges" "$line"
expect "the status after a crash" 1 "$status"
expect "the crashed run's folder" "gone" "$(gone "$work/folder-bridge")"

# Two runs of one target at once: their own corpus, log and folder, named after the run.
standIn receive 'echo "#5 DONE cov: 9 ft: 2"; exit 0'
line=$(bash "$src/tools/fuzz-run.sh" "$work" receive:receive-2 --fresh 2> /dev/null)
expect "a named run" "fuzz: receive-2 5 inputs, 0 crashes, 0 slow, 9 edges" "$line"
expect "the named run's log" "yes" "$([ -f "$work/fuzz-receive-2.log" ] && [ -d "$work/corpus-receive-2" ] && echo yes)"
expect "the named run's folder" "its own" "$(case $(cat "$work/folder-receive") in *-receive-2) echo "its own" ;; esac)"

rm -rf "$work"
[ $failed = 0 ] && echo "fuzz-run: every case passed"
exit $failed
