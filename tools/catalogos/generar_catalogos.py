#!/usr/bin/env python3
"""Genera los catálogos incorporados del programa en data/catalogos/.

Determinista: los precios varían con un generador sembrado por el nombre de cada fila, así
que volver a correrlo da los mismos archivos. Uso: python3 tools/catalogos/generar_catalogos.py
"""

import collections
import json
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from base import filas_familia  # noqa: E402
import familias_a  # noqa: E402
import familias_b  # noqa: E402
import familias_c  # noqa: E402
import familias_d  # noqa: E402
import mano_obra  # noqa: E402
import partidas  # noqa: E402
from semilla import SEMILLA  # noqa: E402

# Familias de materiales y equipos en el orden del catálogo, con su número de filas.
FAMILIAS = [
    ("Sin clasificar", 42), ("Accesorio de Riego", 4), ("Accesorios baños", 26), ("Accesorios Calderas Murales", 82),
    ("Accesorios y fitting PVC", 18), ("Accesosrios y fittings en bronce", 4), ("Acero de construccion", 25),
    ("Acero en perfiles", 1), ("Acero Inoxidable", 4), ("Adhesivos", 39), ("Aditivos e impermeabilizantes", 3),
    ("Aditivos sika o similar", 44), ("Aislantes", 12), ("Aislapol", 11), ("Alambres", 12), ("Alfombras y cubrepisos", 27),
    ("Arboles", 12), ("Arboles y arbustos", 41), ("Arboles, arbustos, pastos", 9), ("Aridos", 17),
    ("Artefactos eléctricos", 37), ("Artefactos sanitarios", 74), ("Automáticos diferenciales", 4),
    ("Baldosas y gradas prefabricadas", 12), ("Bombas y motobombas", 10), ("Brocas y hojas de sierras", 24),
    ("Brochas y rodillos", 21), ("Cables y alambres", 85), ("Calderas murales", 35), ("Calefaccion y ventilación", 88),
    ("Calefones", 12), ("Canalizaciones eléctricas", 41), ("Cañerías de acero", 50), ("Cañerías de cobre", 17),
    ("Cemento", 7), ("Ceramicos", 37), ("Certificación", 5), ("Cielos falsos", 7), ("Combustibles", 6), ("Covintec", 6),
    ("Diluyentes", 6), ("Discos y soldaduras", 1), ("Disyuntores y automáticos", 31), ("Drenajes", 6),
    ("Ductos eléctricos", 1), ("Elementos de aseo y limpieza", 8), ("Elementos de Escritorio", 7), ("Elementos Lotto", 14),
    ("Empalmes eléctricos", 43), ("Ensayes", 27), ("Equipamiento", 37), ("Equipos Sanitarios", 1),
    ("Equipos y Herramientas", 115), ("Estabilizado", 2), ("Ferretería menor", 151), ("Fieltros y Foil", 4),
    ("Fijaciones", 118), ("Films, polietilenos y membranas", 34), ("Fittings Galvanizado", 36), ("Fittings HDPE", 16),
    ("Fittings varios en Bronce y Cobre", 130), ("Fittings varios en PVC Sanitario e Hidráulico", 89),
    ("Flexit y Arquitac", 7), ("FOSAS", 7), ("Fragues para ceramicos", 13), ("Gases", 14), ("Griferia", 31),
    ("Grifería temporizada artefactos sanitarios", 17), ("Herbaceas Perennes", 8), ("Herramientas", 50),
    ("Hojalateria y accesorios", 8), ("Hormigones livianos", 7), ("Hormigones premezclados", 50),
    ("Implementos de seguridad", 87), ("Implementos deportivos y de entretenimiento", 5), ("Instrumentación", 10),
    ("Ladrillos", 13), ("Lampistería", 28), ("Lampistería - Iluminación", 75), ("Lavaplatos y lavaderos", 16),
    ("Lijas", 18), ("Llaves de paso, de bola y angulares", 31), ("Maderas nativas", 12), ("Mallas y elementos Acma", 61),
    ("Maquinaria", 1), ("Marcos de puertas", 21), ("Masisa Desnuda", 7), ("Masisa enchapada", 6),
    ("Materiales de Agua potable", 11), ("Materiales de alcantarillado", 6), ("Materiales de terminaciones", 4),
    ("Materiales eléctricos", 385), ("Melaminas", 9), ("Metalcon", 19), ("Mobiliario urbano", 45),
    ("Molduras de madera", 36), ("Molduras MDF", 4), ("Molduras poliestireno", 7), ("Morteros premezclados", 19),
    ("Motores y accesorios", 12), ("Muebles interiores", 15), ("Oxigeno y gases", 8), ("Paneles especiales", 10),
    ("Paneles Hunter douglas", 1), ("Paneles Instapanel", 22), ("Papeles murales y adhesivos", 5),
    ("Pastas y pinturas", 135), ("Pavimentos", 18), ("Perfiles CINTAC", 13), ("Perfiles de aluminio", 19),
    ("Perfiles metálicos", 2), ("Perfiles metálicos abiertos", 115), ("Perfiles metálicos cerrados", 29),
    ("Permanit-Superboard", 17), ("Pernos y tuercas", 76), ("Piezas de fierro fundido y acero", 146), ("Pino Bruto", 30),
    ("Pino cepillado", 23), ("Pino impregando", 14), ("Pino Impregnado", 23), ("Pintura", 2),
    ("Pisos vinilicos , flotantes y accesorios", 37), ("Placas aglomeradas", 3), ("Placas de terciado y moldaje", 14),
    ("Placas OSB", 5), ("Planchas de cubierta", 22), ("Planchas de revestimientos", 20), ("Planchas fierro negro", 21),
    ("Planchas MDF (Trupán)", 6), ("Prefabricados de hormigón", 142), ("Puertas de aluminio", 1),
    ("Puertas de Madera", 21), ("Puertas metálicas", 1), ("Puertas placarol  y MDF", 38), ("PVC Hidraulico", 26),
    ("PVC Sanitario", 24), ("Quincalleria", 70), ("Recurso Importado", 3), ("Red húmeda", 2),
    ("Retapes y adhesivos de piso", 10), ("Revestimientos de  pino", 14), ("Revestimientos de madera", 8),
    ("Rieles y carros", 11), ("Semillas y fertilizantes", 9), ("Siliconas, espumas y sellos", 17),
    ("Soldadura Acero Inoxidable", 6), ("Soldaduras", 22), ("Tableros eléctricos y de computación", 18), ("Tablones", 2),
    ("Tanques y estanques", 7), ("Termos, Calefonts y calderas", 24), ("Tuberias HDPE", 46),
    ("Tuberías, Fittings y Accesorios PPR", 109), ("Tubos de acero", 54), ("Válvulas", 32), ("Vanitorios y cubiertas", 12),
    ("Varios", 153), ("Ventanas Velux", 2), ("Ventilacion", 31), ("Vibrados", 1), ("Vidrios y cristales", 27),
    ("Volcanitas", 13), ("Zinc Alum 5V", 6), ("Zinc Alum Acanalado", 9), ("Zinc Alum Liso", 6),
]
UNIDADES_MATERIALES = {"C/U": 2813, "Tira": 453, "ML": 320, "M2": 217, "Unidad": 129, "Pl": 123, "Pz": 97,
                       "Gal": 85, "M3": 83, "Kg": 82}
