/*
 * Turns the rows of a spreadsheet into budget lines. Detection scores the first rows by the words
 * they contain, takes the best one as header and maps each field to a column by keyword. That
 * mapping, or one the caller supplies, then drives a single conversion loop that classifies each
 * row with a description as title, subtitle or item. The list and callback entry points both use
 * that loop, so they produce the same lines. Lines read from a sheet also carry the sheet name and
 * row number, which can be recovered later.
 */
#include "core/budget/importacion/importacion.h"

#include "core/budget/numero_campo.h"
#include "core/comun/formato.h"
#include "core/comun/ids.h"
#include "core/comun/textos_enum.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

// A header below the first 30 rows is not detected.
constexpr int kFilasExploradas = 30;

// The comparison is case and accent sensitive, so both the cell and the keywords must already be
// folded.
bool contieneAlguna(const QString &celda, std::initializer_list<QLatin1StringView> claves)
{
    for (const auto c : claves)
        if (celda.contains(c))
            return true;
    return false;
}

// Each kind of column counts once however many cells match, and the description is worth 2.
// "Partida | Unidad | Cantidad | P. Unitario | Total" gives 2+1+1+1+1 = 6, the maximum. The code
// column adds nothing.
int puntajeEncabezado(const Fila &fila)
{
    bool descripcion = false, cantidad = false, precio = false, unidad = false, total = false;
    for (const Celda &v : fila) {
        const QString c = plegarCelda(v);
        if (c.isEmpty())
            continue;
        descripcion |= contieneAlguna(c, {"partida"_L1, "descripcion"_L1, "designacion"_L1});
        cantidad |= c.contains("cantidad"_L1) || c == "cant"_L1;
        precio |= contieneAlguna(c, {"precio"_L1, "unitario"_L1});
        unidad |= c.contains("unidad"_L1) || c == "und"_L1;
        total |= contieneAlguna(c, {"total"_L1, "parcial"_L1});
    }
    return (descripcion ? 2 : 0) + int(cantidad) + int(precio) + int(unidad) + int(total);
}

// An unmapped column (-1) and a row shorter than the header both give a null cell, which
// textoCelda turns into empty text.
Celda celdaEn(const Fila &fila, int columna)
{
    return columna >= 0 && columna < fila.size() ? fila.at(columna) : Celda();
}

} // namespace

// Fields without a column are written as -1 rather than left out.
QJsonObject MapeoColumnas::aJson() const
{
    return {{"codigo"_L1, codigo},     {"descripcion"_L1, descripcion}, {"unidad"_L1, unidad},
            {"cantidad"_L1, cantidad}, {"precio"_L1, precio},           {"total"_L1, total}};
}

int &columnaDe(MapeoColumnas &m, CampoImportacion campo)
{
    switch (campo) {
    case CampoImportacion::Codigo:
        return m.codigo;
    case CampoImportacion::Descripcion:
        return m.descripcion;
    case CampoImportacion::Unidad:
        return m.unidad;
    case CampoImportacion::Cantidad:
        return m.cantidad;
    case CampoImportacion::Precio:
        return m.precio;
    case CampoImportacion::Total:
        // Total leaves the switch so that the return below covers it and the function has a return
        // on every path.
        break;
    }
    return m.total;
}

int columnaDe(const MapeoColumnas &m, CampoImportacion campo)
{
    // The cast only lets both versions share the switch; the reference is copied into an int and
    // nothing is written through it.
    return columnaDe(const_cast<MapeoColumnas &>(m), campo);
}

QString rotuloCampo(CampoImportacion campo)
{
    static constexpr auto kRotulos = json::textosEnum<CampoImportacion>(
        {{CampoImportacion::Codigo, {}, u"Código"},
         {CampoImportacion::Descripcion, {}, u"Partida / descripción"},
         {CampoImportacion::Unidad, {}, u"Unidad"},
         {CampoImportacion::Cantidad, {}, u"Cantidad"},
         {CampoImportacion::Precio, {}, u"P. Unitario"},
         {CampoImportacion::Total, {}, u"Total"}});
    return kRotulos.etiqueta(campo);
}

const QStringList &clavesEncabezado(CampoImportacion campo)
{
    // Indexed by the numeric value of the enum, so the rows must follow the order of
    // CampoImportacion, and a new field needs its own row here. "n°" and "nº" can be matched
    // because NFD leaves both signs untouched.
    static const QStringList claves[] = {
        {u"codigo"_s, u"item"_s, u"n°"_s, u"nº"_s, u"no."_s, u"partida n"_s},
        {u"partida"_s, u"descripcion"_s, u"designacion"_s, u"glosa"_s, u"detalle"_s},
        {u"unidad"_s, u"und"_s, u"u.m"_s, u"u/m"_s, u"unid"_s},
        {u"cantidad"_s, u"cant"_s},
        {u"precio unitario"_s, u"p.unit"_s, u"p. unit"_s, u"p.u"_s, u"valor unitario"_s,
         u"unitario"_s, u"pu"_s},
        {u"total"_s, u"parcial"_s, u"monto"_s, u"subtotal"_s, u"valor total"_s},
    };
    return claves[int(campo)];
}

