/*
 * Writes test workbooks to disk through libxlsxwriter from nested lists of cells, and builds one
 * sample budget in that form. escribirXlsx takes a cell's row and column from its position in the
 * lists and its kind from the type of its QVariant. libroPresupuesto touches no file: a caller
 * passes its result to escribirXlsx with a path and then reads the workbook back.
 */
#include "tests/core/importacion/libros_prueba.h"

#include <QFile>

#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::pruebas {

bool escribirXlsx(const QString &ruta, const QList<HojaPrueba> &hojas)
{
    lxw_workbook *libro = workbook_new(QFile::encodeName(ruta).constData());
    if (!libro)
        return false;
    lxw_format *fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd-mm-yyyy");
    for (const HojaPrueba &h : hojas) {
        lxw_worksheet *hoja = workbook_add_worksheet(libro, h.nombre.toUtf8().constData());
        for (const auto &m : h.combinadas)
            worksheet_merge_range(hoja, lxw_row_t(m[0]), lxw_col_t(m[1]), lxw_row_t(m[2]),
                                  lxw_col_t(m[3]), "", nullptr);
        // Rows may differ in length. An empty row writes nothing but still uses up its index, so
        // the rows after it keep their place.
        for (qsizetype f = 0; f < h.filas.size(); ++f)
            for (qsizetype c = 0; c < h.filas[f].size(); ++c) {
                const QVariant &v = h.filas[f][c];
                const auto fi = lxw_row_t(f);
                const auto co = lxw_col_t(c);
                switch (v.typeId()) {
                case QMetaType::QString:
                    worksheet_write_string(hoja, fi, co, v.toString().toUtf8().constData(),
                                           nullptr);
                    break;
                case QMetaType::Double:
                case QMetaType::Int:
                    worksheet_write_number(hoja, fi, co, v.toDouble(), nullptr);
                    break;
                case QMetaType::Bool:
                    worksheet_write_boolean(hoja, fi, co, v.toBool(), nullptr);
                    break;
                // Excel stores a date as a number of days, so only the format passed here marks
                // the cell as a date.
                case QMetaType::QDate: {
                    const QDate d = v.toDate();
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(hoja, fi, co, &dt, fecha);
                    break;
                }
                // A null QVariant ends up here: the cell stays unwritten while the column index
                // still moves on.
                default:
                    break;
                }
            }
    }
    // The file is put together and written at this point, and the workbook is freed with its
    // sheets and formats.
    return workbook_close(libro) == LXW_NO_ERROR;
}

QList<HojaPrueba> libroPresupuesto()
{
    const QVariant n;
    // Merged ranges count from 0: {13, 1, 13, 2} joins B14:C14, in the "3-1" row.
    HojaPrueba p{
        u"Presupuesto"_s,
        {
            {u"PRESUPUESTO OFICIAL"_s},
            {u"Obra: Ampliación Escuela Básica Ñuble"_s, n, n, n, n, QDate(2024, 3, 15)},
            {},
            {u"Ítem"_s, u"Descripción"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s, u"Total"_s},
            {u"1"_s, u"OBRAS PRELIMINARES"_s},
            {u"1.1"_s, u"Instalación de faenas"_s, u"gl"_s, 1.0, 850000.0, 850000.0},
            {u"2"_s, u"OBRA GRUESA"_s},
            {u"2.1"_s, u"Hormigones"_s},
            {u"2.1.1"_s, u"Hormigón H-25 en fundaciones"_s, u"m3"_s, 12.5, 98500.0, 1231250.0},
            {u"2.1.2"_s, u"Moldaje de madera"_s, u"m2"_s, 10.0, n, 15000.0},
            {u"2.2"_s, u"Enfierradura A630"_s, u"kg"_s, u"1.234,5"_s, u"$ 1.250"_s},
            {},
            {n, u"  Señalética de obra  "_s, u"u"_s, 3.0, 2500.4, 7501.2},
            {u"3-1"_s, u"Aseo y entrega final"_s},
        },
        {{0, 0, 0, 5}, {13, 1, 13, 2}}};
    // merge_range deja la primera celda vacía: el texto se escribe después encima.
    HojaPrueba r{u"Resumen"_s, {{u"Resumen"_s}, {u"Total"_s, 2138750.0}}, {}};
    return {p, r, HojaPrueba{u"Vacía"_s, {}, {}}};
}

} // namespace zarvo::pruebas
