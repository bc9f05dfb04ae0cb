/*
 * Shows the figures of a budget in three widgets: a list of chapters with their share, a column of
 * summary amounts and a status bar. Each one builds its fixed parts in the constructor and takes
 * its data through actualizar, which receives the document together with totals that are already
 * calculated. The mode reported by esModoAnalisis changes what the three show: overheads and
 * profit are then folded into the net figure instead of standing apart. Labels, and chapter rows
 * where possible, are reused between updates. filas and texto read the displayed text back without
 * its markup.
 */
#include "ui/budget/paneles_resumen.h"

#include "core/comun/formato.h"
#include "ui/theme/tema.h"
#include "ui/widgets/etiqueta_recortada.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace zarvo::budget;

namespace zarvo::ui {

namespace {

QString pct(double v)
{
    return comun::formatearNumero(v, 0, 2);
}

QLabel *etiqueta(const QString &texto, const char *clase = nullptr)
{
    // Created without a parent: the layout that receives the label gives it one, and with it an
    // owner.
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // puede ser texto del usuario
    if (clase)
        l->setProperty("clase", QString::fromLatin1(clase));
    return l;
}

// Barra de 5 px con la parte llena según el porcentaje.
class BarraParticipacion : public QWidget
{
public:
    BarraParticipacion() { setFixedHeight(5); }

    void fijar(double pct)
    {
        // Clamped before the comparison, so 120 followed by 150 both count as 100 and cause no
        // second repaint; a negative share leaves the bar empty.
        pct = std::clamp(pct, 0.0, 100.0);
        if (pct == m_pct)
            return;
        m_pct = pct;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colours are read on each paint and not stored, so a repaint after a theme change
        // already uses the new ones.
        const ColoresTema &c = coloresActuales();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.linea);
        p.drawRoundedRect(rect(), 2.5, 2.5);
        p.setBrush(c.acento);
        // The filled part is drawn over the full track: at 25 % of a 200 px width it covers the
        // first 50 px.
        p.drawRoundedRect(QRectF(0, 0, width() * m_pct / 100, height()), 2.5, 2.5);
    }

private:
    double m_pct = 0;
};

// Las etiquetas del resumen se recortan con "…" cuando la cifra es grande; la nota del modo
// integrado, en cambio, baja de línea.
void ponerTexto(QLabel *l, const QString &texto)
{
    // EtiquetaRecortada takes its text through setTexto, so the cast has to be tried before
    // falling back to the plain QLabel call.
    if (auto *r = qobject_cast<EtiquetaRecortada *>(l))
        r->setTexto(texto);
    else
        l->setText(texto);
}

QString textoCompleto(const QLabel *l)
{
    // There are three sources, tried in order: the full text of a trimmed label, the "textoPlano"
    // property that actualizar leaves on the rich-text label, and the ordinary text of the label.
    if (auto *r = qobject_cast<const EtiquetaRecortada *>(l))
        return r->texto();
    const QString plano = l->property("textoPlano").toString();
    return plano.isEmpty() ? l->text() : plano;
}

} // namespace

// Una fila por capítulo. Se reusan de una actualización a otra: escribir una cifra solo
// cambia textos, sin rehacer la distribución del panel.
struct PanelTotalesCapitulo::Fila
{
    // The box is the parent of the other four widgets through its layout, so deleting it deletes
    // them too. The struct itself has no destructor and frees nothing.
    QWidget *caja;
    QLabel *codigo;
    QLabel *descripcion;
    QLabel *monto;
    BarraParticipacion *barra;
};

