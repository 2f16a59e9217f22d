# The quick start: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install what a fresh Debian or Ubuntu machine lacks first (scripts/install-deps).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build deps sanitize clean

run: build
	./build/default/vorraks

test: build
	ctest --preset default -j $(JOBS)

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

deps:
	@scripts/install-deps

clean:
	rm -rf build
