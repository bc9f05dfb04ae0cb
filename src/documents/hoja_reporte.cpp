/*
 * Collects report rows with a role each and turns them into a sheet whose cells carry value, style
 * and number format. Rows come in through HojaReporte::add, and armarHoja then copies the values
 * and goes over them again by role, taking the look from estiloRol and the number pattern from
 * cadenaFormato. Rows and roles are parallel lists, so they must grow together.
 */
#include "documents/hoja_reporte.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

QString cadenaFormato(FormatoNumero f)
{
    switch (f) {
    case FormatoNumero::Monto:
        return u"\"$\"#,##0"_s;
    case FormatoNumero::Pct:
        // The quotes make the sign plain text; an unquoted % would make the spreadsheet multiply
        // by 100, so 12.5 is stored as such and shows as 12.5%.
        return u"0.0\"%\""_s;
    case FormatoNumero::Num:
        return u"#,##0.###"_s;
    }
    return {};
}

namespace {
Celda conFormato(double v, FormatoNumero f)
{
    Celda c(v);
    c.f = f;
    return c;
}
} // namespace

Celda celdaMonto(double v)
{
    return conFormato(v, FormatoNumero::Monto);
}
Celda celdaPct(double v)
{
    return conFormato(v, FormatoNumero::Pct);
}
Celda celdaNum(double v)
{
    return conFormato(v, FormatoNumero::Num);
}

void HojaReporte::add(RolFila rol, QList<Celda> celdas)
{
    // The size has to be read before the list is moved away in the next line.
    ncols = std::max(ncols, int(celdas.size()));
    rows.append(std::move(celdas));
    roles.append(rol);
}

EstiloHoja estiloRol(RolFila rol)
{
    EstiloHoja e;
    switch (rol) {
    case RolFila::Titulo:
        e.negrita = true;
        e.tamano = 14;
        e.colorFuente = 0x1E1E1E;
        break;
    case RolFila::Sub:
        e.cursiva = true;
        e.colorFuente = 0x6E665A;
        break;
    case RolFila::Header:
        e.negrita = true;
        e.colorFuente = 0x1E1E1E;
        e.relleno = 0xEDEDED;
        e.bordeArriba = e.bordeAbajo = e.bordeIzquierda = e.bordeDerecha = 0xCFCFCF;
        e.centroVertical = true;
        e.ajustarTexto = true;
        break;
    case RolFila::Seccion:
        e.negrita = true;
        e.colorFuente = 0x1E1E1E;
        e.relleno = 0xF4F4F4;
        break;
    case RolFila::Total:
        e.negrita = true;
        e.colorFuente = 0x1E1E1E;
        e.bordeArriba = 0x999999;
        break;
    case RolFila::Dato:
        e.colorFuente = 0x262626;
        e.bordeAbajo = 0xE6E6E6;
        break;
    case RolFila::Ninguno:
        break;
    }
    return e;
}

const CeldaArmada *HojaArmada::celda(int fila, int col) const
{
    // Gives null both outside the sheet and where a row has no cell, so callers need only one
    // check.
    if (fila < 0 || fila >= filas.size() || col < 0 || col >= filas[fila].size()
        || !filas[fila][col])
        return nullptr;
    return &*filas[fila][col];
}

HojaArmada armarHoja(const HojaReporte &hoja, const FormatoHoja &formato)
{
    HojaArmada r;
    const int ancho = std::max(hoja.ncols, int(formato.cols.size()));
    r.filas.reserve(hoja.rows.size());
    for (const QList<Celda> &fila : hoja.rows) {
        QList<std::optional<CeldaArmada>> celdas;
        celdas.reserve(fila.size());
        for (const Celda &c : fila)
            celdas.append(c.vacia() ? std::nullopt
                                    : std::optional<CeldaArmada>(CeldaArmada{c.v, {}}));
        r.filas.append(std::move(celdas));
    }

    for (qsizetype f = 0; f < hoja.rows.size(); ++f) {
        const RolFila rol = f < hoja.roles.size() ? hoja.roles[f] : RolFila::Ninguno;
        if (rol == RolFila::Ninguno)
            continue;
        // These roles cover the full width: a header of 3 cells in a sheet 5 wide also gets styled
        // cells in columns 3 and 4. Total and Dato stop at their own last cell.
        const bool completa = rol == RolFila::Header || rol == RolFila::Seccion
                              || rol == RolFila::Titulo || rol == RolFila::Sub;
        // In a sheet 5 wide the range runs from column 0 to 4; with one column there is nothing to
        // merge.
        if ((rol == RolFila::Titulo || rol == RolFila::Sub) && ancho > 1)
            r.combinadas.append({int(f), 0, ancho - 1});
        const QList<Celda> &fuente = hoja.rows[f];
        const int ultima = completa ? ancho - 1 : int(fuente.size()) - 1;
        auto &celdas = r.filas[f];
        if (celdas.size() < ultima + 1)
            celdas.resize(ultima + 1);
        for (int c = 0; c <= ultima; ++c) {
            // A gap in a row with a role becomes an empty text, since a style needs a cell to hold
            // it.
            if (!celdas[c])
                celdas[c] = CeldaArmada{QString(), {}};
            CeldaArmada &celda = *celdas[c];
            EstiloHoja estilo = estiloRol(rol);
            const bool numero = std::holds_alternative<double>(celda.valor);
            // The cell's own format wins over that of its column; the padding cells lie beyond
            // `fuente`, hence the bounds check.
            std::optional<FormatoNumero> fmt = c < fuente.size() ? fuente[c].f : std::nullopt;
            if (!fmt && numero) {
                if (formato.money.contains(c))
                    fmt = FormatoNumero::Monto;
                else if (formato.pct.contains(c))
                    fmt = FormatoNumero::Pct;
                else if (formato.num.contains(c))
                    fmt = FormatoNumero::Num;
            }
            // Text never takes a number format or right alignment, even if its cell asks for one.
            if (fmt && numero) {
                estilo.formatoNumero = cadenaFormato(*fmt);
                estilo.derecha = true;
            }
            celda.estilo = std::move(estilo);
        }
    }
    r.ultimaFila = std::max(0, int(hoja.rows.size()) - 1);
    r.ultimaColumna = std::max(0, ancho - 1);
    r.anchos = formato.cols;
    return r;
}

} // namespace zarvo::documents
