# Thin front end over CMake. `make play` builds and starts the game;
# `make test` builds the normal and the sanitizer configuration and runs
# every test in both.
BUILD := build
BUILD_SAN := build-san
JOBS := $(shell nproc)

.PHONY: play test build build-san deps clean format

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

build-san: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCH=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)

play: build
	cd $(BUILD) && ./tolvane

test: build build-san
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
