#!/usr/bin/env python3
"""Pisos de carpetas dentro de cada capa: quién incluye a quién.

Lee los #include "capa/carpeta/…" de src/core y src/ui y arma el grafo entre carpetas de
una misma capa. Informa los ciclos entre carpetas y toda inclusión que sube de un piso a
otro más alto según PISOS, y sale con 1 si hay alguno. Avisa además de los pares de archivos
que se usan entre sí (un .cpp incluye la cabecera de otro cuyo .cpp incluye la suya).
Uso: tools/mantenimiento/capas.py [--grafo]
"""
import os
import re
import sys
from collections import defaultdict

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Cada capa, de su piso más bajo al más alto. Una carpeta puede incluir las de su piso y las
# de pisos más bajos; las de un mismo piso no se incluyen entre sí.
PISOS = {
    "core": [["host"], ["comun"], ["update"], ["config"], ["apu"], ["budget"],
             ["store", "quantities"], ["control"], ["quality"], ["collab"]],
    "ui": [["theme"], ["widgets"], ["frame"], ["documents", "update"], ["planillas"],
           ["apu", "collab"], ["budget", "config"], ["quantities"], ["control"], ["quality"],
           ["reports", "proyectos"], ["shell"]],
}


def carpeta(capa, ruta):
    partes = ruta.split("/")
    if len(partes) >= 3 and partes[0] == capa:
        return partes[1]
    return None


def main():
    grafo = defaultdict(lambda: defaultdict(list))  # capa -> (origen, destino) -> archivos
    archivos_inc = {}
    for capa in PISOS:
        base = os.path.join(RAIZ, "src", capa)
        for d, _, nombres in os.walk(base):
            for n in nombres:
                if not n.endswith((".h", ".cpp")):
                    continue
                ruta = os.path.relpath(os.path.join(d, n), os.path.join(RAIZ, "src"))
                with open(os.path.join(d, n), encoding="utf-8") as f:
                    incs = INCLUDE.findall(f.read())
                archivos_inc[ruta] = incs
                origen = carpeta(capa, ruta)
                for inc in incs:
                    destino = carpeta(capa, inc)
                    if origen and destino and origen != destino:
                        grafo[capa][(origen, destino)].append(f"{ruta} -> {inc}")
    problemas = 0
    for capa, aristas in grafo.items():
        piso = {c: i for i, fila in enumerate(PISOS[capa]) for c in fila}
        for (o, d), casos in sorted(aristas.items()):
            if "--grafo" in sys.argv:
                print(f"{capa}: {o} -> {d} ({len(casos)})")
            if o not in piso or d not in piso:
                print(f"{capa}: carpeta sin piso: {o if o not in piso else d}")
                problemas += 1
            elif piso[d] >= piso[o]:
                problemas += len(casos)
                for c in casos:
                    print(f"{capa}: sube de piso ({o} -> {d}): {c}")
        # Ciclos entre carpetas (aunque los pisos ya los impiden, por si falta una carpeta).
        vecinos = defaultdict(set)
        for (o, d) in aristas:
            vecinos[o].add(d)
        for o in list(vecinos):
            pila, vistos = [o], set()
            while pila:
                x = pila.pop()
                for y in vecinos[x]:
                    if y == o:
                        print(f"{capa}: ciclo entre carpetas que pasa por {o}")
                        problemas += 1
                        pila = []
                        break
                    if y not in vistos:
                        vistos.add(y)
                        pila.append(y)
    # Ciclos entre archivos: a.cpp incluye b.h y b.cpp incluye a.h.
    for ruta, incs in archivos_inc.items():
        if not ruta.endswith(".cpp"):
            continue
        propia = ruta[:-4] + ".h"
        for inc in incs:
            if inc.endswith(".h") and inc != propia:
                otro = inc[:-2] + ".cpp"
                if propia in archivos_inc.get(otro, []) and ruta < otro:
                    # Aviso: dos archivos que se usan uno al otro; no detiene la prueba.
                    print(f"aviso: dos archivos se usan entre sí: {ruta} <-> {otro}")
    print(f"Pisos: {problemas} inclusiones fuera de piso o ciclos entre carpetas")
    sys.exit(1 if problemas else 0)


if __name__ == "__main__":
    main()
