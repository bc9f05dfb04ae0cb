/*
 * Gathers the data of a control report at one cutoff and supplies the pieces that turn it into
 * text, cells, tables and drawings. A document starts with datosCorte, whose DatosCorte feeds both
 * the text helpers and dibujarCurvaS. The helpers keep no state between calls: formatting depends
 * only on the arguments, and table builders return options the caller may still adjust before
 * drawing. Vertical position travels by value, so a caller must carry on from the Y that parrafo
 * or saltoSiPasa returns, since either may have opened a new page.
 */
#include "documents/control_comun.h"

#include "core/budget/presupuesto.h"
#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "documents/grafico_curva_s.h"
#include "documents/membrete_pdf.h"

#include <QPainter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents::informes {

DatosCorte datosCorte(const budget::Presupuesto &doc, const QDateTime &ahora, Analisis analisis)
{
    DatosCorte d;
    // The normalized control feeds the cutoff, its text and the analysis, so all three rest on the
    // same data.
    d.control = control::normalizarControl(doc);
    d.corte = control::fechaDeCorte(d.control, ahora);
    // El texto sale del mismo corte: el guardado, o el día local de `ahora` (también de noche).
    d.textoCorte = comun::leerFecha(d.control.fechaCorte)
                       ? comun::formatearFecha(d.control.fechaCorte)
                       : comun::formatearFecha(ahora.toLocalTime().date());
    // Set before the analysis so that with Analisis::Ninguno the result still carries its cutoff;
    // the other modes replace the whole struct below.
    d.avance.corte = d.corte;
    if (analisis != Analisis::Ninguno) {
        control::OpcionesAvance op;
        op.simular = analisis == Analisis::Completo;
        d.avance = control::analizarAvance(doc, d.control, d.corte, op);
    }
    return d;
}

QString fecha(const QString &texto)
{
    return comun::formatearFecha(texto);
}

QString fecha(const std::optional<QDateTime> &instante)
{
    // Converts to local time before taking the date: 02:00 UTC on the 10th is still the 9th in a
    // UTC-4 zone.
    return instante ? comun::formatearFecha(instante->toLocalTime().date()) : u"—"_s;
}

QString pct(double x)
{
    return QString::number(comun::redondear1(x), 'f', 1) + u'%';
}

QString pctGuardado(double x)
{
    return control::pctEtiqueta(x);
}

QString conSigno(double x)
{
    // The sign is chosen from the rounded value, the one that is printed. Only "+" is added by
    // hand, because a negative number brings its own "-".
    const double r = comun::redondear1(x);
    // -0.04 redondea a -0.0: se muestra como cero con signo "+".
    return (r >= 0 ? u"+"_s : QString()) + QString::number(r == 0 ? 0.0 : r, 'f', 1);
}

QString textoAtraso(qint64 dias)
{
    if (dias > 0)
        return u"+%1 d"_s.arg(dias);
    // The number supplies its own minus sign, so -3 gives "-3 d".
    if (dias < 0)
        return u"%1 d"_s.arg(dias);
    return u"—"_s;
}

QString textoP50(const control::AnalisisAvance &a)
{
    if (a.simulacion)
        return fecha(std::optional<QDateTime>(a.simulacion->p50));
    return fecha(a.estadoPlazo.fechaProyectada);
}

QString textoSpi(double spi, int decimales)
{
    return spi == 0 ? u"—"_s : QString::number(spi, 'f', decimales);
}

QString textoProbabilidad(const control::AnalisisAvance &a)
{
    if (!a.simulacion)
        return u"—"_s;
    return QString::number(comun::redondearDecimales(a.simulacion->probCumplir, 0), 'f', 0) + u'%';
}

Celda monto(double x)
{
    return celdaMonto(comun::redondearDecimales(x, 0));
}

Celda pctCelda(double x)
{
    return celdaPct(comun::redondear1(x));
}

Celda num1(double x)
{
    return celdaNum(comun::redondear1(x));
}

