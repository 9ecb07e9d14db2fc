# Quick start on Debian 12:  make run   |   make test   (make measure: the measuring program)
# Each target installs the Debian packages that are missing, then drives CMake in build/.

BUILD      ?= build
FUZZ_BUILD ?= $(BUILD)/fuzz
CHECK_BUILD ?= $(BUILD)/check
WINDOWS_BUILD ?= build-windows
JOBS       ?= $(shell nproc)
# Seconds of each fuzz run in make fuzz (and so in make test).
FUZZ_COMPUTE_SECONDS    ?= 12
FUZZ_SPOT_TABLE_SECONDS ?= 12
FUZZ_INSTANT_TEXT_SECONDS ?= 12
FUZZ_SOLAR_REGION_SUMMARY_SECONDS ?= 8
FUZZ_DAY_TABLE_SECONDS ?= 8
FUZZ_SERIES_SECONDS ?= 8
FUZZ_MONTH_REPORT_SECONDS ?= 6
FUZZ_SVG_WRITER_SECONDS ?= 6
FUZZ_IMAGE_HEADER_SECONDS ?= 8
FUZZ_SESSION_FILE_SECONDS ?= 8
FUZZ_FITS_IMAGE_SECONDS ?= 6
FUZZ_JPEG2000_IMAGE_SECONDS ?= 6
FUZZ_XML_HEADER_SECONDS ?= 4
FUZZ_SER_VIDEO_SECONDS ?= 4
FUZZ_DISC_FINDER_SECONDS ?= 6
FUZZ_SPOT_FINDER_SECONDS ?= 4

PACKAGES := cmake g++ make pkgconf libgtest-dev libgmock-dev libbenchmark-dev \
            clang libclang-rt-14-dev qt6-base-dev locales \
            fonts-freefont-ttf xvfb xauth imagemagick xdotool x11-utils libx11-dev
# heliopos-measure: FITS (and gzip-compressed FITS), JPEG 2000, EXIF times, TIFF and WebP readers,
# SVG templates, the Czech translation.
PACKAGES += libcfitsio-dev zlib1g-dev libopenjp2-7-dev libexiv2-dev qt6-image-formats-plugins qt6-svg-dev qt6-tools-dev \
            qt6-l10n-tools
# The drawing template's test reads its PDF back (pdftoppm, pdftotext).
PACKAGES += poppler-utils
# The README's examples (make test runs them): the butterfly diagram made a PNG with rsvg-convert.
PACKAGES += librsvg2-bin
# make bench measures heliopos-cli beside a short numpy script doing the same job.
PACKAGES += python3-numpy
# The Python module (pybind11, Debian's interpreter) and its tests; the archive runner on
# Dask; SunPy maps (which need matplotlib); astropy + scipy for the archive's bench peer.
PACKAGES += pybind11-dev python3-dev python3-pytest python3-dask python3-distributed python3-sunpy \
            python3-matplotlib python3-scipy
# heliopos-measure's session files (header-only; the mingw-w64 build reads the same headers).
PACKAGES += nlohmann-json3-dev
# The Debian package (make package) and its test: manual pages from the programs' help,
# Debian's checks, the desktop entries' and AppStream's validators, bash completion.
PACKAGES += help2man lintian appstream desktop-file-utils bash-completion man-db
# The habits: the format check of changed lines (tools/check-format.sh) and make tidy.
PACKAGES += clang-format clang-tidy

# The Windows programs: cross-built with mingw-w64 (posix threads), GoogleTest built from
# its sources by the same compiler, the tests run under Wine with its own fonts.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev \
                    googletest wine wine64 fonts-wine xvfb xauth x11-utils imagemagick
# heliopos-measure.exe: CFITSIO and OpenJPEG cross-built from Debian's source packages
# (apt-get source, dpkg-source, the archive's keyring), zlib for mingw-w64, the session
# file's JSON headers, and the string table made from the Linguist file by a script.
WINDOWS_PACKAGES += libz-mingw-w64-dev dpkg-dev debian-archive-keyring nlohmann-json3-dev python3
# Wine's Tahoma has no σ or ′: heliopos-measure.exe's panel takes DejaVu Sans from the system.
WINDOWS_PACKAGES += fonts-dejavu-core
# The installer (make windows-msi): wixl builds it, msitools' msibuild finishes it.
WINDOWS_PACKAGES += wixl msitools

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps locales configure build test fuzz run bench screenshot measure-screenshot screenshots install clean \
        windows-deps windows-configure windows windows-zip windows-test windows-screenshot \
        measure package windows-msi python check tidy

all: build

