#!/usr/bin/env bash
# Fuzzing de la lectura de documentos JSON (presupuesto o análisis) con libFuzzer, ASan y
# UBSan. Se lanza a mano, como tests/fuzz/run.sh; instala clang 16 si falta.
#
# Uso: tests/fuzz/run_json.sh presupuesto|analisis [SEGUNDOS=600] [opciones de libFuzzer...]
# Hallazgos en $ZARVO_BUILD/fuzz_json_OBJETIVO/hallazgos; el corpus crece en .../corpus.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ZARVO_BUILD:-$raiz/build}"
objetivo="${1:?presupuesto o analisis}"
segundos="${2:-600}"
shift $(( $# >= 2 ? 2 : 1 ))

CXX=clang++-16
if ! command -v "$CXX" >/dev/null || ! ls /usr/lib/llvm-16/lib/clang/16/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev
fi

"$raiz/scripts/build" --target zarvo_core >/dev/null

salida="$build/fuzz_json_$objetivo"
mkdir -p "$salida/corpus" "$salida/hallazgos"
definir=""
[ "$objetivo" = analisis ] && definir="-DFUZZ_ANALISIS"
# La lectura y la escritura del documento se compilan aquí con los sanitizadores; el resto
# del núcleo sale de la compilación normal.
$CXX -std=c++2b -D__cpp_concepts=202002L -Wno-macro-redefined $definir \
    -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -DQT_NO_CAST_FROM_ASCII -DQT_USE_QSTRINGBUILDER \
    -I"$raiz/src/core" -I"$raiz/src" \
    $(pkg-config --cflags Qt6Core) \
    "$raiz/src/core/budget/presupuesto_json.cpp" "$raiz/src/core/budget/normalizar_leido.cpp" \
    "$raiz/src/core/apu/analisis_json.cpp" "$raiz/src/core/comun/lector_json.cpp" \
    "$raiz/src/core/comun/escritor_json.cpp" "$raiz/tests/fuzz/fuzz_documento_json.cpp" \
    "$build/src/core/libzarvo_core.a" \
    $(pkg-config --libs Qt6Core) -lsimdjson \
    -o "$salida/fuzz_$objetivo"

# Semillas: los documentos de prueba y, para el análisis, cada análisis del ejemplo suelto.
cp "$raiz"/tests/fixtures/documentos/*.json "$salida/corpus/"
"$build/src/cli/zarvo-cli" ejemplo > "$salida/corpus/ejemplo.json" 2>/dev/null || true
if [ "$objetivo" = analisis ]; then
    python3 - "$salida/corpus" <<'PY'
import glob, json, os, sys
destino = sys.argv[1]
for ruta in glob.glob(os.path.join(destino, "*.json")):
    try:
        doc = json.load(open(ruta, encoding="utf-8"))
    except Exception:
        continue
    for i, l in enumerate(doc.get("lineas", []) if isinstance(doc, dict) else []):
        if isinstance(l, dict) and isinstance(l.get("apu"), dict):
            with open(os.path.join(destino, f"apu_{os.path.basename(ruta)}_{i}.json"), "w") as f:
                json.dump(l["apu"], f, ensure_ascii=False)
PY
fi

cd "$salida"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer || true)"
./"fuzz_$objetivo" corpus -dict="$raiz/tests/fuzz/documento.dict" -max_total_time="$segundos" \
    -rss_limit_mb=2048 -timeout=20 -max_len=65536 -artifact_prefix=hallazgos/ "$@"
