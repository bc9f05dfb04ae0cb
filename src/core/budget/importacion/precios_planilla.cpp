/*
 * Puts budget prices back into a copy of an XLSX workbook by splicing bytes into the sheet's XML
 * text instead of parsing and serialising it, so untouched markup is copied through as it was.
 * devolverPrecios compares descriptions to decide which rows may be written and gathers the writes
 * in a map sorted by row, which editarHoja applies to the sheet part. The edited sheet then loses
 * its stored formula results, the workbook part is marked for recalculation, and reescribirZip
 * builds the new package. The helpers exchange byte offsets and views into the source XML, so that
 * buffer has to stay alive and unchanged while they are used.
 */
#include "core/budget/importacion/precios_planilla.h"

#include "core/budget/importacion/importacion.h"
#include "core/budget/importacion/lectores.h"
#include "core/budget/importacion/paquete_xlsx.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <charconv>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

using Res = std::expected<QByteArray, QString>;

using detalle::leerParte;
using detalle::mensajeIlegible;
using detalle::reescribirZip;

// Lo que se escribe en una celda: un número, o nada si la celda debe conservar su fórmula.
struct Escritura
{
    // Zero-based, the same base columnaDeReferencia returns: column B is 1.
    int columna = 0;
    double valor = 0;
    bool siTieneFormulaSeDeja = false; // total: su fórmula se conserva
    // Index into doc.lineas, not a row number; devolverPrecios uses it to get back to the line's
    // source row.
    qsizetype linea = -1;              // para informar una celda de precio con fórmula
};

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// 0.1 becomes "0.1" with a point even where the decimal separator is a comma. That text needs far
// fewer than 64 characters.
QByteArray numeroXml(double x)
{
    char t[64];
    const auto r = std::to_chars(t, t + sizeof t, x);
    return QByteArray(t, r.ptr - t);
}

// Reads the leading capitals of a cell reference as a bijective base-26 number and makes it
// zero-based: "B2" gives 2 - 1 = 1, and "AA10" gives 1 * 26 + 1 = 27, so 26. Without a leading
// capital the result is -1, which matches no requested column.
int columnaDeReferencia(QByteArrayView ref)
{
    int c = 0;
    qsizetype i = 0;
    // The 20000 limit stops the loop before a long run of letters could overflow the int; it is
    // above the last XLSX column, XFD (16384).
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && c < 20000; ++i)
        c = c * 26 + (ref[i] - 'A' + 1);
    return i == 0 ? -1 : c - 1;
}

// Valor de un atributo dentro de una etiqueta de apertura ("<c r=\"B2\" s=\"3\">").
QByteArrayView atributo(QByteArrayView etiqueta, QByteArrayView nombre)
{
    // A hit counts only if whitespace precedes it and '=' follows it. Looking for "s" in a tag
    // with spans="1:4" passes the first test but fails the second, because 'p' comes next, and the
    // search goes on.
    for (qsizetype i = etiqueta.indexOf(nombre); i >= 0; i = etiqueta.indexOf(nombre, i + 1)) {
        const qsizetype fin = i + nombre.size();
        if (i == 0
            || (etiqueta[i - 1] != ' ' && etiqueta[i - 1] != '\t' && etiqueta[i - 1] != '\n'
                && etiqueta[i - 1] != '\r'))
            continue;
        qsizetype j = fin;
        while (j < etiqueta.size() && (etiqueta[j] == ' ' || etiqueta[j] == '\n'))
            ++j;
        if (j >= etiqueta.size() || etiqueta[j] != '=')
            continue;
        ++j;
        while (j < etiqueta.size() && (etiqueta[j] == ' ' || etiqueta[j] == '\n'))
            ++j;
        if (j >= etiqueta.size() || (etiqueta[j] != '"' && etiqueta[j] != '\''))
            continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const char comilla = etiqueta[j];
        const qsizetype cierre = etiqueta.indexOf(comilla, j + 1);
        if (cierre < 0)
            return {};
        // The view points into the caller's buffer. An attribute that is present but empty gives
        // an empty view that is not null, while a missing one gives a null view; recalcularAlAbrir
        // depends on that difference.
        return etiqueta.sliced(j + 1, cierre - j - 1);
    }
    return {};
}

