#!/usr/bin/env bash
# Salidas de zarvo-cli que no deben cambiar al reordenar el código.
#
#   tests/salidas/salidas.sh grabar CARPETA [BUILD]    escribe todas las salidas en CARPETA
#   tests/salidas/salidas.sh comparar CARPETA [BUILD]  las vuelve a generar y las compara
#
# Corre cada comando sobre el proyecto de ejemplo, la obra con avance de las pruebas, los
# presupuestos realistas de los benchmarks y un registro de calidad de plantilla; guarda la
# salida estándar, la de errores y el código de salida de cada uno, y cada archivo escrito.
# Los PDF se comparan sin su fecha de creación; los XLSX por su contenido (sin docProps,
# que lleva la hora). BUILD es la carpeta de compilación (por omisión build/).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
modo="${1:?grabar o comparar}"
destino="$(realpath -m "${2:?carpeta}")"
build="$(realpath "${3:-$raiz/build}")"
cli="$build/src/cli/zarvo-cli"
ahora="2026-06-15T12:00:00"
fecha="15-06-2026"

trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
export ZARVO_DATOS="$trabajo/datos"
mkdir -p "$ZARVO_DATOS"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=America/Santiago
# Qt ordena algunos objetos de los PDF (las fuentes) por su QHash: con semilla fija, siempre igual.
export QT_HASH_SEED=0
export XDG_RUNTIME_DIR="$trabajo/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
sal="$trabajo/salidas"
ent="$trabajo/entradas"
mkdir -p "$sal" "$ent"

# correr NOMBRE comando...: guarda stdout, stderr y el código de salida con ese nombre.
correr() {
    local nombre="$1"
    shift
    local codigo=0
    (cd "$sal" && "$@" >"$sal/$nombre.out" 2>"$sal/$nombre.err" </dev/null) || codigo=$?
    echo "$codigo" >"$sal/$nombre.rc"
}

