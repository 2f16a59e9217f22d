# The quick start: `make run` installs what the game needs, builds the game alone and starts it;
# `make test` installs what the tests need too, builds everything and runs every test.
# Both install only what a fresh Debian 12 or 13 lacks (scripts/install-deps).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# make's "Entering directory" lines, from the Makefiles CMake writes, tell a player nothing.
MAKEFLAGS += --no-print-directory

# Configures quietly: CMake's errors and warnings still reach the terminal (stderr).
configure = @echo "Configuring build/$(1)"; cmake --preset $(1) >/dev/null

.PHONY: run test build game deps test-deps sanitize clean

run: game
	./build/default/vorraks

test: build
	ctest --preset default -j $(JOBS)

# The game alone: none of the test programs and tools.
game: deps
	$(call configure,default)
	cmake --build --preset default -j $(JOBS) --target vorraks

build: test-deps
	$(call configure,default)
	cmake --build --preset default -j $(JOBS)

sanitize: test-deps
	$(call configure,sanitize)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --tests

clean:
	rm -rf build