// Prefijo de espacio de nombres de la raíz ("x:" en "<x:worksheet"), o vacío.
QByteArray prefijoRaiz(const QByteArray &xml, QByteArrayView local)
{
    const qsizetype i = xml.indexOf(local);
    if (i <= 0)
        return {};
    // Walks back from the local name to its '<'; whatever lies between is the prefix, colon
    // included. All the tag names searched for later are built with it, so "<x:c" is found in a
    // prefixed sheet and "<c" in a plain one.
    qsizetype j = i;
    while (j > 0 && xml[j - 1] != '<')
        --j;
    return j > 0 ? xml.mid(j, i - j) : QByteArray();
}

// Busca la próxima etiqueta de apertura `<{p}{nombre}` seguida de espacio, '>' o '/'.
qsizetype buscarEtiqueta(const QByteArray &xml, const QByteArray &abre, qsizetype desde,
                         qsizetype hasta)
{
    // Se busca solo hasta `hasta`: buscar en todo el resto por cada celda sería cuadrático.
    const QByteArrayView tramo(xml.constData(), std::min(hasta + abre.size() + 1, xml.size()));
    // The searched span reaches slightly past the limit so that a tag starting just before it is
    // still seen whole, while the test on i rejects any tag that starts at or after it.
    for (qsizetype i = tramo.indexOf(abre, desde); i >= 0 && i < hasta;
         i = tramo.indexOf(abre, i + 1)) {
        // The character after the name separates tags that share a beginning: "<c" must not match
        // "<cols", nor "<f" match "<formula1>".
        const qsizetype k = i + abre.size();
        if (k < xml.size()
            && (xml[k] == ' ' || xml[k] == '>' || xml[k] == '/' || xml[k] == '\n' || xml[k] == '\t'
                || xml[k] == '\r'))
            return i;
    }
    return -1;
}

// What editarHoja hands back: the new sheet text plus the rows and lines it could not serve, which
// devolverPrecios turns into reasons for the user.
struct ResultadoHoja
{
    QByteArray xml;
    QList<qsizetype> lineasConFormula; // índices de línea cuyo precio es una fórmula
    QList<qint64> filasSinCelda;       // filas que no están en la hoja
};

