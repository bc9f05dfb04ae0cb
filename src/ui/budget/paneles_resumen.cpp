#include "ui/budget/paneles_resumen.h"

#include "budget/formato.h"
#include "ui/frame/tema.h"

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
    return formatearNumero(v, 0, 2);
}

QLabel *etiqueta(const QString &texto, const char *clase = nullptr)
{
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
    explicit BarraParticipacion(double pct)
        : m_pct(std::clamp(pct, 0.0, 100.0))
    {
        setFixedHeight(5);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColoresTema &c = coloresActuales();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.linea);
        p.drawRoundedRect(rect(), 2.5, 2.5);
        p.setBrush(c.acento);
        p.drawRoundedRect(QRectF(0, 0, width() * m_pct / 100, height()), 2.5, 2.5);
    }

private:
    double m_pct;
};

void vaciar(QLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        if (QLayout *sub = it->layout())
            vaciar(sub);
        delete it;
    }
}

} // namespace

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
    m_filas = new QVBoxLayout(m_contenido);
    m_filas->setContentsMargins(0, 4, 0, 0);
    m_filas->setSpacing(6);
    raiz->addWidget(m_contenido);
    raiz->addStretch();
}

void PanelTotalesCapitulo::actualizar(const Presupuesto &doc, const ResultadoNumeracion &num,
                                      const TotalesPresupuesto &t)
{
    vaciar(m_filas);
    const bool integrado = esModoAnalisis(doc);
    const double base = integrado ? t.neto : t.cd;
    const double factor = factorIntegrado(t);
    int capitulos = 0;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        if (l.tipo != TipoLinea::Titulo)
            continue;
        ++capitulos;
        const double sub = integrado ? redondearPeso(num.subtotal(i) * factor) : num.subtotal(i);
        const double part = base > 0 ? sub / base * 100 : 0;
        auto *fila = new QGridLayout;
        fila->setHorizontalSpacing(8);
        fila->setVerticalSpacing(2);
        fila->addWidget(etiqueta(num.codigo(i), "suave"), 0, 0);
        auto *desc = etiqueta(l.descripcion.isEmpty() ? QStringLiteral("—") : l.descripcion);
        fila->addWidget(desc, 0, 1);
        auto *monto = etiqueta(formatearMonto(sub) + u"  (" + formatearNumero(part, 1, 1) + u"%)");
        monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila->addWidget(monto, 0, 2);
        fila->addWidget(new BarraParticipacion(part), 1, 0, 1, 3);
        fila->setColumnStretch(1, 1);
        m_filas->addLayout(fila);
    }
    if (capitulos == 0) {
        auto *vacio = etiqueta(QStringLiteral("Aún no hay capítulos. Usa “Insertar línea → Título”."),
                               "suave");
        vacio->setObjectName(QStringLiteral("sinCapitulos"));
        m_filas->addWidget(vacio);
    }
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
    raiz->addWidget(m_cuerpo);
    auto *boton = new QPushButton(QStringLiteral("Ajustar GG / utilidad / IVA"));
    boton->setCursor(Qt::PointingHandCursor);
    boton->setObjectName(QStringLiteral("ajustarPorcentajes"));
    connect(boton, &QPushButton::clicked, this, &PanelResumenEconomico::ajustarPorcentajes);
    raiz->addWidget(boton);
    raiz->addStretch();
}

