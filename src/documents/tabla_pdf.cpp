/*
 * Lays out a table and draws it on a PDF canvas, breaking pages as needed. dibujarTabla first
 * gives each cell its style and runs the hook, then fixes the column widths, and only then wraps
 * the text and draws row by row. That order matters: widths depend on the final text and font, and
 * row heights depend on the widths. Dibujante carries the shared state, which is the current Y and
 * the header to repeat after each page jump. The canvas stays on the page where the table ended,
 * and its Y there is returned.
 */
#include "documents/tabla_pdf.h"

#include <algorithm>
#include <optional>

namespace zarvo::documents {

namespace {

constexpr double kInterlineado = kInterlineadoTabla;
// Posición de la primera línea base bajo el borde superior del texto, en tamaños de fuente.
constexpr double kBase = 0.92;

// Cell text already wrapped to its column width. Drawing does not measure again, so a change of
// font or width after this point would not be reflected in the lines.
struct CeldaLista
{
    QStringList lineas;
    EstiloCeldaPdf estilo;
};

// `alto` is the height of the tallest cell, and backgrounds and borders of the whole row use it.
struct FilaLista
{
    QList<CeldaLista> celdas;
    double alto = 0;
};

// Builds the starting style in layers, where later ones win: column and table options, theme, the
// table's own colours, and finally the header. The cell hook runs afterwards and can still change
// the result.
EstiloCeldaPdf estiloBase(const OpcionesTabla &op, SeccionTabla seccion, int fila,
                          const ColumnaPdf &col)
{
    EstiloCeldaPdf e;
    e.tamano = op.tamanoFuente;
    e.alineacion = col.alineacion;
    e.negrita = col.negrita;
    e.altoMinimo = op.altoMinimoFila;
    e.centrarVertical = op.centrarVertical;
    switch (op.tema) {
    case TemaTabla::Rayado:
        e.colorTexto = QColor(80, 80, 80);
        // `fila` counts from 0 within the body, so rows 0, 2 and 4 are grey and rows 1, 3 and 5
        // white, whether or not there is a header.
        if (seccion == SeccionTabla::Cuerpo)
            e.relleno = fila % 2 == 0 ? QColor(245, 245, 245) : QColor(255, 255, 255);
        break;
    case TemaTabla::Simple:
        break;
    case TemaTabla::Rejilla:
        e.colorTexto = QColor(80, 80, 80);
        e.colorLinea = QColor(200, 200, 200);
        e.anchoLinea = 0.1;
        break;
    }
    if (op.colorTexto)
        e.colorTexto = *op.colorTexto;
    // Line colour and width replace only lines the theme already draws. With Rayado or Simple,
    // colorLinea is empty at this point and both options are ignored.
    if (op.colorLinea && e.colorLinea)
        e.colorLinea = *op.colorLinea;
    if (op.anchoLinea && e.colorLinea)
        e.anchoLinea = *op.anchoLinea;
    if (seccion == SeccionTabla::Cabecera) {
        e.negrita = true;
        if (op.tema != TemaTabla::Simple) {
            e.relleno = QColor(41, 128, 185);
            e.colorTexto = QColor(255, 255, 255);
        }
        // A custom header replaces fill, text colour, weight and lines together, also under the
        // Simple theme. Since colorLinea receives a value, the cell takes the bordered path when
        // drawn.
        if (op.estiloCabecera) {
            const EstiloCabeceraPdf &c = *op.estiloCabecera;
            e.relleno = c.relleno;
            e.colorTexto = c.colorTexto;
            e.negrita = c.negrita;
            e.colorLinea = c.colorLinea;
            e.anchoLinea = c.anchoLinea;
        }
    }
    return e;
}

// Anchos: fijos, automáticos (su contenido en una línea) y flexibles (el resto, por partes).
QList<double> calcularAnchos(const LienzoPdf &pdf, const OpcionesTabla &op, int ncols,
                             const QList<QList<CeldaPdf>> &celdas)
{
    const double disponible = pdf.anchoPagina() - op.margenIzq - op.margenDer;
    QList<double> anchos(ncols, 0);
    QList<bool> automatica(ncols, false), flexible(ncols, false);
    double ocupado = 0;
    int nFlexibles = 0;
    for (int c = 0; c < ncols; ++c) {
        // Columns without an entry in op.columnas take the default, which is neither fixed nor
        // flexible, and so become automatic.
        const ColumnaPdf col = c < op.columnas.size() ? op.columnas[c] : ColumnaPdf{};
        if (col.ancho) {
            anchos[c] = *col.ancho;
        } else if (col.flexible) {
            flexible[c] = true;
            ++nFlexibles;
        } else {
            automatica[c] = true;
        }
    }
    for (const auto &fila : celdas)
        for (const CeldaPdf &celda : fila)
            if (automatica[celda.columna])
                for (const QString &l : celda.texto.split(u'\n'))
                    anchos[celda.columna]
                        = std::max(anchos[celda.columna],
                                   pdf.anchoTexto(l, celda.estilo.negrita, celda.estilo.tamano)
                                       + 2 * op.relleno + 1);
    for (int c = 0; c < ncols; ++c)
        ocupado += anchos[c];
    // Negative when fixed and automatic columns together already exceed the width between margins.
    double resto = disponible - ocupado;
    if (nFlexibles > 0) {
        // Si no cabe, las automáticas ceden espacio para que las flexibles tengan un mínimo.
        const double minimo = 40.0 * nFlexibles;
        if (resto < minimo) {
            double enAutomaticas = 0;
            for (int c = 0; c < ncols; ++c)
                if (automatica[c])
                    enAutomaticas += anchos[c];
            const double falta = minimo - resto;
            if (enAutomaticas > 0) {
                // Automatic columns shrink in proportion, but not below 30 % of their width. With
                // 500 available, one flexible column and 480 in automatic ones, 20 remain and 40
                // are needed: f = 1 - 20/480, the automatic columns drop to 460 and the flexible
                // one gets 40.
                const double f = std::max(0.3, 1 - falta / enAutomaticas);
                for (int c = 0; c < ncols; ++c)
                    if (automatica[c]) {
                        resto += anchos[c] * (1 - f);
                        anchos[c] *= f;
                    }
            }
            // If the automatic columns could not give enough, the flexible minimum still holds,
            // even though the total then exceeds the available width.
            resto = std::max(resto, minimo);
        }
        for (int c = 0; c < ncols; ++c)
            if (flexible[c])
                anchos[c] = resto / nFlexibles;
    } else {
        double enAutomaticas = 0;
        for (int c = 0; c < ncols; ++c)
            if (automatica[c])
                enAutomaticas += anchos[c];
        // Without flexible columns, the automatic ones stretch or shrink to fill the width.
        // Columns of 100 and 50 with 300 available leave 150, so f = (150 + 150) / 150 = 2 and
        // they end at 200 and 100. The factor stops at 0.1 so widths stay positive. If all columns
        // are fixed there is nothing to scale, and the check also avoids dividing by zero.
        if (enAutomaticas > 0) {
            const double f = std::max(0.1, (enAutomaticas + resto) / enAutomaticas);
            for (int c = 0; c < ncols; ++c)
                if (automatica[c])
                    anchos[c] *= f;
        }
    }
    return anchos;
}

// Draws rows one below another and keeps the Y where the next one starts. The canvas and the
// options are held by reference and must outlive this object.
class Dibujante
{
public:
    Dibujante(LienzoPdf &pdf, const OpcionesTabla &op, QList<double> anchos)
        : m_pdf(pdf)
        , m_op(op)
        , m_anchos(std::move(anchos))
    {}