// Cambia en el XML de la hoja solo las celdas pedidas; todo lo demás queda igual.
std::expected<ResultadoHoja, QString> editarHoja(const QByteArray &xml,
                                                 const std::map<qint64, QList<Escritura>> &pedidas)
{
    // The sheet is walked once, front to back. Output is built from untouched stretches of the
    // source with new cells between them, so both rows and writes have to be handled in ascending
    // position.
    const QByteArray p = prefijoRaiz(xml, "worksheet");
    const QByteArray abreFila = '<' + p + "row";
    const QByteArray abreCelda = '<' + p + 'c';
    const QByteArray cierraFila = "</" + p + "row>";
    const QByteArray cierraCelda = "</" + p + "c>";
    const QByteArray abreFormula = '<' + p + 'f';
    // Both ends of the cell table are required. A self-closed sheetData has no closing tag, so a
    // sheet without any rows ends in this error too.
    const qsizetype inicioDatos = xml.indexOf(QByteArray('<' + p + "sheetData"));
    const qsizetype finDatos = xml.indexOf(QByteArray("</" + p + "sheetData>"));
    if (inicioDatos < 0 || finDatos < 0)
        return std::unexpected(u"La hoja no tiene la tabla de celdas que se esperaba."_s);

    ResultadoHoja r;
    r.xml.reserve(xml.size() + qsizetype(pedidas.size()) * 64);
    // Source offset up to which the output is settled: bytes before it were either copied or
    // replaced. It must never go back, or text would be duplicated.
    qsizetype copiado = 0;
    qint64 numeroFila = 0;
    QSet<qint64> vistas;
    for (qsizetype i = buscarEtiqueta(xml, abreFila, inicioDatos, finDatos); i >= 0;) {
        const qsizetype finEtiqueta = xml.indexOf('>', i);
        if (finEtiqueta < 0)
            return std::unexpected(u"La hoja está dañada."_s);
        const QByteArrayView etiqueta = QByteArrayView(xml).sliced(i, finEtiqueta - i);
        bool ok = false;
        const qint64 n = atributo(etiqueta, "r").toByteArray().toLongLong(&ok);
        // The row number attribute is optional in the format. A row without it follows the
        // previous one: after row 7, an unnumbered row is 8.
        numeroFila = ok ? n : numeroFila + 1;
        const bool vacia = etiqueta.endsWith('/');
        // A self-closed row has no closing tag to look for, so it ends right after its '>'. It
        // also has no place to insert cells, and being left out of vistas it is later reported
        // among filasSinCelda.
        const qsizetype finFila = vacia ? finEtiqueta + 1 : xml.indexOf(cierraFila, finEtiqueta);
        if (finFila < 0)
            return std::unexpected(u"La hoja está dañada: una fila no se cierra."_s);
        const auto pedida = pedidas.find(numeroFila);
        if (pedida != pedidas.end() && !vacia) {
            vistas.insert(numeroFila);
            // Las celdas de la fila, con su columna y dónde empiezan y terminan.
            struct CeldaXml
            {
                int columna;
                qsizetype inicio, fin;
                QByteArrayView apertura;
                bool formula;
            };
            QList<CeldaXml> celdas;
            // Starts at -1 so that a first cell without a reference lands in column 0; later ones
            // without a reference take the column after the previous cell.
            int columna = -1;
            for (qsizetype c = buscarEtiqueta(xml, abreCelda, finEtiqueta, finFila); c >= 0;) {
                const qsizetype finAp = xml.indexOf('>', c);
                // A tag or cell that would run past the end of its row means broken markup. The
                // whole edit is given up, since a splice at a wrong offset would damage the sheet.
                if (finAp < 0 || finAp > finFila)
                    return std::unexpected(u"La hoja está dañada."_s);
                const QByteArrayView ap = QByteArrayView(xml).sliced(c, finAp - c);
                const QByteArrayView ref = atributo(ap, "r");
                columna = ref.isEmpty() ? columna + 1 : columnaDeReferencia(ref);
                qsizetype fin;
                bool formula = false;
                if (ap.endsWith('/')) {
                    fin = finAp + 1;
                } else {
                    const qsizetype cierre = xml.indexOf(cierraCelda, finAp);
                    if (cierre < 0 || cierre > finFila)
                        return std::unexpected(u"La hoja está dañada."_s);
                    fin = cierre + cierraCelda.size();
                    // The search is confined to this cell's content, so a formula in a
                    // neighbouring cell does not count.
                    formula = buscarEtiqueta(xml, abreFormula, finAp, cierre) >= 0;
                }
                celdas.append({columna, c, fin, ap, formula});
                c = buscarEtiqueta(xml, abreCelda, fin, finFila);
            }
            // Works on a sorted copy because the map is const and the merge below moves through
            // the cells in one direction only. Price and total columns may come in either order on
            // the sheet.
            QList<Escritura> escrituras = pedida->second;
            std::sort(escrituras.begin(), escrituras.end(),
                      [](const Escritura &a, const Escritura &b) { return a.columna < b.columna; });
            // Un precio calculado con fórmula no se pisa, y entonces tampoco su total.
            bool precioConFormula = false;
            // This check covers all writes of the row before any is applied. Otherwise a total
            // lying to the left of a formula price would already be in the output when the formula
            // was discovered.
            for (const Escritura &e : escrituras)
                for (const CeldaXml &c : celdas)
                    if (!e.siTieneFormulaSeDeja && c.columna == e.columna && c.formula) {
                        precioConFormula = true;
                        r.lineasConFormula.append(e.linea);
                    }
            if (precioConFormula)
                escrituras.clear();
            // Merge of two column-ordered lists: k only advances, and stops at the first existing
            // cell whose column is not below the one to write.
            qsizetype k = 0; // próxima celda existente
            for (const Escritura &e : escrituras) {
                while (k < celdas.size() && celdas.at(k).columna < e.columna)
                    ++k;
                const bool existe = k < celdas.size() && celdas.at(k).columna == e.columna;
                if (existe && celdas.at(k).formula)
                    continue; // total con fórmula: la planilla lo recalcula
                const QByteArray ref
                    = letraColumna(e.columna).toLatin1() + QByteArray::number(numeroFila);
                // The cell is rebuilt from scratch and only its style is carried over. A type
                // attribute such as t="s" is dropped on purpose: with it, the new number would be
                // read as an index into the shared strings. For example, <c r="B5" s="3"
                // t="s"><v>10</v></c> becomes <c r="B5" s="3"><v>12.5</v></c>.
                QByteArray nueva = abreCelda + " r=\"" + ref + '"';
                if (existe) {
                    // Se conserva el estilo de la celda (formato de número, bordes…).
                    const QByteArrayView s = atributo(celdas.at(k).apertura, "s");
                    if (!s.isEmpty())
                        nueva += " s=\"" + s.toByteArray() + '"';
                }
                nueva += "><" + p + "v>" + numeroXml(e.valor) + "</" + p + "v>" + cierraCelda;
                // An existing cell is replaced where it starts. A missing one goes before the next
                // cell to its right, or before the row's closing tag if there is none, because
                // cells in a row must stay in column order. With cells A and D present, a write to
                // C lands just before D.
                const qsizetype desde = existe
                                            ? celdas.at(k).inicio
                                            : (k < celdas.size() ? celdas.at(k).inicio : finFila);
                r.xml.append(xml.constData() + copiado, desde - copiado);
                r.xml.append(nueva);
                // For a replaced cell the old text is skipped; for an inserted one nothing is
                // skipped, so the cell to its right is copied later.
                copiado = existe ? celdas.at(k).fin : desde;
            }
        }
        // Resumes after the row just handled, so the search does not rescan its cells.
        i = buscarEtiqueta(xml, abreFila, vacia ? finFila : finFila + cierraFila.size(), finDatos);
    }
    // Copies everything after the last change. With no writes applied, this copies the entire
    // sheet.
    r.xml.append(xml.constData() + copiado, xml.size() - copiado);
    // Requested rows that were not met during the walk are reported, not created.
    for (const auto &[fila, e] : pedidas)
        if (!vistas.contains(fila))
            r.filasSinCelda.append(fila);
    return r;
}

