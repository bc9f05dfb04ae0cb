#!/usr/bin/env bash
# Instala los paquetes de Debian que el programa necesita para compilar, probarse y correr.
# Idempotente: si todo está instalado no hace nada (ni siquiera consulta la red).
set -euo pipefail

PAQUETES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev libgl-dev qt6-translations-l10n
    libsqlite3-dev libxlsxwriter-dev libminizip-dev libfreexl-dev libsodium-dev libsimdjson-dev zlib1g-dev minisign
    fonts-liberation2 libbenchmark-dev clang-format
    xvfb xauth poppler-utils python3-openpyxl sqlite3 xdg-utils libreoffice-writer-nogui
    libreoffice-calc-nogui
)

faltan=()
for p in "${PAQUETES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        faltan+=("$p")
    fi
done

if [ ${#faltan[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Instalando paquetes: ${faltan[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
