#!/usr/bin/env bash
# Installs every Debian 12 package the build, the program and the tests need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy python3 libsodium-dev
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-base-dev-tools qt6-translations-l10n libgl-dev libwmf-dev libzxing-dev libcups2-dev
  libssl3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-dejavu-core fonts-liberation2
  zbar-tools poppler-utils xvfb xauth imagemagick glabels-data time
  openbox wmctrl xdotool xclip x11-utils dbus dbus-x11 at-spi2-core python3-pyatspi ccache
  libreoffice-calc-nogui
  cups cups-daemon cups-client cups-bsd cups-filters cups-ppdc cups-ipp-utils printer-driver-cups-pdf
  weston qt6-wayland
  dpkg-dev lintian man-db groff-base desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
