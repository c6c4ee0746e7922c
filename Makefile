# Short names for the usual commands; scripts/ does the work.
FUZZ_SECONDS ?= 60

.PHONY: help run test sanitize fuzz unit gui x11 install-check bench package package-model screenshots ci clean

help:
	@echo "make run        build and start Quelvarino (./scripts/run)"
	@echo "make test       build and run every test (./scripts/test)"
	@echo "make unit|gui|x11|install-check   build and run one label of tests"
	@echo "make sanitize   every test under ASan, UBSan and LSan, in build-asan/"
	@echo "make fuzz       each fuzz target for FUZZ_SECONDS (default 60), in build-fuzz/"
	@echo "make bench      build and run the benchmarks"
	@echo "make package    the Debian package in dist/ (./scripts/package)"
	@echo "make package-model   the model's Debian package in dist/ (./scripts/package-model)"
	@echo "make screenshots   the README's pictures in docs/screenshots/ (./scripts/screenshots)"
	@echo "make ci         what CI runs"
	@echo "make clean      remove the build folders"

run:
	./scripts/run

test:
	./scripts/test

sanitize:
	./scripts/test --sanitize

fuzz:
	./scripts/test --fuzz $(FUZZ_SECONDS)

build/build.ninja:
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

unit gui x11: build/build.ninja
	cmake --build build
	cd build && ctest --output-on-failure -L $@

install-check: build/build.ninja
	cmake --build build
	cd build && ctest --output-on-failure -L install

package:
	./scripts/package

package-model:
	./scripts/package-model

screenshots:
	./scripts/screenshots

# Some benchmarks show windows; xvfb-run gives them a display of their own.
bench: build/build.ninja
	cmake --build build
	for b in build/bench/bench_*; do [ -f $$b ] && [ -x $$b ] || continue; \
	    case $$b in *bench_makeoutline|*bench_bareqt) ;; *) echo "== $$b"; xvfb-run -a $$b || exit 1 ;; esac; done

ci:
	CI=true bash .ci/run

clean:
	rm -rf build build-asan build-fuzz build-clang build-package dist
