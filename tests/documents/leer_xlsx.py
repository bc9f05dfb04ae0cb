#!/usr/bin/env python3
"""Vuelca un XLSX como JSON con un lector independiente (openpyxl): valores, tipos, formatos
de número, fuentes, rellenos, bordes, alineación, combinaciones y anchos de columna."""
import json
import sys

import openpyxl


def color(c):
    return c.rgb if c is not None and isinstance(c.rgb, str) else None


def borde(lado):
    return [lado.style, color(lado.color)] if lado is not None and lado.style else None


libro = openpyxl.load_workbook(sys.argv[1])
salida = {"hojas": libro.sheetnames}
hoja = libro.worksheets[0]
celdas = {}
for fila in hoja.iter_rows():
    for c in fila:
        if c.value is None and not c.has_style:
            continue
        celdas[c.coordinate] = {
            "v": c.value,
            "t": c.data_type,
            "nf": c.number_format,
            "b": bool(c.font.b),
            "i": bool(c.font.i),
            "sz": c.font.sz,
            "fc": color(c.font.color),
            "fill": color(c.fill.fgColor) if c.fill.fill_type == "solid" else None,
            "top": borde(c.border.top),
            "bottom": borde(c.border.bottom),
            "left": borde(c.border.left),
            "right": borde(c.border.right),
            "h": c.alignment.horizontal,
            "vert": c.alignment.vertical,
            "wrap": bool(c.alignment.wrap_text),
            "estilo": c.has_style,
        }
salida["celdas"] = celdas
salida["combinadas"] = sorted(str(r) for r in hoja.merged_cells.ranges)
salida["anchos"] = {k: round(d.width, 2) for k, d in hoja.column_dimensions.items() if d.width}
salida["dimension"] = hoja.dimensions
print(json.dumps(salida, default=str))