UNIDADES_MANO_OBRA = {"Días": 49, "M2": 46, "HH": 42, "GL": 20, "ML": 17}
UNIDADES_PARTIDAS = {"M2": 432, "C/U": 319, "ML": 143, "M3": 115, "GL": 70, "Ml": 56}
# Filas que se repiten tal cual en el catálogo (como en toda lista de precios cargada a mano).
REPETIDAS = {"Ferretería menor": 2, "Fijaciones": 1, "Varios": 1}


def plegado(texto):
    d = unicodedata.normalize("NFD", texto.lower())
    return "".join(c for c in d if not ("\u0300" <= c <= "\u036f"))


def materiales():
    definiciones = {}
    for m in (familias_a, familias_b, familias_c, familias_d):
        definiciones.update(m.F)
    faltan = [f for f, _ in FAMILIAS if f not in definiciones]
    sobran = set(definiciones) - {f for f, _ in FAMILIAS}
    if faltan or sobran:
        raise SystemExit(f"Familias sin definir: {faltan}; de más: {sobran}")
    filas = []
    for familia, n in FAMILIAS:
        propias = filas_familia(familia, definiciones[familia])
        propias.sort(key=lambda f: (plegado(f[0]), f[1]))
        # Repeticiones exactas: la última fila de la familia se copia en lugar de otra.
        for k in range(REPETIDAS.get(familia, 0)):
            propias[-(k + 1) * 3] = propias[-(k + 1) * 3 - 1]
        if len(propias) != n:
            raise SystemExit(f"{familia}: {len(propias)} filas, se esperaban {n}")
        filas.extend((familia,) + f + ("",) for f in propias)
    return filas


