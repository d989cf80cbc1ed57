# Every target first makes sure the Debian packages are there, so one command
# does all the set-up on a fresh machine.
JOBS ?= $(shell nproc)

.PHONY: test run bench deps clean

deps:
	tools/install-deps

build/test/build.ninja: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTQ_SANITIZE=ON

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

# An optimised program, started from the source tree so that it finds its
# data folders ("data", "editor data") there. Extra words go in ARGS:
#     make run ARGS="-windowed -power_save=5"
run: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target corvane_editor
	build/release/database/editor/corvane_editor $(ARGS)

bench: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQ_BENCHMARKS=ON
	cmake --build build/release -j $(JOBS) --target benchmarks
	for b in build/release/bench/bench_*; do "$$b"; done

clean:
	rm -rf build
