# The two set-up commands: `make run` plays the game, `make test` runs every test.
# Each installs what is missing, configures, builds, then runs.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run install test check asan tsan fuzz-build fuzz fuzz-ci fuzz-long bench bench-compare \
  screens references art-sheets format clean deps-web web web-serve test-web deb test-deb \
  arm64 arm64-check

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: the program and its pictures and sounds.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sudsy
	$(BUILD)/host/sudsy $(ARGS)

# `make install PREFIX=/usr DESTDIR=/tmp/pkg`: the program, its resources under share/sudsy/,
# the desktop entry, icons, metainfo and manual page; the program stripped of its debug information.
PREFIX ?= /usr/local
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sudsy
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package from debian/, as a distribution builds it (dpkg-buildpackage, warnings not
# fatal): build-deb/sudsy_VERSION_ARCH.deb and its -dbgsym package, with no lintian error or warning.
deb: deps
	@./tools/make-deb.sh build-deb $(JOBS)

# Every test: the suite, the suite again under the sanitizers, every fuzz target for a fixed
# number of inputs, the Debian package, the browser version in headless Chromium, then the aarch64
# build under emulation. Each stage
# under a heading with its time, and the times again at the end.
STAGE = STAGES_FILE=$(CURDIR)/$(BUILD)/test-stages.txt ./tools/stage.sh
test:
	@mkdir -p $(BUILD) && rm -f $(BUILD)/test-stages.txt
	@$(STAGE) suite $(MAKE) --no-print-directory check
	@$(STAGE) sanitizers $(MAKE) --no-print-directory asan
	@$(STAGE) fuzzing $(MAKE) --no-print-directory fuzz-ci
	@$(STAGE) package $(MAKE) --no-print-directory test-deb
	@$(STAGE) browser $(MAKE) --no-print-directory test-web
	@$(STAGE) arm64 $(MAKE) --no-print-directory arm64-check
	@echo; cat $(BUILD)/test-stages.txt

# The suite alone, the quick run while working. First, every expected test must be registered:
# one that a missing tool left out would otherwise pass unseen.
check: build
	@./tools/check-registered-tests.sh $(BUILD)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The other builds of this tree start from the pictures and sounds the first one made, when it has.
FROM_BUILD = SUDSY_RESOURCES_FROM=$(CURDIR)/$(BUILD)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
# intercept_tls_get_addr=0: GCC 12's leak checker takes a thread-local block that happens to start
# 16 bytes into a page (Mesa's worker threads have them) for an old glibc's block header, reads
# garbage before it and dies at exit ("Tracer caught signal 11") after the test has passed.
# Leaks are still found without that interception.
ASAN_RUN_OPTIONS = detect_leaks=1:intercept_tls_get_addr=0
asan: deps
	@$(FROM_BUILD) cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUDSY_SANITIZE=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=$(ASAN_RUN_OPTIONS) ctest --output-on-failure -j $(JOBS)

# The tests of calls from other threads under ThreadSanitizer; only what they need is built.
tsan: deps
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DSUDSY_TSAN=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-tsan -j $(JOBS) --target thread-tests
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -R '^(DrawingThread|NativeThreads)Test'

# libFuzzer on what comes from outside (clang; ASan and UBSan; every library instrumented).
# `fuzz` explores for FUZZ_SECONDS each, keeping what it found in build-fuzz/corpus-*;
# `fuzz-ci` runs a fixed number of inputs from the seeds with a fixed seed, `fuzz-long` many more.
# Each target prints "fuzz: NAME N inputs, C crashes, S slow, E edges".
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = bridge script settings receive
FUZZ_RUN = ./tools/fuzz-run.sh build-fuzz
fuzz-build:
	@./tools/install-deps.sh fuzz
	@$(FROM_BUILD) CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSUDSY_FUZZ=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do $(FUZZ_RUN) $$t -max_total_time=$(FUZZ_SECONDS) || exit 1; done

# On two cores: the game target's 200,000 inputs as two runs of 100,000 (seeds 1 and 2), one
# on each core, the three quick targets after each other before the second.
fuzz-ci: fuzz-build
	@$(FUZZ_RUN) receive:receive-1 --fresh -seed=1 -runs=100000 > build-fuzz/fuzz-ci-receive.txt 2>&1 & game=$$!; \
	status=0; \
	for t in bridge script settings; do $(FUZZ_RUN) $$t --fresh -seed=1 -runs=100000 || status=1; done; \
	$(FUZZ_RUN) receive:receive-2 --fresh -seed=2 -runs=100000 || status=1; \
	wait $$game || status=1; \
	cat build-fuzz/fuzz-ci-receive.txt; \
	exit $$status

fuzz-long: fuzz-build
	@status=0; \
	for t in $(FUZZ_TARGETS); do $(FUZZ_RUN) $$t --fresh -seed=1 -runs=2000000 || status=1; done; \
	exit $$status

bench: build
	$(BUILD)/bench/sudsy-bench

# Screenshots of the screens into docs/screens/, and contact sheets of the art into docs/art/.
screens: build
	cd $(BUILD) && SUDSY_WRITE_SCREENS=1 ctest -R 'ReferencePictures.*_640x960$$' -j $(JOBS) --output-on-failure

# Draws every moment of the reference table anew into tests/reference/, after an intended change of art.
references: build
	cd $(BUILD) && SUDSY_WRITE_REFERENCES=1 ctest -R 'ReferencePicture' -j $(JOBS) --output-on-failure

art-sheets: build
	bash assets/tools/preview-art.sh $(CURDIR)/$(BUILD)/resources

# The browser version: a static site in build-web/site/ (the web libraries are built once and
# kept in ~/.cache/sudsy/web/), served on a local port, and its test in headless Chromium.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
deps-web:
	@./tools/install-deps.sh web

web: deps-web
	@$(FROM_BUILD) ./tools/web/build-site.sh $(CURDIR)/$(WEB_BUILD)

web-serve: web
	@echo "Sudsy is at http://localhost:$(WEB_PORT)/ (on this network: http://$$(hostname -I | cut -d' ' -f1):$(WEB_PORT)/)"
	python3 tools/web/serve.py $(WEB_BUILD)/site $(WEB_PORT)

# The package built as a distribution would, checked by lintian, unpacked and played (2-3 min).
test-deb: deps
	bash tests/tools/deb-test.sh $(BUILD)/deb-test $(JOBS)

# Plays the page by touch in headless Chromium and compares it with the native build's pictures.
# Debian's own Python, which has Debian's Pillow, numpy and websocket client.
test-web: web build
	/usr/bin/python3 -u tests/web/test_web.py --site $(WEB_BUILD)/site --native $(BUILD)/host/sudsy --out $(WEB_BUILD)/test

# The phone's processor: the engine, the game, the headless host and libsudsy-jni cross-built for
# aarch64 into build-arm64/ against Debian's arm64 libraries (unpacked into ~/.cache/sudsy/arm64/,
# the machine's own packages untouched), and the checks that prove the port, run under qemu-user:
# the play-through, the reference pictures, the JNI play test in Debian's arm64 JVM, and that the
# aarch64 program and library name no build folder.
ARM64_BUILD ?= build-arm64
ARM64_TARGETS = sudsy sudsy-jni sudsy-jni-classes
ARM64_CHECKS = ^phone\.PlayThroughTest\.FromThePrivacyNoticeToARestart$$|^reference-pictures-|^jni\.play$$|^no-build-paths$$
arm64:
	@./tools/install-deps.sh arm64
	@$(FROM_BUILD) ./tools/arm64/configure.sh $(ARM64_BUILD) > /dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS) --target $(ARM64_TARGETS)

arm64-check: arm64
	@cmake --build $(ARM64_BUILD) -j $(JOBS) --target phone-checks jni-test-phone jni-test-host
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS) -R '$(ARM64_CHECKS)'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz $(WEB_BUILD) $(ARM64_BUILD) build-deb

# The engine's busiest frame against SDL_Renderer on the same quads, with the goals (a few minutes).
bench-compare: build
	python3 bench/compare.py $(BUILD)