    // Three lines at size 10 with padding 5 take 3 × 10 × 1.15 + 10 = 44.5, unless the cell's
    // minimum height is greater.
    double alturaLineas(const CeldaLista &c) const
    {
        return std::max(c.lineas.size() * c.estilo.tamano * kInterlineado + 2 * m_op.relleno,
                        c.estilo.altoMinimo);
    }

    // Draws `cuantas` lines of each cell starting at line `desde`, inside a row of height `alto`.
    // Whole rows pass 0 and 1 << 30, a count large enough to mean all lines; split rows pass one
    // slice per page.
    void dibujarFila(const FilaLista &fila, double y, double alto, qsizetype desde,
                     qsizetype cuantas)
    {
        // Primero los fondos y bordes de la fila, después los textos: celdas vecinas con el
        // mismo fondo y sin borde se pintan con un solo rectángulo (el mismo dibujo, con la
        // mitad de operaciones en el PDF).
        double x = m_op.margenIzq;
        double inicioFondo = x;
        // Colour of the run of background still to be painted, which began at inicioFondo. No
        // value means no run is open.
        std::optional<QColor> fondo;
        const auto cerrarFondo = [&](double hasta) {
            if (fondo && hasta > inicioFondo) {
                m_pdf.fijarRelleno(*fondo);
                m_pdf.rect(inicioFondo, y, hasta - inicioFondo, alto, ModoRelleno::Relleno);
            }
            fondo.reset();
        };
        for (qsizetype c = 0; c < fila.celdas.size(); ++c) {
            const EstiloCeldaPdf &e = fila.celdas[c].estilo;
            const double w = m_anchos[c];
            if (e.relleno && !e.colorLinea) {
                if (!fondo || *fondo != *e.relleno) {
                    cerrarFondo(x);
                    fondo = *e.relleno;
                    inicioFondo = x;
                }
            } else {
                // A bordered cell, or one without fill, ends the run. The pending background is
                // painted before this cell's border so that it cannot cover the line between them.
                cerrarFondo(x);
                if (e.colorLinea) {
                    if (e.relleno)
                        m_pdf.fijarRelleno(*e.relleno);
                    m_pdf.fijarColorLinea(*e.colorLinea);
                    m_pdf.fijarAnchoLinea(e.anchoLinea);
                    m_pdf.rect(x, y, w, alto,
                               e.relleno ? ModoRelleno::RellenoYTrazo : ModoRelleno::Trazo);
                }
            }
            x += w;
        }
        // Paints the run that reaches the right edge, which no later cell would close.
        cerrarFondo(x);

        x = m_op.margenIzq;
        for (qsizetype c = 0; c < fila.celdas.size(); ++c) {
            const CeldaLista &celda = fila.celdas[c];
            const EstiloCeldaPdf &e = celda.estilo;
            const double w = m_anchos[c];
            m_pdf.fijarFuente(e.negrita, e.tamano);
            m_pdf.fijarCursiva(e.cursiva);
            m_pdf.fijarColorTexto(e.colorTexto);
            const double lh = e.tamano * kInterlineado;
            // Text is placed by its baseline. With y = 100, padding 5 and size 10, the first line
            // sits at 100 + 5 + 9.2 = 114.2 and the next one 11.5 lower.
            double base = y + m_op.relleno + e.tamano * kBase;
            // In a split row, a short cell may have run out of lines before `desde`. Then `hasta`
            // is not above `desde` and the cell prints no text, while its background and border
            // are still drawn.
            const qsizetype hasta = std::min(celda.lineas.size(), desde + cuantas);
            if (e.centrarVertical && hasta > desde) {
                const double ocupado = (hasta - desde) * lh + 2 * m_op.relleno;
                // Moves the block down by half the spare height: one line of size 10 with padding
                // 5 takes 21.5, so in a row of 40 it drops 9.25. A negative difference counts as
                // 0, so text does not rise above the padding.
                base += std::max(0.0, (alto - ocupado) / 2);
            }
            for (qsizetype i = desde; i < hasta; ++i, base += lh) {
                const QString &l = celda.lineas[i];
                if (l.isEmpty())
                    continue;
                switch (e.alineacion) {
                case Alineacion::Izquierda:
                    m_pdf.texto(l, x + m_op.relleno, base);
                    break;
                case Alineacion::Centro:
                    m_pdf.texto(l, x + w / 2, base, Alineacion::Centro);
                    break;
                case Alineacion::Derecha:
                    m_pdf.texto(l, x + w - m_op.relleno, base, Alineacion::Derecha);
                    break;
                }
            }
            // Italics are canvas state, so they are switched off here to keep them from reaching
            // text drawn after the table.
            m_pdf.fijarCursiva(false);
            x += w;
        }
    }