// Quita el resultado guardado de cada fórmula de la hoja (la fórmula queda): las planillas
// que no recalculan al abrir (LibreOffice, por omisión) calculan así las celdas sin resultado
// en vez de mostrar los totales viejos.
QByteArray sinResultadosGuardados(const QByteArray &xml)
{
    const QByteArray p = prefijoRaiz(xml, "worksheet");
    const QByteArray abreCelda = '<' + p + 'c';
    const QByteArray cierraCelda = "</" + p + "c>";
    const QByteArray abreValor = '<' + p + 'v';
    const QByteArray cierraValor = "</" + p + "v>";
    const QByteArray abreFormula = '<' + p + 'f';
    const qsizetype finDatos = xml.indexOf(QByteArray("</" + p + "sheetData>"));
    QByteArray r;
    r.reserve(xml.size());
    qsizetype copiado = 0;
    for (qsizetype c = buscarEtiqueta(xml, abreCelda, 0, finDatos); c >= 0;) {
        const qsizetype finAp = xml.indexOf('>', c);
        if (finAp < 0)
            break;
        if (xml.at(finAp - 1) == '/') {
            // A self-closed cell holds neither formula nor value. It has to be skipped here, since
            // searching for a closing tag would find the one of a later cell.
            c = buscarEtiqueta(xml, abreCelda, finAp, finDatos);
            continue;
        }
        const qsizetype cierre = xml.indexOf(cierraCelda, finAp);
        if (cierre < 0)
            break;
        const qsizetype v = buscarEtiqueta(xml, abreValor, finAp, cierre);
        // Only cells with both a formula and a stored value are changed; plain values, including
        // the prices just written, stay. <c r="C5"><f>A5*B5</f><v>120</v></c> becomes <c
        // r="C5"><f>A5*B5</f></c>.
        if (v >= 0 && buscarEtiqueta(xml, abreFormula, finAp, cierre) >= 0) {
            const qsizetype finV = xml.indexOf(cierraValor, v);
            const qsizetype finVacio = xml.indexOf('>', v);
            // Handles both spellings of the value: a self-closed <v/> ends at its own '>', any
            // other at its closing tag. The -1 makes the check below fail, leaving the cell as it
            // is.
            const qsizetype hasta = finVacio >= 0 && xml.at(finVacio - 1) == '/'
                                        ? finVacio + 1
                                        : (finV >= 0 ? finV + cierraValor.size() : -1);
            if (hasta > v && hasta <= cierre) {
                r.append(xml.constData() + copiado, v - copiado);
                copiado = hasta;
            }
        }
        c = buscarEtiqueta(xml, abreCelda, cierre, finDatos);
    }
    r.append(xml.constData() + copiado, xml.size() - copiado);
    return r;
}

