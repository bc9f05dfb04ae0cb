/*
 * Gives the quality documents common wording, drawing steps, table settings and PAC cover data.
 * Blank values pass through `oGuion`, which the signatories and the identification rows also use,
 * so a gap prints as a dash. The drawing functions work on the caller's canvas: `parrafoTitulado`
 * moves the caller's `y` forward so that calls can be chained, while `textoMultilinea` returns a
 * line count and leaves the position to the caller.
 */
#include "documents/calidad_comun.h"

#include "core/budget/numeracion.h"
#include "core/comun/fechas.h"
#include "core/config/config_empresa.h"
#include "documents/membrete_pdf.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents::calidad {

// Numbers the budget once and keeps the finished texts, so later lookups are plain hash reads. It
// is a snapshot: after the budget is edited, a new object is needed. Lines that are not partidas
// are not stored, and their ids give the dash.
PartidasDoc::PartidasDoc(const budget::Presupuesto &doc)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (l.esPartida())
            m_textos.insert(l.id, num.codigo(i) + u' ' + l.descripcion);
    }
}

QString PartidasDoc::texto(const std::optional<QString> &partidaId) const
{
    if (!partidaId)
        return u"—"_s;
    return m_textos.value(*partidaId, u"—"_s);
}

QString fechaCorta(const QString &iso)
{
    return comun::formatearFecha(iso);
}

// Trimming serves only the test; text that is not blank comes back with its own spaces.
QString oGuion(const QString &texto)
{
    return texto.trimmed().isEmpty() ? u"—"_s : texto;
}

QString proyectoDe(const budget::Presupuesto &doc)
{
    if (!doc.antecedentes.licitacion.trimmed().isEmpty())
        return doc.antecedentes.licitacion;
    if (!doc.nombre.trimmed().isEmpty())
        return doc.nombre;
    return u"—"_s;
}

// Text that Qt cannot parse gives an invalid QColor, not an error.
QColor colorHex(const QString &hex)
{
    return QColor::fromString(hex);
}

// With f = 0.5 a component of 100 becomes 177.5, rounded to 178. Keep f between 0 and 1, or
// components can leave the 0 to 255 range. The result is opaque, since alpha is not carried over.
QColor aclarar(const QColor &c, double f)
{
    const auto l = [f](int v) {
        return int(std::lround(v + (255 - v) * f));
    };
    return QColor(l(c.red()), l(c.green()), l(c.blue()));
}

void parrafoTitulado(LienzoPdf &pdf, const QString &titulo, const QString &texto, double &y)
{
    if (texto.trimmed().isEmpty())
        return;
    const double h = pdf.altoPagina();
    const double w = pdf.anchoPagina();
    // Keeps the title with its text: at exactly h - 80 the first two lines land at h - 66 and h -
    // 53, still above the limit used in the loop.
    if (y > h - 80) {
        pdf.agregarPagina();
        y = 60;
    }
    pdf.fijarFuente(true, 10);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(titulo, 40, y);
    y += 14;
    pdf.fijarFuente(false, 9.5);
    pdf.fijarColorTexto(QColor(60, 56, 48));
    for (const QString &linea : pdf.dividirTexto(texto, w - 80)) {
        if (y > h - 50) {
            pdf.agregarPagina();
            y = 60;
            // Set again so that the continued text does not depend on the state a new page starts
            // with.
            pdf.fijarFuente(false, 9.5);
            pdf.fijarColorTexto(QColor(60, 56, 48));
        }
        pdf.texto(linea, 40, y);
        y += 13;
    }
    y += 8;
}

// Set the font before calling, since the line step comes from its size: at size 10, three lines go
// at y, y + 11.5 and y + 23. There is no page break here, so the caller must make sure that the
// text fits.
qsizetype textoMultilinea(LienzoPdf &pdf, const QString &texto, double x, double y, double ancho)
{
    const QStringList lineas = pdf.dividirTexto(texto, ancho);
    // El interlineado propio del escritor: 1,15 veces el tamaño de la letra.
    const double paso = pdf.tamanoFuente() * 1.15;
    for (qsizetype i = 0; i < lineas.size(); ++i)
        pdf.texto(lineas[i], x, y + double(i) * paso);
    return lineas.size();
}

OpcionesTabla tablaRegistro(double y, double tamano, double relleno)
{
    OpcionesTabla op;
    op.inicioY = y;
    op.tamanoFuente = tamano;
    op.relleno = relleno;
    op.estiloCabecera = estiloCabecera();
    return op;
}

ColumnaPdf columnaFija(double ancho, Alineacion al, bool negrita)
{
    ColumnaPdf c;
    c.ancho = ancho;
    c.alineacion = al;
    c.negrita = negrita;
    return c;
}

ColumnaPdf columnaFlexible(Alineacion al)
{
    ColumnaPdf c;
    c.flexible = true;
    c.alineacion = al;
    return c;
}

QStringList firmantesPac(const quality::PlanAseguramiento &pac)
{
    // People are the outer loop, so the first person in the list whose role contains one of the
    // keys wins, whatever the order of the keys. An empty result leads to the fallback by
    // position: first person for Elaboró, second for Revisó.
    const auto buscar = [&](std::initializer_list<QLatin1StringView> claves) -> QString {
        for (const auto &r : pac.responsables)
            for (const auto &k : claves)
                if (r.rol.contains(k, Qt::CaseInsensitive))
                    return r.nombre;
        return {};
    };
    // Past the end of the list it gives an empty name, which `oGuion` later turns into a dash.
    const auto nombreEn = [&](qsizetype i) {
        return i < pac.responsables.size() ? pac.responsables[i].nombre : QString();
    };
    QString elaboro = buscar({"calidad"_L1});
    if (elaboro.isEmpty())
        elaboro = nombreEn(0);
    QString reviso = buscar({"ito"_L1, "inspec"_L1});
    if (reviso.isEmpty())
        reviso = nombreEn(1);
    return {oGuion(elaboro), oGuion(reviso), oGuion(pac.aprobadoPor)};
}

QString nombreEmpresa()
{
    return config::leerConfig().empresa.nombre;
}

QList<QStringList> identificacionPac(const budget::Presupuesto &doc,
                                     const quality::PlanAseguramiento &pac, const QString &fecha)
{
    const budget::Antecedentes &a = doc.antecedentes;
    // Empty parts are skipped so that the joined address has no loose commas: without a comuna it
    // reads street, city.
    QStringList lugar;
    for (const QString &t : {a.direccion, a.comuna, a.ciudad})
        if (!t.isEmpty())
            lugar << t;
    return {
        {u"Proyecto"_s, proyectoDe(doc), u"Mandante"_s, oGuion(a.propietario)},
        {u"Contrato N°"_s, oGuion(a.nContrato), u"Ubicación"_s,
         lugar.isEmpty() ? u"—"_s : lugar.join(u", "_s)},
        {u"Empresa / Contratista"_s, oGuion(nombreEmpresa()), u"Especialidad"_s,
         u"Aseguramiento de la Calidad"_s},
        {u"Versión"_s, u"v"_s + pac.version, u"Estado"_s, quality::etiqueta(pac.estado)},
        {u"Documento"_s, u"PAC-v"_s + pac.version, u"Fecha"_s, fecha},
    };
}

} // namespace zarvo::documents::calidad