    // Moves to the following page if the canvas already has one and adds a page only from the
    // last. A table started on an earlier page thus continues over existing pages.
    void saltarPagina()
    {
        if (m_pdf.paginaActual() < m_pdf.numeroPaginas())
            m_pdf.irAPagina(m_pdf.paginaActual() + 1);
        else
            m_pdf.agregarPagina();
        m_y = m_op.margenSup;
        if (m_cabecera) {
            dibujarFila(*m_cabecera, m_y, m_cabecera->alto, 0, 1 << 30);
            m_y += m_cabecera->alto;
        }
    }

    // Dibuja una fila; si no cabe pasa a otra página, y si ni así cabe la reparte por líneas.
    void agregar(const FilaLista &fila)
    {
        const double limite = m_pdf.altoPagina() - m_op.margenInf;
        // Y just below the repeated header, the highest place a body row can have on a new page. A
        // row already there gains nothing by jumping, and without this test it would leave behind
        // a page with only the header. The 0.01 absorbs rounding.
        const double arribaPagina = m_op.margenSup + (m_cabecera ? m_cabecera->alto : 0);
        if (m_y + fila.alto > limite && m_y > arribaPagina + 0.01)
            saltarPagina();
        if (m_y + fila.alto <= limite + 0.01) {
            dibujarFila(fila, m_y, fila.alto, 0, 1 << 30);
            m_y += fila.alto;
            return;
        }
        qsizetype maxLineas = 0;
        double lh = 0;
        for (const CeldaLista &c : fila.celdas) {
            maxLineas = std::max(maxLineas, c.lineas.size());
            // The tallest line height rules the split, so a slice of n lines has room for n lines
            // of whichever cell has the largest font.
            lh = std::max(lh, c.estilo.tamano * kInterlineado);
        }
        qsizetype desde = 0;
        while (desde < maxLineas) {
            // With the limit at 802, m_y at 100, padding 5 and lines of 11.5, (702 - 10) / 11.5
            // gives 60 lines. At least one line is taken even where there is no room, because a
            // slice of 0 would never end the loop.
            const qsizetype caben
                = std::max<qsizetype>(1, qsizetype((limite - m_y - 2 * m_op.relleno) / lh));
            const qsizetype n = std::min(caben, maxLineas - desde);
            const double alto = n * lh + 2 * m_op.relleno;
            dibujarFila(fila, m_y, alto, desde, n);
            m_y += alto;
            desde += n;
            // No jump after the last slice, so the next row follows on the same page.
            if (desde < maxLineas)
                saltarPagina();
        }
    }