// Pide a la planilla que recalcule todo al abrir (los totales con fórmula).
QByteArray recalcularAlAbrir(const QByteArray &libro)
{
    const QByteArray p = prefijoRaiz(libro, "workbook");
    const qsizetype calc = buscarEtiqueta(libro, '<' + p + "calcPr", 0, libro.size());
    QByteArray r = libro;
    if (calc >= 0) {
        const qsizetype fin = libro.indexOf('>', calc);
        const QByteArrayView etiqueta = QByteArrayView(libro).sliced(calc, fin - calc);
        const QByteArrayView valor = atributo(etiqueta, "fullCalcOnLoad");
        if (valor.isNull()) {
            // The offset skips '<', the prefix and the six letters of calcPr, so the attribute
            // goes right after the tag name, whatever attributes follow.
            r.insert(calc + 1 + p.size() + 6, " fullCalcOnLoad=\"1\"");
        } else {
            // The view points into libro, and r still has the same content at this moment, so the
            // offset measured in one is valid in the other.
            const qsizetype pos = valor.data() - libro.constData();
            r.replace(pos, valor.size(), "1");
        }
        return r;
    }
    // calcPr va después de definedNames y antes de estos elementos, si están.
    qsizetype donde = libro.lastIndexOf(QByteArray("</" + p + "workbook>"));
    for (const char *siguiente :
         {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
          "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"}) {
        // Keeps the earliest of the following elements found, falling back to the closing workbook
        // tag. The schema fixes the order of these elements, so a misplaced calcPr could make the
        // workbook unreadable.
        const qsizetype i = buscarEtiqueta(libro, '<' + p + siguiente, 0, libro.size());
        if (i >= 0 && (donde < 0 || i < donde))
            donde = i;
    }
    // With no place to insert the element, the workbook part goes back unchanged.
    if (donde < 0)
        return libro;
    r.insert(donde, '<' + p + "calcPr fullCalcOnLoad=\"1\"/>");
    return r;
}

// Both sides of the row check go through this, sheet cells and line descriptions alike, so
// differences in spacing do not make a row look changed.
QString plegado(const Celda &c)
{
    return plegarCelda(c).simplified();
}

} // namespace

// The workbook bytes are left out; the caller takes them from libro.
QJsonObject PreciosDevueltos::aJson() const
{
    QJsonArray o;
    for (const FilaOmitida &f : omitidas)
        o.append(QJsonObject{{"fila"_L1, f.fila}, {"motivo"_L1, f.motivo}});
    return {{"escritas"_L1, escritas}, {"omitidas"_L1, o}};
}

QString mensajeXlsNoSeEscribe()
{
    return u"El original es un .xls (formato anterior de Excel), que se puede leer pero no "
           "escribir. Ábralo en su planilla, guárdelo como .xlsx y devuelva los precios a esa "
           "copia."_s;
}

