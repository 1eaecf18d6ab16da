# Heliostat: the two commands of the README.
#   make play   install what is missing, build Release, start the game
#   make test   install what is missing, build, run every test (plus a sanitizer build)
#   make install  the game in the Debian games layout under PREFIX (default /usr/local), honouring DESTDIR
#   make deb      a .deb package of it in build/release

PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
            libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-wqy-microhei zlib1g-dev clang-format \
            desktop-file-utils appstream tiled dpkg-dev

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build/release
ASAN  := build/asan
SUDO  := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PREFIX ?= /usr/local

.PHONY: play test deps build build-asan bench format clean install deb

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DHELIOSTAT_SANITIZE=ON -DHELIOSTAT_TESTS_ONLY=ON
	cmake --build $(ASAN) -j $(JOBS) --target all-tests

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found, so the game cannot open its window."; \
	  echo "Run it headless instead, for example:"; \
	  echo "  $(BUILD)/heliostat-sim play --level \"Level 1-1\" --bot greedy"; \
	  echo "  SDL_VIDEODRIVER=dummy $(BUILD)/heliostat-sim run --script tests/scenarios/newcomer_path.json --shots /tmp"; \
	  echo "  SDL_VIDEODRIVER=dummy $(BUILD)/heliostat-sim screenshot --level \"Level 1-1\" --bot greedy --at 60 --out shot.png"; \
	  echo "  $(BUILD)/heliostat-sim check-content"; \
	  exit 1; \
	fi
	$(BUILD)/heliostat

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --no-tests=error -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/heliostat_*.deb

bench: build
	$(BUILD)/heliostat-bench

format: deps
	find engine game app tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