    // Not owned: it points to the header row that dibujarTabla keeps alive while drawing. While it
    // is null, page jumps repeat no header.
    const FilaLista *m_cabecera = nullptr;
    double m_y = 0;

private:
    LienzoPdf &m_pdf;
    const OpcionesTabla &m_op;
    QList<double> m_anchos;
};

} // namespace

double dibujarTabla(LienzoPdf &pdf, const OpcionesTabla &op)
{
    // The longest of header, column list and body rows sets the column count; shorter rows are
    // completed with empty cells. With no columns at all, nothing is drawn and the starting Y
    // comes back unchanged.
    int ncols = int(std::max<qsizetype>(op.cabecera.size(), op.columnas.size()));
    for (const QStringList &f : op.cuerpo)
        ncols = std::max(ncols, int(f.size()));
    if (ncols == 0)
        return op.inicioY;

    // Primero se aplican estilos y gancho a todas las celdas: los anchos automáticos dependen
    // del texto final y de la fuente de cada celda.
    QList<QList<CeldaPdf>> celdas;
    celdas.reserve(op.cuerpo.size() + 1);
    // Runs the hook once per cell, including those added to complete a short row. The header and
    // the first body row both carry `fila` 0, so a hook has to look at `seccion` to tell them
    // apart.
    auto preparar = [&](SeccionTabla seccion, int fila, const QStringList &textos) {
        QList<CeldaPdf> r;
        r.reserve(ncols);
        for (int c = 0; c < ncols; ++c) {
            const ColumnaPdf col = c < op.columnas.size() ? op.columnas[c] : ColumnaPdf{};
            CeldaPdf celda{seccion, fila, c, c < textos.size() ? textos[c] : QString(),
                           estiloBase(op, seccion, fila, col)};
            if (op.alCelda)
                op.alCelda(celda);
            r.append(std::move(celda));
        }
        celdas.append(std::move(r));
    };
    const bool hayCabecera = !op.cabecera.isEmpty();
    if (hayCabecera)
        preparar(SeccionTabla::Cabecera, 0, op.cabecera);
    for (int i = 0; i < op.cuerpo.size(); ++i)
        preparar(SeccionTabla::Cuerpo, i, op.cuerpo[i]);

    const QList<double> anchos = calcularAnchos(pdf, op, ncols, celdas);
    Dibujante dib(pdf, op, anchos);
    auto armar = [&](const QList<CeldaPdf> &fila) {
        FilaLista r;
        r.celdas.reserve(fila.size());
        for (const CeldaPdf &c : fila) {
            // Subtracts the same two paddings that calcularAnchos added, so wrapping uses the
            // width really left for text.
            CeldaLista cl{pdf.dividirTexto(c.texto, anchos[c.columna] - 2 * op.relleno,
                                           c.estilo.negrita, c.estilo.tamano),
                          c.estilo};
            r.alto = std::max(r.alto, dib.alturaLineas(cl));
            r.celdas.append(std::move(cl));
        }
        return r;
    };

    dib.m_y = op.inicioY;
    FilaLista cabecera;
    qsizetype primera = 0;
    if (hayCabecera) {
        cabecera = armar(celdas.first());
        // Set before checking the space, because saltarPagina itself draws the header on the new
        // page. The other branch draws it by hand where the table starts.
        dib.m_cabecera = &cabecera;
        primera = 1;
        // La cabecera no queda sola al pie de una página.
        if (dib.m_y + cabecera.alto > pdf.altoPagina() - op.margenInf)
            dib.saltarPagina();
        else {
            dib.dibujarFila(cabecera, dib.m_y, cabecera.alto, 0, 1 << 30);
            dib.m_y += cabecera.alto;
        }
    }
    for (qsizetype i = primera; i < celdas.size(); ++i)
        dib.agregar(armar(celdas[i]));
    return dib.m_y;
}

} // namespace zarvo::documents
