#!/usr/bin/env bash
# Fuzzing de la lectura de planillas (XLSX y XLS) con libFuzzer, ASan y UBSan. No lo corre CI
# ni scripts/test: se lanza a mano. Instala lo que necesita (clang 16 y su libFuzzer).
#
# Uso: tests/fuzz/run.sh [SEGUNDOS=600] [opciones de libFuzzer...]
# Los hallazgos quedan en $ZARVO_BUILD/fuzz/hallazgos; el corpus crece en $ZARVO_BUILD/fuzz/corpus.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ZARVO_BUILD:-$raiz/build}"
segundos="${1:-600}"
shift || true

CXX=clang++-16
if ! command -v "$CXX" >/dev/null || ! ls /usr/lib/llvm-16/lib/clang/16/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev
fi

# El resto del núcleo (identificadores, redondeos) sale de la compilación normal sin
# instrumentar; los lectores se compilan aquí con los sanitizadores.
"$raiz/scripts/build" --target zarvo_core >/dev/null

salida="$build/fuzz"
mkdir -p "$salida/corpus" "$salida/hallazgos"
# El libstdc++ del sistema solo ofrece std::expected si el compilador anuncia los conceptos de
# C++20 completos; clang 16 los maneja aunque anuncie una versión menor.
$CXX -std=c++2b -D__cpp_concepts=202002L -Wno-macro-redefined \
    -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -DQT_NO_CAST_FROM_ASCII -DQT_USE_QSTRINGBUILDER \
    -I"$raiz/src/core" -I"$raiz/src" \
    $(pkg-config --cflags Qt6Core minizip freexl zlib) \
    "$raiz"/src/core/budget/importacion/*.cpp "$raiz/tests/fuzz/fuzz_hojas.cpp" \
    "$build/src/core/libzarvo_core.a" \
    $(pkg-config --libs Qt6Core minizip freexl zlib) -lsimdjson \
    -o "$salida/fuzz_hojas"

# Semillas: las planillas de prueba tal cual y, de cada XLSX, su hoja y sus textos como partes.
# La hoja enorme se deja fuera: cada pasada sobre ella toma segundos.
find "$raiz/tests/fixtures/hojas" -name '*.xls*' ! -name 'hoja_enorme*' -exec cp {} "$salida/corpus/" \;
python3 - "$raiz/tests/fixtures/hojas" "$salida/corpus" <<'PY'
import glob, os, sys, zipfile
origen, destino = sys.argv[1:3]
for ruta in glob.glob(os.path.join(origen, "*.xlsx")):
    try:
        with zipfile.ZipFile(ruta) as z:
            nombres = z.namelist()
            hoja = next((n for n in nombres if n.startswith("xl/worksheets/") and n.endswith(".xml")), None)
            if hoja is None or z.getinfo(hoja).file_size > 60_000:
                continue
            partes = [z.read(hoja)]
            if "xl/sharedStrings.xml" in nombres:
                partes.append(z.read("xl/sharedStrings.xml"))
            with open(os.path.join(destino, "partes_" + os.path.basename(ruta) + ".txt"), "wb") as f:
                f.write(b"@".join(partes))
    except zipfile.BadZipFile:
        pass
PY

cd "$salida"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$raiz/tests/fuzz/lsan.supp"
export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer || true)"
./fuzz_hojas corpus -dict="$raiz/tests/fuzz/hojas.dict" -max_total_time="$segundos" \
    -rss_limit_mb=4096 -timeout=20 -max_len=65536 -artifact_prefix=hallazgos/ "$@"
