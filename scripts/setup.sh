#!/usr/bin/env bash
# Installs what the build needs and is missing: Debian packages (as root or through sudo) and,
# where no node is on the PATH, Debian's nodejs and npm. The UI's npm packages are installed by
# the build itself from ui/package-lock.json.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev qt6-translations-l10n
  qt6-pdf-dev
  libqt6webenginecore6-bin libgl1-mesa-dri fonts-dejavu-core qt6-image-formats-plugins
  nlohmann-json3-dev libicu-dev libbrotli-dev brotli libhpdf-dev libxlsxwriter-dev libcadical-dev
  libpng-dev libturbojpeg0-dev fonts-liberation2 libzip-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev fet-data
  emscripten node-acorn
  help2man librsvg2-bin
  xvfb xauth xdotool poppler-utils python3-openpyxl lintian cups printer-driver-cups-pdf
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "A instalar: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
