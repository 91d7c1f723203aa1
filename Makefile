# The two set-up commands: `make run` plays the game, `make test` runs every test.
# Each installs what is missing, configures, builds, then runs.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run install test check asan fuzz-build fuzz fuzz-ci fuzz-long bench bench-compare \
  screens references art-sheets format clean deps-web web web-serve test-web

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
# the desktop entry, icons and metainfo.
PREFIX ?= /usr/local
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sudsy
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)


# Every test: the suite, the suite again under the sanitizers, every fuzz target for a fixed
# number of inputs, then the browser version in headless Chromium.
test: check
	@$(MAKE) --no-print-directory asan
	@$(MAKE) --no-print-directory fuzz-ci
	@$(MAKE) --no-print-directory test-web

# The suite alone, the quick run while working.
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUDSY_SANITIZE=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer on what comes from outside (clang; ASan and UBSan; every library instrumented).
# `fuzz` explores for FUZZ_SECONDS each, keeping what it found in build-fuzz/corpus-*;
# `fuzz-ci` runs a fixed number of inputs from the seeds with a fixed seed, `fuzz-long` many more.
# Each target prints "fuzz: NAME N inputs, C crashes, E edges".
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = bridge script settings receive
FUZZ_RUN = ./tools/fuzz-run.sh build-fuzz
fuzz-build:
	@./tools/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSUDSY_FUZZ=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do $(FUZZ_RUN) $$t -max_total_time=$(FUZZ_SECONDS) || exit 1; done

# On two cores: the game target on one, the three quick ones after each other on the other.
fuzz-ci: fuzz-build
	@$(FUZZ_RUN) receive --fresh -seed=1 -runs=200000 > build-fuzz/fuzz-ci-receive.txt 2>&1 & game=$$!; \
	status=0; \
	for t in bridge script settings; do $(FUZZ_RUN) $$t --fresh -seed=1 -runs=100000 || status=1; done; \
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
	@./tools/web/build-site.sh $(CURDIR)/$(WEB_BUILD)

web-serve: web
	@echo "Sudsy is at http://localhost:$(WEB_PORT)/ (on this network: http://$$(hostname -I | cut -d' ' -f1):$(WEB_PORT)/)"
	python3 tools/web/serve.py $(WEB_BUILD)/site $(WEB_PORT)

# Plays the page by touch in headless Chromium and compares it with the native build's pictures.
test-web: web build
	python3 tests/web/test_web.py --site $(WEB_BUILD)/site --native $(BUILD)/host/sudsy --out $(WEB_BUILD)/test

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD)

# The engine's busiest frame against SDL_Renderer on the same quads, with the goals (a few minutes).
bench-compare: build
	python3 bench/compare.py $(BUILD)