// Works in stages: find the source sheet and its columns, check each line against its row, gather
// the writes, then edit the parts and rebuild the package. Any error returns before a package
// exists, so there is no partly written result; problems with single rows only add to omitidas.
std::expected<PreciosDevueltos, QString> devolverPrecios(const QByteArray &original,
                                                         const QList<Hoja> &hojas,
                                                         const Presupuesto &doc, bool integrado)
{
    // A zip package starts with "PK". The other signature is that of the OLE compound file, used
    // by .xls and also by password-protected .xlsx files, hence the extra hint about the password.
    if (!original.startsWith("PK"))
        return std::unexpected(original.startsWith("\xD0\xCF\x11\xE0")
                                   ? mensajeXlsNoSeEscribe()
                                         + u" (Si el libro está protegido "
                                           "con contraseña, quítela antes.)"_s
                                   : mensajeIlegible());
    QJsonObject origen = doc.extra.value("planillaOrigen"_L1).toObject();
    if (origen.isEmpty()) {
        // Sin lo recordado de la importación (un documento de antes): la hoja de las líneas y
        // las columnas que se reconocen en el encabezado de esa hoja, como al importar.
        for (const LineaPresupuesto &l : doc.lineas)
            if (const auto o = origenDe(l)) {
                for (const Hoja &h : hojas)
                    if (h.nombre == o->hoja) {
                        const auto d = detectarEncabezado(h.filas);
                        origen = planillaOrigen(QString(), h, d.fila, d.mapeo);
                    }
                if (origen.isEmpty())
                    origen.insert("hoja"_L1, o->hoja); // la hoja falta: se informa abajo
                break;
            }
    }
    const QString nombreHoja = origen.value("hoja"_L1).toString();
    const QJsonObject columnas = origen.value("columnas"_L1).toObject();
    // A column that was not mapped becomes -1. Price and description are mandatory and checked
    // below; without a total column, only the price is written.
    const int colDescripcion = columnas.value("descripcion"_L1).toInt(-1);
    const int colPrecio = columnas.value("precio"_L1).toInt(-1);
    const int colTotal = columnas.value("total"_L1).toInt(-1);
    if (origen.isEmpty() || nombreHoja.isEmpty())
        return std::unexpected(u"Este presupuesto no recuerda de qué planilla se importó. Solo "
                               "se pueden devolver precios a la planilla de la que se importaron "
                               "las líneas."_s);
    if (colPrecio < 0)
        return std::unexpected(u"Al importar no se asignó la columna del precio unitario: no hay "
                               "dónde escribir los precios."_s);
    const Hoja *hoja = nullptr;
    for (const Hoja &h : hojas)
        if (h.nombre == nombreHoja)
            hoja = &h;
    if (!hoja)
        return std::unexpected(u"El libro no tiene la hoja «%1» de la que se importó el "
                               "presupuesto. ¿Es la planilla del mandante, o se cambió el nombre "
                               "de la hoja? No se escribió nada."_s.arg(nombreHoja));
    if (colDescripcion < 0)
        return std::unexpected(u"No se reconoce la columna de la descripción en la hoja «%1»: no "
                               "se puede comprobar que sea la misma planilla."_s.arg(nombreHoja));

    // Texto plegado de la descripción de cada fila de la hoja, por número de fila.
    QHash<qint64, qsizetype> indice;
    // Row numbers need not match positions in filas, so the lookup goes through numeroFila.
    for (qsizetype i = 0; i < hoja->filas.size(); ++i)
        indice.insert(hoja->numeroFila(i), i);

    // La descripción plegada de cada fila, una vez: para comprobar cada línea y para buscar
    // dónde quedó una fila movida sin recorrer la hoja por cada una.
    QList<QString> plegadas;
    QHash<QString, qint64> filaDeDescripcion;
    plegadas.reserve(hoja->filas.size());
    for (qsizetype k = 0; k < hoja->filas.size(); ++k) {
        plegadas.append(plegado(hoja->filas.at(k).value(colDescripcion)));
        // With repeated descriptions the first row wins, so the row named in a "moved" message is
        // the topmost match.
        if (!plegadas.last().isEmpty() && !filaDeDescripcion.contains(plegadas.last()))
            filaDeDescripcion.insert(plegadas.last(), hoja->numeroFila(k));
    }
    // A row number that the sheet does not have yields an empty text instead of an out-of-range
    // access.
    const auto plegadaEn = [&](qint64 fila) {
        const auto it = indice.constFind(fila);
        return it == indice.constEnd() ? QString() : plegadas.at(*it);
    };

    const double factor = integrado ? factorIntegrado(doc) : 1.0;
    std::map<qint64, QList<Escritura>> pedidas;
    std::map<qint64, QString> omitidas;
    QSet<qint64> usadas;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        const auto o = origenDe(l);
        if (!o || o->hoja != nombreHoja || !l.esPartida())
            continue;
        // Marked before the description is compared, so that a row whose description differs keeps
        // that reason and is not taken for a deleted line in the later pass.
        usadas.insert(o->fila);
        const QString esperada = plegado(QVariant(l.descripcion));
        if (plegadaEn(o->fila) != esperada) {
            // ¿Se movió? La misma descripción en otra fila de la hoja.
            const qint64 otra = filaDeDescripcion.value(esperada, 0);
            // 0 stands for "not found", which works because sheet rows count from 1. The row is
            // only reported, even when its new position is known: nothing is written to the other
            // row.
            omitidas[o->fila]
                = otra ? u"la fila se movió: «%1» está ahora en la fila %2"_s.arg(l.descripcion)
                             .arg(otra)
                       : u"la descripción de la planilla no es la de la línea «%1»"_s.arg(
                           l.descripcion);
            continue;
        }
        // The integrated price is rounded before the total is computed, so the total agrees with
        // the price shown on the sheet: a rounded price of 1251 and a quantity of 3 give 3753.
        const double precio
            = integrado ? comun::redondearPeso(l.precioUnitario * factor) : l.precioUnitario;
        // The false flag marks the price, whose formula blocks the whole row; the total below
        // carries true, so a formula there only skips that one cell.
        pedidas[o->fila].append({colPrecio, precio, false, i});
        // If both roles were mapped to one column, a second write would compete for the price
        // cell.
        if (colTotal >= 0 && colTotal != colPrecio)
            pedidas[o->fila].append({colTotal, l.cantidad * precio, true, i});
    }
    // Filas con partida que ya no tienen línea: se eliminó del presupuesto.
    const int colUnidad = columnas.value("unidad"_L1).toInt(-1);
    const int colCantidad = columnas.value("cantidad"_L1).toInt(-1);
    const double filaEncabezado = origen.value("filaEncabezado"_L1).toDouble(0);
    for (qsizetype k = 0; k < hoja->filas.size(); ++k) {
        const qint64 n = hoja->numeroFila(k);
        const Fila &f = hoja->filas.at(k);
        // Leaves out the heading and what is above it, rows already claimed by a line, and rows
        // without a description.
        if (n <= filaEncabezado || usadas.contains(n) || plegadas.at(k).isEmpty())
            continue;
        // A unit or a positive quantity tells an item from a chapter title or a note, which are
        // not worth reporting.
        const bool partida = (colUnidad >= 0 && !textoCelda(f.value(colUnidad)).trimmed().isEmpty())
                             || (colCantidad >= 0 && leerNumeroCelda(f.value(colCantidad)) > 0);
        if (partida)
            omitidas[n] = u"la línea de esta fila ya no está en el presupuesto"_s;
    }

    const auto partes = detalle::partesXlsx(original);
    if (!partes)
        return std::unexpected(partes.error());
    QString parteHoja;
    for (const auto &[nombre, parte] : partes->hojas)
        if (nombre == nombreHoja)
            parteHoja = parte;
    if (parteHoja.isEmpty())
        return std::unexpected(u"Falta la hoja «%1» dentro del archivo."_s.arg(nombreHoja));
    const auto xmlHoja = leerParte(original, parteHoja);
    if (!xmlHoja)
        return std::unexpected(xmlHoja.error());
    const auto xmlLibro = leerParte(original, partes->libro);
    if (!xmlLibro)
        return std::unexpected(xmlLibro.error());
    auto editada = editarHoja(*xmlHoja, pedidas);
    if (!editada)
        return std::unexpected(
            u"La hoja «%1»: %2 No se escribió nada."_s.arg(nombreHoja, editada.error()));
    PreciosDevueltos r;
    // The dereference relies on the earlier loop: only lines with a known origin were given a
    // write, so these indices have one.
    for (const qsizetype i : editada->lineasConFormula) {
        const qint64 fila = origenDe(doc.lineas.at(i))->fila;
        omitidas[fila] = u"la celda del precio tiene una fórmula; se dejó como está"_s;
    }
    for (const qint64 fila : editada->filasSinCelda)
        omitidas[fila] = u"la fila no está en la hoja"_s;
    // Counts rows, not cells, and does so after the reasons from editarHoja were added: a row with
    // price and total written counts once, and a row with a formula price does not count.
    for (const auto &[fila, e] : pedidas)
        if (!omitidas.contains(fila))
            ++r.escritas;
    // The map is ordered by row number, which gives omitidas its promised order.
    for (const auto &[fila, motivo] : omitidas)
        r.omitidas.append({fila, motivo});

    // Order matters: results are stripped from the already edited sheet, so the totals that depend
    // on the new prices lose their old values.
    QHash<QString, QByteArray> cambiadas{{parteHoja, sinResultadosGuardados(editada->xml)},
                                         {partes->libro, recalcularAlAbrir(*xmlLibro)}};
    auto libro = reescribirZip(original, cambiadas);
    if (!libro)
        return std::unexpected(libro.error());
    r.libro = std::move(*libro);
    return r;
}

} // namespace zarvo::budget
