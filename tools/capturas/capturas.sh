#!/usr/bin/env bash
# Capturas del editor para revisarlas a ojo (no es una prueba: no afirma nada).
#     tools/capturas/capturas.sh [carpeta]      (por defecto capturas/)
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
carpeta="$(realpath -m "${1:-capturas}")"
"$raiz/scripts/build" --target zarvo_capturas
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "${ZARVO_BUILD:-$raiz/build}/tools/zarvo_capturas" "$carpeta"