QString textoCelda(const Celda &valor)
{
    switch (valor.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        return valor.toBool() ? u"true"_s : u"false"_s;
    case QMetaType::Double: {
        // Los enteros se escriben completos, sin notación científica ni ".0".
        const double d = valor.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e21)
            return QString::number(d, 'f', 0);
        // Fractions use the fewest digits that read back to the same double, with a point as
        // decimal mark. NaN and infinities also end up here.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return valor.toString();
    }
}

QString plegarCelda(const Celda &valor)
{
    // NFD splits "ó" into "o" plus a combining mark, which the loop below drops: "Descripción "
    // becomes "descripcion".
    const QString descompuesto
        = textoCelda(valor).toLower().normalized(QString::NormalizationForm_D);
    QString t;
    t.reserve(descompuesto.size());
    for (const QChar c : descompuesto)
        if (c.unicode() < 0x300 || c.unicode() > 0x36F)
            t.append(c);
    return t.trimmed();
}

double leerNumeroCelda(const Celda &valor)
{
    // A double skips the text route: textoCelda would write 1.234 with a point, which in texts
    // like "1.234,56" separates thousands.
    if (valor.typeId() == QMetaType::Double)
        return valor.toDouble();
    // Un texto se lee como lo escribiría el usuario en la grilla.
    return leerNumeroEsCl(textoCelda(valor));
}

MapeoColumnas mapearEncabezado(const Fila &encabezado)
{
    QStringList plegadas;
    plegadas.reserve(encabezado.size());
    for (const Celda &v : encabezado)
        plegadas.append(plegarCelda(v));
    MapeoColumnas m;
    for (const CampoImportacion campo : kCamposImportacion) {
        const QStringList &claves = clavesEncabezado(campo);
        // The leftmost matching column wins, whatever the order of the keywords. "Ítem |
        // Descripción | Und | Cant. | P. Unitario | Total" maps to 0, 1, 2, 3, 4, 5.
        for (qsizetype c = 0; c < plegadas.size(); ++c) {
            const QString &celda = plegadas.at(c);
            if (celda.isEmpty())
                continue;
            const bool coincide = std::any_of(claves.begin(), claves.end(),
                                              [&](const QString &k) { return celda.contains(k); });
            if (coincide) {
                columnaDe(m, campo) = int(c);
                break;
            }
        }
    }
    // "Partida" describe la columna de la descripción, no la del código.
    if (m.codigo >= 0 && m.codigo == m.descripcion)
        m.codigo = -1;
    return m;
}

DeteccionEncabezado detectarEncabezado(const QList<Fila> &filas)
{
    int mejor = -1;
    int mejorPuntaje = 0;
    const int hasta = int(std::min<qsizetype>(filas.size(), kFilasExploradas));
    for (int i = 0; i < hasta; ++i) {
        const int p = puntajeEncabezado(filas.at(i));
        // Strictly greater, so the upper row wins a tie and a row scoring 0 is never chosen.
        if (p > mejorPuntaje) {
            mejorPuntaje = p;
            mejor = i;
        }
    }
    if (mejor < 0)
        return {};
    // The mapping may still lack a description column, because a row can win on its other words
    // alone.
    return {mejor, mapearEncabezado(filas.at(mejor))};
}

