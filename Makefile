# Thin driver over CMake. `make demo` and `make test` are the two set-up commands.
BUILD   ?= build
FUZZBUILD ?= build-fuzz
WEBBUILD ?= build-web
JOBS    ?= $(shell nproc)
FUZZ_SECONDS ?= 30

.PHONY: all deps configure build demo test bench fuzz dist deb clean web

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Opens the sample course in the course browser. Without a display it runs
# under Xvfb on a scratch copy of the course, saves a picture of every page
# of the course (with its exercise) at each of the screens schools have
# under build/demo/WxH/ and says what it did; the pupil "demo" is one of the
# copy's pupils, so the start page shows his progress.
DEMO_SIZES ?= 1024x600,1366x768,1920x1080
demo: deps build
	@mkdir -p $(BUILD)/demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  rm -rf $(BUILD)/demo/course && cp -r examples/course $(BUILD)/demo/course && \
	  mkdir -p $(BUILD)/demo/course/users/demo && \
	  xvfb-run -a -s "-screen 0 1920x1200x24" $(BUILD)/apps/vexlo/vexlo browse $(BUILD)/demo/course \
	    --user demo --pictures $(BUILD)/demo --sizes $(DEMO_SIZES); \
	else \
	  $(BUILD)/apps/vexlo/vexlo browse examples/course; \
	fi

# Every test program, and `vexlo test-course examples/course` (the sample
# course's samples, a CTest test like the others, so CI runs it too).
test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DVEXLO_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $$(ls -d $(BUILD)/bench/*/bench_* 2>/dev/null); do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b" || exit 1; fi; \
	done
	@$(MAKE) --no-print-directory web
	@echo "== web/bench/bench.mjs (the web player in headless chromium)"
	QT_QPA_PLATFORM=offscreen node web/bench/bench.mjs --vexlo $(BUILD)/apps/vexlo/vexlo --course examples/course \
	  --modules $(BUILD)/tests/web_player/npm/node_modules --chromium $$(command -v chromium) --work $(BUILD)/web-bench

# The web player's module (build-web/vexlo-web.js and .wasm): the plain
# libraries compiled with Debian's emscripten, and their tests for node.
# Emscripten's tools need Debian's node modules (node-acorn) whatever node runs them.
# A user who may not write Debian's emscripten cache gets one of his own.
WEBENV = NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH} \
  $(if $(shell test -w /usr/share/emscripten/cache && echo yes),,EM_CACHE=$(HOME)/.cache/vexlo-emscripten)

$(WEBBUILD)/build.ninja:
	$(WEBENV) emcmake cmake -S . -B $(WEBBUILD) -G Ninja -DVEXLO_WASM=ON -DCMAKE_BUILD_TYPE=Release

web: deps $(WEBBUILD)/build.ninja
	$(WEBENV) cmake --build $(WEBBUILD) -j $(JOBS)

# Fuzz targets: a clang build of the model libraries with sanitizers, each
# target run for FUZZ_SECONDS on its seed corpus.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEXLO_GUI=OFF -DVEXLO_TESTS=OFF -DVEXLO_BENCH=OFF -DVEXLO_FUZZ=ON \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build $(FUZZBUILD) -j $(JOBS)
	@for f in $$(ls -d $(FUZZBUILD)/fuzz/*/fuzz_* 2>/dev/null); do \
	  { [ -f "$$f" ] && [ -x "$$f" ]; } || continue; name=$$(basename $$f); \
	  corpus=fuzz/corpus/$${name#fuzz_}; mkdir -p $(FUZZBUILD)/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	     $(FUZZBUILD)/corpus/$$name $$( [ -d $$corpus ] && echo $$corpus ) > $(FUZZBUILD)/$$name.log 2>&1; \
	  rc=$$?; tail -n 12 $(FUZZBUILD)/$$name.log; \
	  if [ $$rc -ne 0 ]; then echo "$$name failed (see $(FUZZBUILD)/$$name.log)"; exit 1; fi; \
	done

# The installer's source folder (build/dist/): copy it to a stick and run
# `setup /Q` on each machine.
dist: deps build
	cmake --build $(BUILD) --target dist

# The Debian package (build/deb/vexlo_VERSION_ARCH.deb).
deb: deps build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(FUZZBUILD) $(WEBBUILD)
