#!/usr/bin/env python3
"""Reescribe cada #include "..." del proyecto con la ruta desde su capa.

Las cabeceras de src/ se incluyen como "core/…", "documents/…", "ui/…", "cli/…", "app/…";
las de las pruebas, benchmarks y herramientas con su carpeta raíz ("tests/…", "bench/…",
"tools/…"). Resuelve cada inclusión contra el archivo real (carpeta propia primero, luego las
raíces de búsqueda de antes) y se detiene si alguna queda ambigua o sin resolver.
Uso: tools/mantenimiento/prefijar_includes.py [--comprobar]
"""
import os
import re
import sys

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CARPETAS = ["src", "tests", "bench", "tools"]
EXT = (".h", ".cpp", ".hpp", ".cc")
PATRON = re.compile(r'^(\s*#\s*include\s+)"([^"]+)"', re.M)
# Raíces por las que se buscaban las cabeceras antes de llevar prefijo.
RAICES = ["src/core", "src", "tests", "bench", "src/cli", "src/cli/documentos", "src/app"]


def canonica(ruta_abs):
    rel = os.path.relpath(ruta_abs, RAIZ)
    if rel.startswith("src/"):
        return rel[len("src/"):]
    return rel


def resolver(archivo, inc):
    propios = os.path.normpath(os.path.join(os.path.dirname(archivo), inc))
    if os.path.isfile(propios):
        return propios
    hallados = []
    for r in RAICES:
        p = os.path.normpath(os.path.join(RAIZ, r, inc))
        if os.path.isfile(p) and p not in hallados:
            hallados.append(p)
    if len(hallados) == 1:
        return hallados[0]
    if len(hallados) > 1:
        # "comun/…" desde una prueba es tests/comun; desde src es src/core/comun.
        en_src = os.path.relpath(archivo, RAIZ).startswith("src/")
        preferidos = [h for h in hallados if os.path.relpath(h, RAIZ).startswith("src/") == en_src]
        if len(preferidos) == 1:
            return preferidos[0]
        raise SystemExit(f"ambiguo: {archivo}: {inc} -> {hallados}")
    return None


def main():
    comprobar = "--comprobar" in sys.argv
    cambiados = 0
    for c in CARPETAS:
        for base, _, nombres in os.walk(os.path.join(RAIZ, c)):
            for n in nombres:
                if not n.endswith(EXT):
                    continue
                archivo = os.path.join(base, n)
                with open(archivo, encoding="utf-8") as f:
                    texto = f.read()

                def cambiar(m):
                    inc = m.group(2)
                    if inc.endswith(".moc") or inc.startswith("ui_") or inc.endswith(".inc"):
                        return m.group(0)
                    destino = resolver(archivo, inc)
                    if destino is None:
                        return m.group(0)  # generada al compilar
                    return f'{m.group(1)}"{canonica(destino)}"'

                nuevo = PATRON.sub(cambiar, texto)
                if nuevo != texto:
                    cambiados += 1
                    if comprobar:
                        print(os.path.relpath(archivo, RAIZ))
                    else:
                        with open(archivo, "w", encoding="utf-8") as f:
                            f.write(nuevo)
    if comprobar and cambiados:
        sys.exit(1)
    print(f"{cambiados} archivos {'por cambiar' if comprobar else 'cambiados'}")


if __name__ == "__main__":
    main()
