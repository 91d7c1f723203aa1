# The two set-up commands: `make run` plays the game, `make test` runs every test.
# Each installs what is missing, configures, builds, then runs.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test asan fuzz bench bench-compare screens references art-sheets format clean

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/host/sudsy $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUDSY_SANITIZE=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer on the host-facing inputs, FUZZ_SECONDS each (clang, with ASan and UBSan).
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSUDSY_SANITIZE=ON -DSUDSY_FUZZ=ON -DSUDSY_BENCH=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz-bridge fuzz-script fuzz-settings
	for t in bridge script settings; do \
	  mkdir -p build-fuzz/corpus-$$t && cp fuzz/corpus/$$t/* build-fuzz/corpus-$$t/ && \
	  build-fuzz/fuzz/fuzz-$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ build-fuzz/corpus-$$t || exit 1; \
	done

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-asan

# The engine's busiest frame against SDL_Renderer on the same quads, with the goals (a few minutes).
bench-compare: build
	python3 bench/compare.py $(BUILD)