void PanelResumenEconomico::actualizar(const Presupuesto &doc, const TotalesPresupuesto &t)
{
    vaciar(m_grilla);
    const ColoresTema &c = coloresActuales();
    int fila = 0;
    auto agregar = [&](const QString &texto, double valor, const QString &nota = {},
                       bool total = false) {
        auto *e = etiqueta(texto);
        auto *m = etiqueta(formatearMonto(valor));
        m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!nota.isEmpty()) {
            e->setText(texto + u"<span style='color:" + c.textoSuave.name()
                       + u";font-size:11px'>" + nota.toHtmlEscaped() + u"</span>");
            e->setTextFormat(Qt::RichText);
            e->setProperty("textoPlano", QString(texto + nota));
        }
        if (total) {
            QFont f = e->font();
            f.setPixelSize(15);
            f.setBold(true);
            e->setFont(f);
            m->setFont(f);
            m->setStyleSheet(u"color:" + c.acento.name() + u";");
        }
        m_grilla->addWidget(e, fila, 0);
        m_grilla->addWidget(m, fila, 1);
        ++fila;
    };
    auto regla = [&] {
        auto *l = new QFrame;
        l->setFrameShape(QFrame::HLine);
        l->setStyleSheet(u"color:" + c.linea.name() + u";");
        m_grilla->addWidget(l, fila++, 0, 1, 2);
    };

    if (esModoAnalisis(doc)) {
        QString nota = QStringLiteral("(GG ");
        if (doc.ggModo != GgModo::Detallado)
            nota += pct(doc.ggPct) + u"% ";
        nota += u"y utilidad " + pct(doc.utilidadPct) + u"% integrados en el precio)";
        agregar(QStringLiteral("Subtotal neto "), t.neto, nota);
    } else {
        agregar(QStringLiteral("Costo directo"), t.cd);
        if (doc.operatoria == Operatoria::Integradas) {
            agregar(QStringLiteral("Gastos generales + utilidad"), t.gg + t.ut);
        } else {
            const QString gg =
                doc.ggModo == GgModo::Detallado
                    ? QString(u"(detalle · " + formatearNumero(porcentajeGgMostrado(doc, t), 1, 1)
                              + u"%)")
                    : QString(u'(' + pct(doc.ggPct) + u"%)");
            agregar(u"Gastos generales " + gg, t.gg);
            agregar(u"Utilidad (" + pct(doc.utilidadPct) + u"%)", t.ut);
        }
        regla();
        agregar(QStringLiteral("Subtotal neto"), t.neto);
    }
    agregar(u"IVA (" + pct(doc.ivaPct) + u"%)", t.iva);
    agregar(QStringLiteral("Total general"), t.total, {}, true);
    m_grilla->setColumnStretch(0, 1);
}

QList<QPair<QString, QString>> PanelResumenEconomico::filas() const
{
    QList<QPair<QString, QString>> r;
    for (int f = 0; f < m_grilla->rowCount(); ++f) {
        auto *a = m_grilla->itemAtPosition(f, 0);
        auto *b = m_grilla->itemAtPosition(f, 1);
        auto *la = a ? qobject_cast<QLabel *>(a->widget()) : nullptr;
        auto *lb = b ? qobject_cast<QLabel *>(b->widget()) : nullptr;
        if (la && lb) {
            const QString plano = la->property("textoPlano").toString();
            r.append({plano.isEmpty() ? la->text() : plano, lb->text()});
        }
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
    m_total = new QLabel;
    m_total->setTextFormat(Qt::RichText);
    l->addWidget(m_izquierda);
    l->addStretch();
    l->addWidget(m_total);
}

void BarraEstadoEditor::actualizar(const Presupuesto &doc, const TotalesPresupuesto &t)
{
    const ColoresTema &c = coloresActuales();
    int partidas = 0;
    for (const auto &l : doc.lineas)
        partidas += l.esPartida() ? 1 : 0;
    auto par = [&](const QString &e, const QString &v) -> QString {
        return u"<span style='color:" + c.textoSuave.name() + u"'>" + e + u"</span> <b>" + v
               + u"</b>";
    };
    const QString sep = QStringLiteral("&nbsp;&nbsp;&nbsp;");
    QString txt = par(QStringLiteral("Partidas:"), QString::number(partidas)) + sep
                  + par(QStringLiteral("Costo directo:"), formatearMonto(t.cd)) + sep;
    if (esModoAnalisis(doc))
        txt += par(QStringLiteral("Neto (GG+util. integr.):"), formatearMonto(t.neto)) + sep;
    else
        txt += par(QStringLiteral("GG:"), formatearMonto(t.gg)) + sep
               + par(QStringLiteral("Utilidad:"), formatearMonto(t.ut)) + sep;
    txt += par(QStringLiteral("IVA:"), formatearMonto(t.iva));
    m_izquierda->setText(txt);
    m_total->setText(u"<span style='color:" + c.textoSuave.name() + u"'>Total:</span> <b style='color:"
                     + c.acento.name() + u"'>" + formatearMonto(t.total) + u"</b>");
}

QString BarraEstadoEditor::texto() const
{
    QLabel tmp;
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
