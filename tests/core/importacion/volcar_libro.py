#!/usr/bin/env python3
"""Vuelca todo lo que un XLSX significa, con un lector independiente (openpyxl): de cada hoja
cada celda (valor o fórmula, tipo y estilo), combinaciones, anchos de columna y alto de filas;
del libro los nombres definidos. Salida JSON por stdout."""
import json
import sys

import openpyxl


def estilo(c):
    f = c.font
    return [c.number_format, bool(f.b), bool(f.i), f.sz, str(f.color.rgb) if f.color else None,
            str(c.fill.fgColor.rgb) if c.fill and c.fill.fgColor else None,
            c.border.left.style, c.border.bottom.style, c.alignment.horizontal,
            c.alignment.wrap_text]


libro = openpyxl.load_workbook(sys.argv[1])
salida = {"hojas": {}, "nombres": sorted(str(n) for n in libro.defined_names.definedName)}
for hoja in libro.worksheets:
    celdas = {}
    for fila in hoja.iter_rows():
        for c in fila:
            if c.value is None and not c.has_style:
                continue
            v = c.value
            if not isinstance(v, (int, float, str, bool)) and v is not None:
                v = str(v)
            celdas[c.coordinate] = {"v": v, "t": c.data_type, "e": estilo(c)}
    salida["hojas"][hoja.title] = {
        "celdas": celdas,
        "combinadas": sorted(str(r) for r in hoja.merged_cells.ranges),
        "anchos": {k: d.width for k, d in hoja.column_dimensions.items() if d.width},
        "altos": {str(k): d.height for k, d in hoja.row_dimensions.items() if d.height},
    }
json.dump(salida, sys.stdout, ensure_ascii=False)