def trabajos():
    mo = sorted(mano_obra.mano_obra(), key=lambda f: (plegado(f[0]), f[1]))
    sub = sorted(mano_obra.subcontratos(), key=lambda f: (plegado(f[0]), f[1]))
    return ([("Mano de Obra Directa",) + f + ("manoObra",) for f in mo]
            + [("SubContratos",) + f + ("subcontrato",) for f in sub])


def comprobar_unidades(nombre, filas, objetivos, indice):
    cuenta = collections.Counter(f[indice] for f in filas)
    errores = {u: (cuenta[u], n) for u, n in objetivos.items() if cuenta[u] != n}
    menor = min(objetivos.values())
    otras = {u: c for u, c in cuenta.items() if u not in objetivos and c >= menor}
    if errores or otras:
        print(f"{nombre}: unidades fuera de lo esperado (tiene, espera): {errores}; otras demasiado "
              f"frecuentes: {otras}", file=sys.stderr)
        print("  todas:", cuenta.most_common(), file=sys.stderr)
        return False
    return True


def escribir_tsv(ruta, filas):
    with open(ruta, "w", encoding="utf-8", newline="\n") as f:
        for fila in filas:
            campos = [str(c) for c in fila]
            assert not any("\t" in c or "\n" in c for c in campos), fila
            f.write("\t".join(campos) + "\n")


def main():
    raiz = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    destino = os.path.join(raiz, "data", "catalogos")
    os.makedirs(destino, exist_ok=True)

    mat = materiales()
    mo = trabajos()
    ok = comprobar_unidades("materiales", mat, UNIDADES_MATERIALES, 2)
    ok &= comprobar_unidades("mano de obra", mo, UNIDADES_MANO_OBRA, 2)
    assert len(mat) == 4876 and len(mo) == 194
    assert sum(1 for f in mo if f[4] == "manoObra") == 92
    precios = [f[3] for f in mat]
    assert min(precios) == 0 and max(precios) == 64446000, (min(precios), max(precios))
    precios_mo = [f[3] for f in mo]
    assert min(precios_mo) == 1 and max(precios_mo) == 2400000, (min(precios_mo), max(precios_mo))

    pm = partidas.generar()
    ok &= comprobar_unidades("partidas modelo", pm, UNIDADES_PARTIDAS, 2)
    nombres = collections.Counter(p[1] for p in pm)
    repeticiones = collections.Counter(n for n in nombres.values() if n > 1)
    assert len(pm) == 1281 and repeticiones == {2: 33, 3: 1}, repeticiones
    if not ok:
        sys.exit(1)

    escribir_tsv(os.path.join(destino, "recursos.tsv"), mat + mo)
    escribir_tsv(os.path.join(destino, "partidas_modelo.tsv"), pm)
    with open(os.path.join(destino, "semilla_partidas.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(SEMILLA, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{len(mat)} materiales y equipos, {len(mo)} de mano de obra, {len(pm)} partidas modelo, "
          f"{len(SEMILLA)} partidas semilla")


if __name__ == "__main__":
    main()
