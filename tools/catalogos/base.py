"""Piezas comunes del generador de catálogos: patrones de nombres con precios y bloques."""

import itertools
import random


def rng(texto):
    """Generador determinista por texto (independiente del orden de generación)."""
    return random.Random("zarvo:" + texto)


def redondear_precio(x):
    """Precio en pesos con el grano habitual de una lista de precios."""
    if x <= 0:
        return 0
    if x < 100:
        return int(round(x))
    if x < 10000:
        return int(round(x / 10.0) * 10)
    if x < 1000000:
        return int(round(x / 100.0) * 100)
    return int(round(x / 1000.0) * 1000)


class P:
    """Patrón de nombres: plantilla con {} y listas de opciones (texto o (texto, factor))."""

    def __init__(self, plantilla, base, *opciones):
        self.plantilla = plantilla
        self.base = base
        self.opciones = [[o if isinstance(o, tuple) else (o, 1.0) for o in op] for op in opciones]

    def combinaciones(self):
        for combo in itertools.product(*self.opciones):
            nombre = self.plantilla.format(*[c[0] for c in combo])
            nombre = " ".join(nombre.split())
            factor = 1.0
            for c in combo:
                factor *= c[1]
            yield nombre, self.base * factor


class B:
    """Bloque de una familia: `n` filas con la misma unidad, tomadas de los patrones por turno."""

    def __init__(self, unidad, n, *patrones, variacion=0.06):
        self.unidad = unidad
        self.n = n
        self.patrones = patrones
        self.variacion = variacion


class Fijo:
    """Fila escrita a mano (nombre, unidad y precio exactos)."""

    def __init__(self, nombre, unidad, precio, repeticiones=1):
        self.nombre = nombre
        self.unidad = unidad
        self.precio = precio
        self.repeticiones = repeticiones


def filas_familia(familia, piezas):
    vistos = set()
    filas = []
    for pieza in piezas:
        if isinstance(pieza, Fijo):
            for _ in range(pieza.repeticiones):
                filas.append((pieza.nombre, pieza.unidad, pieza.precio))
            vistos.add(pieza.nombre.lower())
            continue
        iteradores = [p.combinaciones() for p in pieza.patrones]
        tomadas = 0
        vivos = list(range(len(iteradores)))
        while tomadas < pieza.n:
            if not vivos:
                raise SystemExit(
                    f"Faltan nombres en {familia!r} ({pieza.unidad}): {tomadas} de {pieza.n}")
            for i in list(vivos):
                if tomadas >= pieza.n:
                    break
                try:
                    nombre, precio = next(iteradores[i])
                except StopIteration:
                    vivos.remove(i)
                    continue
                if nombre.lower() in vistos:
                    continue
                vistos.add(nombre.lower())
                r = rng(familia + "|" + nombre)
                precio *= 1 + r.uniform(-pieza.variacion, pieza.variacion)
                filas.append((nombre, pieza.unidad, redondear_precio(precio)))
                tomadas += 1
    return filas