PanelTotalesCapitulo::PanelTotalesCapitulo(QWidget *parent)
    : QFrame(parent)
{
    setProperty("clase", QStringLiteral("tarjeta"));
    setObjectName(QStringLiteral("panelTotalesCapitulo"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(14, 12, 14, 12);
    auto *cabecera = new QHBoxLayout;
    auto *titulo = etiqueta(QStringLiteral("Totales por capítulo"), "titulo");
    cabecera->addWidget(titulo);
    cabecera->addStretch();
    m_maestro = new QPushButton(QStringLiteral("Maestro"));
    m_maestro->setToolTip(QStringLiteral("Maestro de títulos y subtítulos reutilizables"));
    m_maestro->setCursor(Qt::PointingHandCursor);
    connect(m_maestro, &QPushButton::clicked, this, &PanelTotalesCapitulo::abrirMaestro);
    cabecera->addWidget(m_maestro);
    raiz->addLayout(cabecera);
    m_contenido = new QWidget;
    m_lista = new QVBoxLayout(m_contenido);
    m_lista->setContentsMargins(0, 4, 0, 0);
    m_lista->setSpacing(6);
    m_sinCapitulos = etiqueta(
        QStringLiteral("Aún no hay capítulos. Usa “Insertar → Título” en la cinta."), "suave");
    m_sinCapitulos->setObjectName(QStringLiteral("sinCapitulos"));
    // The notice has to be in the list before any row, because crearFila counts back from it: with
    // two rows and the notice count() is 3, and the new row goes in at index 2.
    m_lista->addWidget(m_sinCapitulos);
    raiz->addWidget(m_contenido);
    raiz->addStretch();
}

// Defined here because the header just declares Fila, and destroying the vector of rows needs the
// complete type.
PanelTotalesCapitulo::~PanelTotalesCapitulo() = default;

void PanelTotalesCapitulo::actualizar(const Presupuesto &doc, const ResultadoNumeracion &num,
                                      const TotalesPresupuesto &t)
{
    // In integrated mode the shares are measured against the net and each subtotal is scaled by
    // the factor; otherwise both sides stay at direct cost. Base and subtotal must change together
    // or the percentages lose their meaning.
    const bool integrado = esModoAnalisis(doc);
    const double base = integrado ? t.neto : t.cd;
    const double factor = factorIntegrado(t);
    qsizetype capitulos = 0;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        if (l.tipo != TipoLinea::Titulo)
            continue;
        // capitulos counts the titles found so far and is also the index of the next row, while i
        // runs over the lines of every type. With three rows and five titles, the fourth and fifth
        // titles create theirs here.
        if (capitulos == qsizetype(m_filas.size()))
            m_filas.push_back(crearFila());
        const Fila &f = m_filas[size_t(capitulos++)];
        // Rounded before the share is worked out, so the percentage belongs to the same amount the
        // row displays.
        const double sub
            = integrado ? comun::redondearPeso(num.subtotal(i) * factor) : num.subtotal(i);
        // A budget with a zero or negative base gets 0 % instead of a division by zero; a subtotal
        // of 250 over a base of 1000 gives 25.
        const double part = base > 0 ? sub / base * 100 : 0;
        f.codigo->setText(num.codigo(i));
        f.descripcion->setText(l.descripcion.isEmpty() ? QStringLiteral("—") : l.descripcion);
        f.monto->setText(comun::formatearMonto(sub) + u"  (" + comun::formatearNumero(part, 1, 1)
                         + u"%)");
        f.barra->fijar(part);
        f.caja->setVisible(true);
    }
    // Las filas sobrantes se quitan (borrar capítulos es raro; la memoria no se retiene).
    while (qsizetype(m_filas.size()) > capitulos) {
        // Deleting the box also takes it out of the layout. It goes before pop_back, which
        // discards the last pointer to it. Trimming from the end keeps row n paired with title n.
        delete m_filas.back().caja;
        m_filas.pop_back();
    }
    m_sinCapitulos->setVisible(capitulos == 0);
}

PanelTotalesCapitulo::Fila PanelTotalesCapitulo::crearFila()
{
    Fila f;
    f.caja = new QWidget;
    auto *g = new QGridLayout(f.caja);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    f.codigo = etiqueta({}, "suave");
    f.descripcion = etiqueta({});
    f.descripcion->setTextFormat(Qt::PlainText);
    f.monto = etiqueta({});
    f.monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.barra = new BarraParticipacion;
    g->addWidget(f.codigo, 0, 0);
    g->addWidget(f.descripcion, 0, 1);
    g->addWidget(f.monto, 0, 2);
    g->addWidget(f.barra, 1, 0, 1, 3);
    g->setColumnStretch(1, 1);
    // Antes del aviso de "sin capítulos", que queda siempre al final.
    m_lista->insertWidget(m_lista->count() - 1, f.caja);
    return f;
}

PanelResumenEconomico::PanelResumenEconomico(QWidget *parent)
    : QFrame(parent)
{
    setProperty("clase", QStringLiteral("tarjeta"));
    setObjectName(QStringLiteral("panelResumenEconomico"));
    setFixedWidth(370);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(14, 12, 14, 12);
    raiz->addWidget(etiqueta(QStringLiteral("Resumen económico"), "titulo"));
    m_cuerpo = new QWidget;
    m_grilla = new QGridLayout(m_cuerpo);
    m_grilla->setContentsMargins(0, 4, 0, 0);
    m_grilla->setVerticalSpacing(6);
    m_grilla->setColumnStretch(0, 1);
    // Todas las filas posibles existen desde el principio; cada modo muestra las suyas.
    for (int k = 0; k < NumFilas; ++k) {
        // The rule takes up a grid row but has no label or amount, so both arrays stay null at
        // this index and any loop over the rows has to skip it.
        if (k == FilaRegla) {
            m_regla = new QFrame;
            m_regla->setFrameShape(QFrame::HLine);
            m_grilla->addWidget(m_regla, k, 0, 1, 2);
            continue;
        }
        // The integrated net row needs a normal QLabel, since its note uses rich text and word
        // wrap; the others get the trimming label.
        m_etiquetas[k] = k == FilaNetoIntegrado ? etiqueta({}) : new EtiquetaRecortada;
        m_montos[k] = etiqueta({});
        m_montos[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grilla->addWidget(m_etiquetas[k], k, 0);
        m_grilla->addWidget(m_montos[k], k, 1);
    }
    QFont f = m_etiquetas[FilaTotal]->font();
    f.setPixelSize(15);
    f.setBold(true);
    m_etiquetas[FilaTotal]->setFont(f);
    m_montos[FilaTotal]->setFont(f);
    // These four captions never change, so they are written once here. The remaining ones carry
    // percentages and are written by actualizar.
    ponerTexto(m_etiquetas[FilaTotal], QStringLiteral("Total general"));
    ponerTexto(m_etiquetas[FilaCd], QStringLiteral("Costo directo"));
    ponerTexto(m_etiquetas[FilaGgUt], QStringLiteral("Gastos generales + utilidad"));
    ponerTexto(m_etiquetas[FilaNeto], QStringLiteral("Subtotal neto"));
    raiz->addWidget(m_cuerpo);
    // El diálogo ajusta gastos generales y utilidad; el IVA queda como se creó el documento.
    auto *boton = new QPushButton(QStringLiteral("Ajustar GG y utilidad"));
    boton->setCursor(Qt::PointingHandCursor);
    boton->setObjectName(QStringLiteral("ajustarPorcentajes"));
    connect(boton, &QPushButton::clicked, this, &PanelResumenEconomico::ajustarPorcentajes);
    raiz->addWidget(boton);
    raiz->addStretch();
}

void PanelResumenEconomico::actualizar(const Presupuesto &doc, const TotalesPresupuesto &t)
{
    const ColoresTema &c = coloresActuales();
    // Rows start out as hidden and fijar marks the ones this mode uses; the loop at the end
    // applies the result, so rows left from the previous mode disappear.
    bool visible[NumFilas] = {};
    auto fijar = [&](int k, double valor, const QString &texto = {}) {
        visible[k] = true;
        // Tests for null, not empty: the default argument is a null string, which means the
        // caption from the constructor stays.
        if (!texto.isNull())
            ponerTexto(m_etiquetas[k], texto);
        m_montos[k]->setText(comun::formatearMonto(valor));
    };

    const bool integrado = esModoAnalisis(doc);
    if (integrado) {
        // With overheads at 15 and profit at 10 the note reads "(GG 15% y utilidad 10% integrados
        // en el precio)". With detailed overheads the first percentage is left out.
        QString nota = QStringLiteral("(GG ");
        if (doc.ggModo != GgModo::Detallado)
            nota += pct(doc.ggPct) + u"% ";
        nota += u"y utilidad " + pct(doc.utilidadPct) + u"% integrados en el precio)";
        // La nota va chica y apagada junto a la etiqueta; el texto plano queda para leerla.
        QLabel *e = m_etiquetas[FilaNetoIntegrado];
        e->setTextFormat(Qt::RichText);
        e->setWordWrap(true); // la nota baja a una segunda línea en vez de cortarse
        e->setProperty("textoPlano", QString(u"Subtotal neto " + nota));
        fijar(FilaNetoIntegrado, t.neto,
              u"Subtotal neto <span style='color:" + c.textoSuave.name() + u";font-size:11px'>"
                  + nota.toHtmlEscaped() + u"</span>");
    } else {
        fijar(FilaCd, t.cd);
        // This type of operation shows overheads and profit added together in one row, in place of
        // the two separate ones.
        if (doc.operatoria == Operatoria::Integradas) {
            fijar(FilaGgUt, t.gg + t.ut);
        } else {
            // With detailed overheads the percentage comes from porcentajeGgMostrado, which also
            // takes the totals, and not from the ggPct field of the document.
            const QString gg
                = doc.ggModo == GgModo::Detallado ? QString(
                      u"(detalle · " + comun::formatearNumero(porcentajeGgMostrado(doc, t), 1, 1)
                      + u"%)")
                                                  : QString(u'(' + pct(doc.ggPct) + u"%)");
            QString etiquetaGg = QStringLiteral("Gastos generales ");
            etiquetaGg += gg;
            fijar(FilaGg, t.gg, etiquetaGg);
            fijar(FilaUt, t.ut, u"Utilidad (" + pct(doc.utilidadPct) + u"%)");
        }
        // Marked by hand because fijar also writes an amount, and the rule has no label to receive
        // it.
        visible[FilaRegla] = true;
        fijar(FilaNeto, t.neto);
    }
    fijar(FilaIva, t.iva, u"IVA (" + pct(doc.ivaPct) + u"%)");
    fijar(FilaTotal, t.total);

    // Los colores siguen al tema; la hoja de estilo solo se toca si cambió.
    const QString estiloTotal = u"color:" + c.acento.name() + u";";
    if (m_montos[FilaTotal]->styleSheet() != estiloTotal)
        m_montos[FilaTotal]->setStyleSheet(estiloTotal);
    const QString estiloRegla = u"color:" + c.linea.name() + u";";
    if (m_regla->styleSheet() != estiloRegla)
        m_regla->setStyleSheet(estiloRegla);
    for (int k = 0; k < NumFilas; ++k) {
        if (k == FilaRegla) {
            m_regla->setVisible(visible[k]);
            continue;
        }
        m_etiquetas[k]->setVisible(visible[k]);
        m_montos[k]->setVisible(visible[k]);
    }
}

QList<QPair<QString, QString>> PanelResumenEconomico::filas() const
{
    QList<QPair<QString, QString>> r;
    for (int k = 0; k < NumFilas; ++k) {
        // isHidden looks at the state of the label itself, whereas isVisible would also be false
        // while the panel or its window is not on screen.
        if (k == FilaRegla || m_etiquetas[k]->isHidden())
            continue;
        r.append({textoCompleto(m_etiquetas[k]), m_montos[k]->text()});
    }
    return r;
}

BarraEstadoEditor::BarraEstadoEditor(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("barraEstadoEditor"));
    setProperty("clase", QStringLiteral("tarjeta"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(14, 6, 14, 6);
    m_izquierda = new QLabel;
    m_izquierda->setTextFormat(Qt::RichText);
    m_izquierda->setWordWrap(true);
    // Ignored makes the layout disregard the natural width of the text, so a long line wraps
    // instead of demanding a wider window.
    m_izquierda->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_total = new QLabel;
    m_total->setTextFormat(Qt::RichText);
    l->addWidget(m_izquierda, 1);
    l->addWidget(m_total, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void BarraEstadoEditor::actualizar(const Presupuesto &doc, const TotalesPresupuesto &t)
{
    const ColoresTema &c = coloresActuales();
    int partidas = 0;
    for (const auto &l : doc.lineas)
        partidas += l.esPartida() ? 1 : 0;
    // Cada par etiqueta–monto va sin cortes; en una ventana angosta la barra baja de línea
    // entre pares en vez de cortar el texto o ensanchar el editor.
    auto par = [&](const QString &e, const QString &v) -> QString {
        // "Costo directo:" becomes "Costo&nbsp;directo:", joined to its amount by another
        // non-breaking space.
        QString etiqueta = e;
        etiqueta.replace(u' ', QStringLiteral("&nbsp;"));
        return u"<span style='color:" + c.textoSuave.name() + u"'>" + etiqueta + u"</span>&nbsp;<b>"
               + v + u"</b>";
    };
    // The ordinary space at the end is what gives the line a place to break between pairs.
    const QString sep = QStringLiteral("&nbsp;&nbsp; ");
    QString txt = par(QStringLiteral("Partidas:"), QString::number(partidas)) + sep
                  + par(QStringLiteral("Costo directo:"), comun::formatearMonto(t.cd)) + sep;
    if (esModoAnalisis(doc))
        txt += par(QStringLiteral("Neto (GG+util. integr.):"), comun::formatearMonto(t.neto)) + sep;
    else
        txt += par(QStringLiteral("GG:"), comun::formatearMonto(t.gg)) + sep
               + par(QStringLiteral("Utilidad:"), comun::formatearMonto(t.ut)) + sep;
    txt += par(QStringLiteral("IVA:"), comun::formatearMonto(t.iva));
    m_izquierda->setText(txt);
    m_total->setText(u"<span style='color:" + c.textoSuave.name()
                     + u"'>Total:</span> <b style='color:" + c.acento.name() + u"'>"
                     + comun::formatearMonto(t.total) + u"</b>");
}

QString BarraEstadoEditor::texto() const
{
    QLabel tmp;
    // Undoes the markup of actualizar: non-breaking spaces turn into normal ones and tags are
    // removed, so "IVA:</span>&nbsp;<b>19</b>" becomes "IVA: 19".
    auto plano = [](const QString &html) {
        QString s = html;
        s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        static const QRegularExpression etiquetas(QStringLiteral("<[^>]*>"));
        s.remove(etiquetas);
        return s;
    };
    return plano(m_izquierda->text()) + u"  " + plano(m_total->text());
}

} // namespace zarvo::ui