namespace {

template<typename F>
void convertirFilas(const QList<Fila> &filas, int filaEncabezado, const MapeoColumnas &mapeo,
                    const Hoja *origen, F &&usar)
{
    if (mapeo.descripcion < 0)
        return;
    // With -1 (no header) conversion starts at the first row.
    const qsizetype primera = std::max(filaEncabezado + 1, 0);
    // El origen de cada línea es la misma hoja con otra fila: copiar un objeto armado una vez y
    // cambiarle la fila cuesta una fracción de armar el objeto entero en cada línea.
    const QJsonObject origenBase
        = origen ? QJsonObject{{"fila"_L1, 0}, {"hoja"_L1, origen->nombre}} : QJsonObject();
    for (qsizetype i = primera; i < filas.size(); ++i) {
        const Fila &fila = filas.at(i);
        // A row without a description is dropped even if it has amounts.
        const QString descripcion = textoCelda(celdaEn(fila, mapeo.descripcion)).trimmed();
        if (descripcion.isEmpty())
            continue;
        const double cantidad = leerNumeroCelda(celdaEn(fila, mapeo.cantidad));
        double precio = leerNumeroCelda(celdaEn(fila, mapeo.precio));
        const double total = leerNumeroCelda(celdaEn(fila, mapeo.total));
        const QString unidad = textoCelda(celdaEn(fila, mapeo.unidad)).trimmed();
        const QString codigo = textoCelda(celdaEn(fila, mapeo.codigo)).trimmed();

        LineaPresupuesto l;
        l.id = comun::generarId();
        l.descripcion = descripcion;
        // One positive figure or a unit is enough to make the row an item.
        if (cantidad > 0 || precio > 0 || total > 0 || !unidad.isEmpty()) {
            // A price in the sheet takes precedence; only a zero price is derived. Quantity 4 and
            // total 10000 give 2500. The total itself is not stored in the line.
            if (precio == 0 && cantidad != 0 && total != 0)
                precio = total / cantidad;
            if (!std::isfinite(precio)) // un total enorme sobre una cantidad ínfima
                precio = 0;
            l.tipo = TipoLinea::Partida;
            l.unidad = unidad;
            l.cantidad = cantidad;
            l.precioUnitario = comun::redondearPeso(precio);
        } else {
            // The code only decides the level here: "1.2" or "1-2" gives a subtitle, "1" or no
            // code a title.
            l.tipo = codigo.contains(u'.') || codigo.contains(u'-') ? TipoLinea::Subtitulo
                                                                    : TipoLinea::Titulo;
        }
        if (origen) {
            QJsonObject o = origenBase;
            o.insert("fila"_L1, origen->numeroFila(i));
            l.extra.insert("origen"_L1, o);
        }
        usar(std::move(l));
    }
}

QList<LineaPresupuesto> juntarLineas(const QList<Fila> &filas, int filaEncabezado,
                                     const MapeoColumnas &mapeo, const Hoja *origen)
{
    QList<LineaPresupuesto> lineas;
    // Upper bound, since rows may be skipped: 100 rows with the header at index 4 reserve 95. The
    // outer max avoids a negative size when the header index lies past the end.
    lineas.reserve(std::max<qsizetype>(filas.size() - std::max(filaEncabezado + 1, 0), 0));
    convertirFilas(filas, filaEncabezado, mapeo, origen,
                   [&lineas](LineaPresupuesto &&l) { lineas.append(std::move(l)); });
    return lineas;
}

} // namespace

QList<LineaPresupuesto> filasALineas(const QList<Fila> &filas, int filaEncabezado,
                                     const MapeoColumnas &mapeo)
{
    return juntarLineas(filas, filaEncabezado, mapeo, nullptr);
}

QList<LineaPresupuesto> filasALineas(const Hoja &hoja, int filaEncabezado,
                                     const MapeoColumnas &mapeo)
{
    return juntarLineas(hoja.filas, filaEncabezado, mapeo, &hoja);
}

// The line passed to `usar` lives only during the call; copy it to keep it.
void recorrerLineas(const Hoja &hoja, int filaEncabezado, const MapeoColumnas &mapeo,
                    const std::function<void(const LineaPresupuesto &)> &usar)
{
    convertirFilas(hoja.filas, filaEncabezado, mapeo, &hoja,
                   [&usar](LineaPresupuesto &&l) { usar(l); });
}

QJsonObject planillaOrigen(const QString &archivo, const Hoja &hoja, int filaEncabezado,
                           const MapeoColumnas &mapeo)
{
    return {{"archivo"_L1, QFileInfo(archivo).fileName()},
            {"hoja"_L1, hoja.nombre},
            {"filaEncabezado"_L1, filaEncabezado >= 0 && filaEncabezado < hoja.filas.size()
                                      ? QJsonValue(hoja.numeroFila(filaEncabezado))
                                      : QJsonValue(QJsonValue::Null)},
            {"columnas"_L1, mapeo.aJson()}};
}

std::optional<OrigenLinea> origenDe(const LineaPresupuesto &l)
{
    const QJsonValue v = l.extra.value("origen"_L1);
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    const QJsonValue hoja = o.value("hoja"_L1);
    // A missing or non-numeric row becomes -1, which the range check below rejects.
    const double fila = o.value("fila"_L1).toDouble(-1);
    // Una planilla no pasa de 1.048.576 filas: lo demás no es un origen válido.
    if (!hoja.isString() || !(fila >= 1 && fila <= 1048576) || fila != std::floor(fila))
        return std::nullopt;
    return OrigenLinea{hoja.toString(), qint64(fila)};
}

QString letraColumna(int indice)
{
    QString letras;
    // Letters have no zero digit, hence the n - 1 at each step. Index 27 starts with n = 28: 27 %
    // 26 = 1 gives "B", then n = 1 gives "A", so "AB". A negative index gives empty text, and the
    // 64-bit n keeps the + 1 from overflowing.
    for (qint64 n = qint64(indice) + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letras;
}

} // namespace zarvo::budget
