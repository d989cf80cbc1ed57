# Every target first makes sure the Debian packages are there, so one command
# does all the set-up on a fresh machine.
JOBS ?= $(shell nproc)

.PHONY: test run bench fuzz deps clean

deps:
	tools/install-deps

build/test/build.ninja: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTQ_SANITIZE=ON

# The optimised build compiles every benchmark too, so that one that no
# longer compiles fails here; running them is `make bench`'s job.
test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQ_BENCHMARKS=ON
	cmake --build build/release -j $(JOBS) --target corvane_editor check_database benchmarks
	tools/compare-optimised-saves build/test build/release
	tools/x11-main-road build/release/database/editor/corvane_editor

# An optimised program, started from the source tree so that it finds its
# data folders ("data", "editor data") there. Extra words go in ARGS:
#     make run ARGS="-windowed -power_save=5"
run: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target corvane_editor
	build/release/database/editor/corvane_editor $(ARGS)

# Every benchmark program in turn, then the table of all their figures,
# also written to build/release/bench/results.tsv; a program that fails (a
# benchmark that logged while it ran, or did not run) fails the target,
# after the table.
bench: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQ_BENCHMARKS=ON
	cmake --build build/release -j $(JOBS) --target benchmarks
	rm -rf build/release/bench/results
	failed=0; for b in build/release/bench/bench_*; do "$$b" || failed=1; done; \
	tools/bench-results build/release/bench; exit $$failed

# The database folder reader, then the picture importers, under libFuzzer,
# for FUZZ_SECONDS seconds each:
#     make fuzz FUZZ_SECONDS=300
# The seeds are the small inputs in fuzz/seeds, the sample database in
# data/db and a small folder of make_database's named shape, whose human
# manager keeps saved filters, so that the filter readers inside the people
# file are reached; the corpus grows in build/fuzz/corpus and what fails is
# kept in build/fuzz/findings.
FUZZ_SECONDS ?= 60

fuzz:
	tools/install-deps --fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTQ_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzz_database_folder pack_database_folder fuzz_image_importers make_database
	mkdir -p build/fuzz/corpus build/fuzz/seeds build/fuzz/findings build/fuzz/image_corpus
	if [ -f data/db/server_db.dat ]; then build/fuzz/fuzz/pack_database_folder data/db build/fuzz/seeds/sample_server; fi
	if [ -f data/db/client_db.dat ]; then build/fuzz/fuzz/pack_database_folder data/db build/fuzz/seeds/sample_client client; fi
	rm -rf build/fuzz/named_db
	build/fuzz/tools/make_database --large --named --seed 1 --people 60 --clubs 6 build/fuzz/named_db
	build/fuzz/fuzz/pack_database_folder build/fuzz/named_db build/fuzz/seeds/small_named
	build/fuzz/fuzz/fuzz_database_folder -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/findings/ \
		build/fuzz/corpus fuzz/seeds build/fuzz/seeds
	build/fuzz/fuzz/fuzz_image_importers -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/findings/ \
		build/fuzz/image_corpus fuzz/image_seeds ui/tests/golden

clean:
	rm -rf build
