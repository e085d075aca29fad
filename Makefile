# The two commands of the README, plus benchmarks. Each installs what is missing first.
JOBS ?= $(shell nproc)
BUILD := build/release
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 600

.PHONY: all build run test test-debug bench fuzz install format format-check clean web web-run

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@tools/run-game

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-debug: bootstrap
	@cmake --preset debug -DCW_WERROR=ON >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --test-dir build/debug -j $(JOBS) --output-on-failure

# The web build played by touch in headless chromium (tests/web), screenshots in out/web.
.PHONY: test-web
test-web: web
	@tests/web/bootstrap
	@node --test tests/web/harness.test.mjs tests/web/play.test.mjs

bench: build
	@tools/run-bench

fuzz: bootstrap
	@tools/run-fuzz $(FUZZ_SECONDS)

# The browser build into build/web (the libraries it links are built once per machine and cached).
# Debian's Emscripten finds its JavaScript modules through NODE_PATH when node is not Debian's.
web: export NODE_PATH := $(or $(NODE_PATH),/usr/share/nodejs)
web: bootstrap
	@scripts/bootstrap-web
	@libs=$$(JOBS=$(JOBS) scripts/web-libs) && cmake --preset web -DCW_WEB_PREFIX="$$libs" >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Serves build/web on 127.0.0.1 and prints the address; WEB_LAN=1 serves the local network too.
web-run: web
	@tools/serve-web $(if $(WEB_LAN),--lan)

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

format:
	@git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i

format-check: bootstrap
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build out