# Las entradas llevan ids al azar: se arman al grabar y al comparar se usan las grabadas.
if [ "$modo" = comparar ]; then
    cp "$destino"/entradas/*.json "$ent/"
else
    "$cli" ejemplo >"$ent/ejemplo.json"
    "$build/bench/zarvo_escribir_realistas" "$ent"
    cp "$raiz/tests/fixtures/documentos/obra_con_avance.json" "$ent/obra_avance.json"
    "$cli" calidad-plantilla edificacion "$ent/ejemplo.json" -o "$ent/calidad.json" \
        --ahora "$ahora" >/dev/null
fi
cp -r "$ent" "$sal/entradas"

reportes=(itemizado apt apu eett cubicacion control mensual ejecutivo avancepartida comparativo cierre)
documentos=(pac pac-word pcdc pcdc-word protocolo protocolo-word protocolo-excel procedimiento
    procedimiento-word no-conformidades no-conformidades-word riesgos riesgos-word
    informe-calidad objetivos objetivos-word guia-calidad insumos mano-obra)

for e in ejemplo obra_avance obra_control calidad realista; do
    f="$ent/$e.json"
    correr "$e.calcular" "$cli" calcular "$f"
    for orden in recursos-proyecto insumos eett cubicar responsabilidades reportes; do
        correr "$e.$orden" "$cli" "$orden" "$f"
    done
    for orden in avance pagos liquidacion calidad; do
        correr "$e.$orden" "$cli" "$orden" "$f" --ahora "$ahora"
    done
    correr "$e.unificar-min" "$cli" unificar "$f" --todos-min -o "$sal/$e.unificar-min.json"
    correr "$e.cubicar-enviar" "$cli" cubicar "$f" --enviar-todas -o "$sal/$e.cubicar-enviar.json"
    correr "$e.pagos-nuevo-ep" "$cli" pagos "$f" --ahora "$ahora" --nuevo-ep -o "$sal/$e.nuevo-ep.json"
    correr "$e.pagos-nueva-oc" "$cli" pagos "$f" --ahora "$ahora" --nueva-oc -o "$sal/$e.nueva-oc.json"
    [ "$e" = realista ] && continue
    for r in "${reportes[@]}"; do
        for fmt in pdf excel; do
            correr "$e.exportar-$r-$fmt" "$cli" exportar "$f" --reporte "$r" --formato "$fmt" \
                --fecha "$fecha" --ahora "$ahora" -o "$sal/$e.$r.$fmt"
        done
    done
    for d in "${documentos[@]}"; do
        correr "$e.documento-$d" "$cli" documento "$d" "$f" --fecha "$fecha" --ahora "$ahora" \
            -o "$sal/$e.doc-$d"
    done
    for n in 1 2 3; do
        correr "$e.certificado-$n" "$cli" certificado "$f" --ep "$n" --ahora "$ahora" \
            -o "$sal/$e.certificado-$n.pdf"
    done
done
# El realista grande solo en los documentos que un presupuestista saca de él.
for r in itemizado apu; do
    for fmt in pdf excel; do
        correr "realista.exportar-$r-$fmt" "$cli" exportar "$ent/realista.json" --reporte "$r" \
            --formato "$fmt" --fecha "$fecha" --ahora "$ahora" -o "$sal/realista.$r.$fmt"
    done
done

correr catalogo-recursos "$cli" recursos hormigon
correr catalogo-recursos-mo "$cli" recursos "" --mano-obra
correr catalogo-partidas "$cli" partidas muro
for h in "$raiz"/tests/fixtures/hojas/*.xls*; do
    correr "importar-$(basename "$h")" "$cli" importar "$h"
done
correr guardar-ejemplo "$cli" guardar "$ent/ejemplo.json"
correr guardar-control "$cli" guardar "$ent/obra_control.json"
correr proyectos "$cli" proyectos
correr cartera "$cli" cartera --ahora "$ahora"

# Errores de entrada: mensajes y códigos.
echo '{"lineas": [' >"$ent/roto.json"
for orden in pagos avance calidad liquidacion; do
    correr "error-$orden-falta" "$cli" "$orden" "$trabajo/no-existe.json" --ahora "$ahora"
    correr "error-$orden-roto" "$cli" "$orden" "$ent/roto.json" --ahora "$ahora"
done
for orden in calcular cubicar eett insumos recursos-proyecto responsabilidades reportes; do
    correr "error-$orden-falta" "$cli" "$orden" "$trabajo/no-existe.json"
    correr "error-$orden-roto" "$cli" "$orden" "$ent/roto.json"
done
correr error-exportar-roto "$cli" exportar "$ent/roto.json" --reporte itemizado --formato pdf \
    -o "$sal/roto.pdf"
correr error-documento-roto "$cli" documento pac "$ent/roto.json" -o "$sal/roto-pac.pdf"
correr error-certificado-roto "$cli" certificado "$ent/roto.json" --ep 1 -o "$sal/roto-cert.pdf"
correr error-opcion-desconocida "$cli" calcular "$ent/ejemplo.json" --nada
correr error-ahora-mala "$cli" pagos "$ent/ejemplo.json" --ahora "ayer"
correr error-ahora-fecha "$cli" pagos "$ent/obra_avance.json" --ahora "2026-06-15"
correr error-desconocido "$cli" nada
correr ayuda "$cli" --help

# Normalización: fechas de creación de los PDF, rutas temporales y el contenido de los XLSX.
find "$sal" -type f -print0 | while IFS= read -r -d '' p; do
    if [ "$(head -c 4 "$p")" = "%PDF" ]; then
        LC_ALL=C sed -i -E 's#/CreationDate ?\(D:[^)]*\)#/CreationDate ()#g; s#/ModDate ?\(D:[^)]*\)#/ModDate ()#g' "$p"
    fi
done
while IFS= read -r -d '' x; do
    if unzip -tq "$x" >/dev/null 2>&1; then
        mkdir "$x.contenido"
        (cd "$x.contenido" && unzip -q "$x" && rm -rf docProps)
        rm "$x"
    fi
done < <(find "$sal" -type f \( -name '*.excel' -o -name '*.xlsx' -o -name '*doc-protocolo-excel*' \) -print0)
# Lo que cambia en cada corrida: ids nuevos al azar y la hora de guardado de los proyectos.
python3 - "$sal" "$ent" <<'PY'
import os, re, sys
sal, ent = sys.argv[1], sys.argv[2]
# Un id de 8 caracteres que no está en ninguna entrada es nuevo (al azar en cada corrida).
conocidos = set()
for e in os.listdir(ent):
    if e.endswith(".json"):
        conocidos |= set(re.findall(r'"([0-9a-z]{8})"', open(os.path.join(ent, e), encoding="utf-8", errors="replace").read()))
for n in os.listdir(sal):
    ruta = os.path.join(sal, n)
    if not os.path.isfile(ruta) or not n.endswith((".json", ".out")):
        continue
    texto = open(ruta, encoding="utf-8", errors="surrogateescape").read()
    nuevo = re.sub(r'"modificado": "[^"]*"', '"modificado": "HORA"', texto)
    nuevo = re.sub(r'"([0-9a-z]{8})"', lambda m: m.group(0) if m.group(1) in conocidos else '"IDNUEVO"', nuevo)
    nuevo = re.sub(r'^[0-9a-z]{8}$', 'IDNUEVO', nuevo, flags=re.M)
    if nuevo != texto:
        open(ruta, "w", encoding="utf-8", errors="surrogateescape").write(nuevo)
PY
grep -rlF "$trabajo" "$sal" 2>/dev/null | while IFS= read -r a; do
    sed -i "s#$trabajo#TRABAJO#g" "$a"
done

case "$modo" in
grabar)
    rm -rf "$destino"
    mkdir -p "$(dirname "$destino")"
    cp -r "$sal" "$destino"
    echo "Salidas grabadas en $destino ($(find "$destino" -type f | wc -l) archivos)"
    ;;
comparar)
    if diff -r -q "$destino" "$sal" >"$trabajo/diferencias"; then
        echo "Salidas idénticas ($(find "$sal" -type f | wc -l) archivos)"
    else
        cat "$trabajo/diferencias"
        echo "Las salidas cambiaron (detalle: diff -r $destino …)" >&2
        cp -r "$sal" "$destino.nuevas" && echo "Las nuevas quedaron en $destino.nuevas" >&2
        exit 1
    fi
    ;;
*)
    echo "Modo desconocido: $modo (grabar o comparar)" >&2
    exit 2
    ;;
esac