# Install only what is missing; a machine with everything present skips apt entirely.
deps windows-deps:
	@missing=$$(for p in $(if $(filter windows-deps,$@),$(WINDOWS_PACKAGES),$(PACKAGES)); do \
	    dpkg-query -W -f='$${db:Status-Status}\n' $$p 2>/dev/null | grep -qx installed || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# The tests read a decimal comma from a Czech locale, and a separator of more than one byte
# (U+066B, the Arabic decimal separator) from a Pashto one.
locales: deps
	@locale -a 2>/dev/null | grep -qix 'cs_CZ.utf8' || $(SUDO) localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
	@locale -a 2>/dev/null | grep -qix 'ps_AF.utf8' || $(SUDO) localedef -i ps_AF -f UTF-8 ps_AF.UTF-8

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake --preset dev -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The fuzz targets need clang and libFuzzer: a build of their own holding only the
# computation and the observer tools. Each target grows its own working corpus from its
# committed seeds.
fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus/compute $(FUZZ_BUILD)/corpus/spot_table \
	    $(FUZZ_BUILD)/corpus/instant_text $(FUZZ_BUILD)/corpus/solar_region_summary \
	    $(FUZZ_BUILD)/corpus/day_table $(FUZZ_BUILD)/corpus/series $(FUZZ_BUILD)/corpus/month_report \
	    $(FUZZ_BUILD)/corpus/svg_writer $(FUZZ_BUILD)/corpus/image_header \
	    $(FUZZ_BUILD)/corpus/session_file $(FUZZ_BUILD)/corpus/fits_image $(FUZZ_BUILD)/corpus/jpeg2000_image \
	    $(FUZZ_BUILD)/corpus/xml_header $(FUZZ_BUILD)/corpus/disc_finder $(FUZZ_BUILD)/corpus/spot_finder \
	    $(FUZZ_BUILD)/corpus/ser_video
	$(FUZZ_BUILD)/bin/fuzz_compute -max_total_time=$(FUZZ_COMPUTE_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/compute fuzz/corpus/compute
	$(FUZZ_BUILD)/bin/fuzz_spot_table -max_total_time=$(FUZZ_SPOT_TABLE_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/spot_table fuzz/corpus/spot_table
	$(FUZZ_BUILD)/bin/fuzz_instant_text -max_total_time=$(FUZZ_INSTANT_TEXT_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/instant_text fuzz/corpus/instant_text
	$(FUZZ_BUILD)/bin/fuzz_solar_region_summary -max_total_time=$(FUZZ_SOLAR_REGION_SUMMARY_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ \
	    $(FUZZ_BUILD)/corpus/solar_region_summary fuzz/corpus/solar_region_summary
	$(FUZZ_BUILD)/bin/fuzz_day_table -max_total_time=$(FUZZ_DAY_TABLE_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/day_table fuzz/corpus/day_table
	$(FUZZ_BUILD)/bin/fuzz_series -max_total_time=$(FUZZ_SERIES_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/series fuzz/corpus/series
	$(FUZZ_BUILD)/bin/fuzz_month_report -max_total_time=$(FUZZ_MONTH_REPORT_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/month_report fuzz/corpus/month_report
	$(FUZZ_BUILD)/bin/fuzz_svg_writer -max_total_time=$(FUZZ_SVG_WRITER_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/svg_writer fuzz/corpus/svg_writer
	$(FUZZ_BUILD)/bin/fuzz_image_header -max_total_time=$(FUZZ_IMAGE_HEADER_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/image_header fuzz/corpus/image_header
	$(FUZZ_BUILD)/bin/fuzz_session_file -max_total_time=$(FUZZ_SESSION_FILE_SECONDS) -print_final_stats=1 \
	    -rss_limit_mb=2048 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/session_file fuzz/corpus/session_file
	@# The image readers and the finders: 2 GB and 60 s a run at most, as for any input.
	@for target in fits_image:$(FUZZ_FITS_IMAGE_SECONDS) jpeg2000_image:$(FUZZ_JPEG2000_IMAGE_SECONDS) \
	    xml_header:$(FUZZ_XML_HEADER_SECONDS) disc_finder:$(FUZZ_DISC_FINDER_SECONDS) \
	    spot_finder:$(FUZZ_SPOT_FINDER_SECONDS) ser_video:$(FUZZ_SER_VIDEO_SECONDS); do \
	  name=$${target%%:*}; seconds=$${target##*:}; \
	  $(FUZZ_BUILD)/bin/fuzz_$$name -max_total_time=$$seconds -print_final_stats=1 -rss_limit_mb=2048 -timeout=60 \
	      -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# The fuzz run and the Windows suites come first so that the Linux ctest's summary is
# the last thing printed.
test: locales build fuzz windows-test
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The quick check: the native build and its ctest in $(CHECK_BUILD), without the fuzz runs,
# the Windows suites and the sanitized twins of make test (CMakePresets.json's check).
check: locales
	@[ -f $(CHECK_BUILD)/CMakeCache.txt ] || cmake --preset check -B $(CHECK_BUILD)
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS)

# clang-tidy with .clang-tidy's checks over every source of the native build in $(BUILD)
# (its compile_commands.json); not part of make test.
tidy: build
	cmake -S . -B $(BUILD) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) '^$(CURDIR)/(?!build)'

windows-configure: windows-deps
	@[ -f $(WINDOWS_BUILD)/CMakeCache.txt ] || cmake --preset windows -B $(WINDOWS_BUILD)

# heliopos.exe, heliopos-cli.exe and heliopos-measure.exe in $(WINDOWS_BUILD)/bin, with the
# Windows test programs.
windows: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# $(WINDOWS_BUILD)/heliopos-VERSION-win64.zip: the three programs and the README (only
# what the zip holds is built).
windows-zip: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-zip

# $(WINDOWS_BUILD)/heliopos-VERSION-x64.msi: the per-user installer (make windows builds it
# too); only the three programs it holds are built.
windows-msi: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-msi

# The Windows suites under Wine, in a throw-away prefix under $(WINDOWS_BUILD).
windows-test: windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The window under Wine and Xvfb with the worked example computed, for the README; the
# measuring program with the example drawing, and its monthly report on the folder of the
# example beside the month's table.
windows-screenshot: windows
	tools/screenshot-windows.sh $(WINDOWS_BUILD) docs/screenshot-windows.png
	tools/measure-screenshot-windows.sh $(WINDOWS_BUILD) docs/measure/screenshot-windows.png
	MEASURE_SCREENSHOT_PROFILE=tests/data/reports/profile.ini MEASURE_SCREENSHOT_KEYS="alt+f r" \
	    MEASURE_SCREENSHOT_BESIDE=tests/data/reports/month-2026-12.tsv MEASURE_SCREENSHOT_TITLE="Monthly report" \
	    tools/measure-screenshot-windows.sh $(WINDOWS_BUILD) docs/measure/monthly-report-windows.png

# The first run builds only the program it runs (no tests, fuzzers or sanitizer builds).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target heliopos
	$(BUILD)/bin/heliopos

# The measuring program on the example drawing, its three spots measured.
measure: configure
	cmake --build $(BUILD) -j $(JOBS) --target heliopos-measure
	$(BUILD)/bin/heliopos-measure docs/measure/example-drawing.tsv

# Only the Python module, in $(BUILD)/python, and $(BUILD)/bin/heliopos-archive, which runs
# on it (for python3 -m heliopos.archive or import heliopos: PYTHONPATH=$(BUILD)/python).
python: configure
	cmake --build $(BUILD) -j $(JOBS) --target _heliopos

# $(BUILD)/heliopos_VERSION_amd64.deb: the files make install installs, as a Debian package;
# only what it holds is built (the programs, the Python module, their manual pages, the changelog).
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target package-files
	cd $(BUILD) && cpack -G DEB

# The window under Xvfb with the worked example computed, saved for the README.
screenshot: configure
	cmake --build $(BUILD) -j $(JOBS) --target heliopos
	tools/screenshot.sh $(BUILD)/bin/heliopos docs/screenshot.png

# heliopos-measure under Xvfb with the example drawing, its grid and three measured spots;
# then the observer's day: the drawing at NOAA's regions of 2015-01-01 made again, grouped,
# shown with the group list and the long group's tooltip.
measure-screenshot: configure
	cmake --build $(BUILD) -j $(JOBS) --target heliopos-measure make_day_drawing
	tools/measure-screenshot.sh $(BUILD)/bin/heliopos-measure docs/measure/screenshot.png
	$(BUILD)/bin/make_day_drawing tests/data/srs/20150101SRS.txt docs/measure
	MEASURE_SCREENSHOT_CLICK="100 638" MEASURE_SCREENSHOT_WAIT=2 tools/measure-screenshot.sh \
	    $(BUILD)/bin/heliopos-measure docs/measure/day-panel.png docs/measure/day-drawing.tsv 60 760

# Every picture of the README made again from the current builds: the windows above, Find
# spots, a photograph measured by --detect, the HMI file, the monthly report dialog and
# heliopos-cli's diagrams (tools/readme-pictures.sh). The README says which made each.
screenshots: screenshot measure-screenshot windows-screenshot
	cmake --build $(BUILD) -j $(JOBS) --target heliopos-cli show_found_spots make_synthetic_photograph \
	    measure_window_test synthetic_season
	tools/readme-pictures.sh $(BUILD)

# Medians over repeated runs, heliopos-cli's batch throughput on a million lines (two
# streams), the Python reduce, the archive on Dask.
bench: build
	$(BUILD)/bin/heliopos-bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
	bench/batch_throughput.sh $(BUILD)/bin/heliopos-cli
	bench/batch_throughput.sh $(BUILD)/bin/heliopos-cli 1000000 varying
	PYTHONPATH=$(BUILD)/python /usr/bin/python3 bench/reduce_python.py
	PYTHONPATH=$(BUILD)/python /usr/bin/python3 bench/archive_side_by_side.py $(BUILD)/bin
	/usr/bin/python3 bench/detect_side_by_side.py $(BUILD)/bin

# The programs and what the package holds beside them (manual pages, completion, desktop
# files): the same files as make package's.
install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