QList<Celda> seccion(const QString &titulo, int n)
{
    // With n = 2 the row is the title plus one empty cell. A value of n below 1 would cut off the
    // title as well.
    QList<Celda> fila{titulo};
    fila.resize(n, Celda(QString()));
    return fila;
}

QString subtitulo(const budget::Presupuesto &doc)
{
    return doc.nombre + u"  ·  "_s + doc.archivo;
}

OpcionesTabla tablaRejilla(double y)
{
    OpcionesTabla t;
    t.tema = TemaTabla::Rejilla;
    t.estiloCabecera = estiloCabecera();
    t.tamanoFuente = 9;
    t.relleno = 5;
    t.colorLinea = QColor(210, 210, 210);
    t.anchoLinea = 0.5;
    t.inicioY = y;
    return t;
}

OpcionesTabla tablaLista(double y)
{
    OpcionesTabla t;
    t.tema = TemaTabla::Rayado;
    t.estiloCabecera = estiloCabecera();
    t.tamanoFuente = 8;
    t.relleno = 3;
    t.inicioY = y;
    return t;
}

OpcionesTabla tablaMontos(double x, double y, double anchoNombre, double anchoMonto,
                          const QList<control::FilaMonto> &filas)
{
    OpcionesTabla t;
    t.tema = TemaTabla::Simple;
    t.inicioY = y;
    t.margenIzq = x;
    t.margenDer = 10;
    t.tamanoFuente = 9.5;
    t.relleno = 3.5;
    t.columnas = {{anchoNombre}, {anchoMonto, false, Alineacion::Derecha, true}};
    // The index of the total row, or -1 for an empty list, where the loop adds nothing.
    const int ultima = int(filas.size()) - 1;
    for (const control::FilaMonto &f : filas) {
        const QString signo = f.signo == control::Signo::Suma    ? u"+ "_s
                              : f.signo == control::Signo::Resta ? u"- "_s
                                                                 : QString();
        // Before the append, the body size equals the index of the row being built. With four rows
        // ultima is 3, so only the fourth label turns to upper case.
        t.cuerpo.append({t.cuerpo.size() == ultima ? f.etiqueta.toUpper() : f.etiqueta,
                         signo + comun::formatearMonto(f.monto)});
    }
    // Captures ultima by value because the callback leaves this function inside the returned
    // options.
    t.alCelda = [ultima](CeldaPdf &c) {
        if (c.fila == ultima) {
            c.estilo.negrita = true;
            c.estilo.tamano = 11;
            c.estilo.relleno = rellenoResalte();
        }
    };
    return t;
}

double dibujarCurvaS(LienzoPdf &pdf, double y, const DatosCorte &d)
{
    pdf.fijarFuente(true, 10);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Curva S · avance físico"_s, 40, y);
    const double arriba = y + 6;
    const QRectF caja(40, arriba, pdf.anchoPagina() - 80, kAltoCurvaS);
    // The callback holds its own copies of the box and the curve, so it does not refer back to
    // `d`.
    pdf.pintar([caja, curva = d.avance.curvaS](QPainter &p) { pintarCurvaS(p, caja, curva); });
    pdf.fijarFuente(false, 7.5);
    pdf.fijarColorTexto(QColor(110, 110, 110));
    pdf.texto(u"- - Programado     — Real     | corte "_s + d.textoCorte, caja.left(),
              caja.bottom() + 12);
    return arriba;
}

double parrafo(LienzoPdf &pdf, const QString &texto, double x, double y, double ancho,
               double interlineado, double limiteInferior)
{
    for (const QString &linea : pdf.dividirTexto(texto, ancho)) {
        // Tested before each line, so a line exactly on the limit still stays on the page. With
        // limit 700 and spacing 12, a line goes at 690, the next would fall at 702 and starts at
        // 60 on a new page.
        if (y > limiteInferior) {
            pdf.agregarPagina();
            y = 60;
        }
        pdf.texto(linea, x, y);
        y += interlineado;
    }
    return y;
}

double saltoSiPasa(LienzoPdf &pdf, double y, double limite)
{
    if (y <= limite)
        return y;
    pdf.agregarPagina();
    return 60;
}

} // namespace zarvo::documents::informes
