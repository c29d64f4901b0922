# The Debian 12 packages each command needs; sourced by run.sh, test.sh and
# fresh-machine.sh. scripts/fresh-machine.sh proves the lists on a minimal
# Debian 12: a package missing here fails one of its steps.
# shellcheck disable=SC2034
# Qt's CMake files for Charts need Qt6OpenGL's, which qt6-charts-dev only
# recommends. Boost.Math (header-only) solves and maximises the hydraulics.
# GDAL/OGR reads and writes the network's project file (GeoPackage) and
# writes the profile's DXF; Qt's SVG module writes the profile's SVG.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev
                libzip-dev libboost-dev libgdal-dev qt6-svg-dev)
# Arial and Courier New have metric-compatible substitutes in fonts-liberation.
# Italian texts for Qt's own dialogs. Qt's SVG plugins, which draw the window's
# icon: bookworm has no qt6-svg-plugins, its libqt6svg6 holds them. The word
# processor that shows the report, with a window and its Italian interface.
RUN_PACKAGES=(fonts-liberation qt6-translations-l10n libqt6svg6 libreoffice-writer
              libreoffice-l10n-it)
# The test command installs the run command's packages too: the same word
# processor, since its -nogui variant conflicts with it and would remove it.
# GDAL's ogrinfo reads back the project files and the profile's DXF that the tests write; the locale
# sources let the tests build an Italian locale of their own (localedef).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev poppler-utils
               dpkg-dev file desktop-file-utils gdal-bin locales)
# The fresh-machine check: on the machine that runs it, and in the fresh root
# to drive a real X server.
CHECK_HOST_PACKAGES=(debootstrap git)
CHECK_X_PACKAGES=(xvfb xauth xdotool x11-utils)
