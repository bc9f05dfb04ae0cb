/*
 * Builds the small widgets from which quality pages are assembled: fields that report edits
 * through a callback, buttons, labels, cards and grid tables. The field builders load the initial
 * value before connecting, so filling a page does not call back as if the user had typed.
 * Callbacks are moved into connections whose context is the widget itself, so they live as long as
 * it does. The widgets come back without a parent: the caller must put them in a layout or under a
 * parent that will own them.
 */
#include "ui/quality/controles_calidad.h"

#include "core/budget/numeracion.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

QLineEdit *campoTexto(const QString &valor, const QString &placeholder,
                      std::function<void(const QString &)> alCambiar, int ancho)
{
    auto *e = new QLineEdit(valor);
    e->setPlaceholderText(placeholder);
    if (ancho > 0)
        e->setFixedWidth(ancho);
    // textEdited fires only for the user's typing, so a later setText on the field does not reach
    // the callback.
    QObject::connect(e, &QLineEdit::textEdited, e, std::move(alCambiar));
    return e;
}

QLineEdit *campoNumero(double valor, std::function<void(double)> alCambiar, int ancho)
{
    // The shortest form that reads back as the same double: 0.1 shows as "0.1".
    auto *e = new QLineEdit(QString::number(valor, 'g', QLocale::FloatingPointShortest));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(ancho);
    QObject::connect(e, &QLineEdit::textEdited, e, [f = std::move(alCambiar)](const QString &t) {
        bool ok = false;
        const double v = QString(t).replace(u',', u'.').trimmed().toDouble(&ok);
        f(ok && std::isfinite(v) ? v : 0.0);
    });
    return e;
}

QPlainTextEdit *areaTexto(const QString &valor, int lineas,
                          std::function<void(const QString &)> alCambiar)
{
    auto *a = new QPlainTextEdit(valor);
    // The height follows the font: with a line spacing of 16, three lines take 3 * 16 + 14 = 62
    // pixels.
    const int alto = a->fontMetrics().lineSpacing() * lineas + 14;
    a->setFixedHeight(alto);
    // Unlike textEdited, textChanged also fires when code changes the text, and it carries no
    // text, so the lambda reads it from the widget.
    QObject::connect(a, &QPlainTextEdit::textChanged, a,
                     [a, f = std::move(alCambiar)] { f(a->toPlainText()); });
    return a;
}

QComboBox *selector(const QStringList &opciones, int actual, std::function<void(int)> alCambiar,
                    int ancho)
{
    auto *c = new QComboBox;
    c->addItems(opciones);
    c->setCurrentIndex(actual);
    if (ancho > 0)
        c->setFixedWidth(ancho);
    // activated reports only the user's choices, even when the same option is picked again;
    // setCurrentIndex does not trigger it.
    QObject::connect(c, &QComboBox::activated, c, std::move(alCambiar));
    return c;
}

CampoFecha *campoFecha(const QString &iso, std::function<void(const QString &)> alCambiar,
                       int ancho)
{
    auto *f = new CampoFecha;
    f->setTexto(iso);
    if (ancho > 0)
        f->setFixedWidth(ancho);
    QObject::connect(f, &CampoFecha::fechaCambiada, f, std::move(alCambiar));
    return f;
}

QComboBox *selectorPartida(const budget::Presupuesto &doc, const std::optional<QString> &id,
                           const QString &vacio,
                           std::function<void(std::optional<QString>)> alCambiar, int ancho)
{
    auto *c = new QComboBox;
    // The first item added becomes the current one, so this option stays chosen when id is empty
    // or matches no partida.
    c->addItem(vacio);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (!l.esPartida())
            continue;
        const QString desc = l.descripcion.trimmed().isEmpty() ? u"(sin nombre)"_s : l.descripcion;
        // codigo takes the index in doc.lineas, which also counts the lines skipped above, not the
        // position in the selector. The line's id travels as item data for the callback.
        c->addItem(num.codigo(i) + u" · "_s + desc, l.id);
        if (id && *id == l.id)
            c->setCurrentIndex(c->count() - 1);
    }
    if (ancho > 0)
        c->setFixedWidth(ancho);
    QObject::connect(c, &QComboBox::activated, c, [c, f = std::move(alCambiar)](int i) {
        f(i <= 0 ? std::nullopt : std::optional<QString>(c->itemData(i).toString()));
    });
    return c;
}

QPushButton *boton(const QString &texto, const QString &nombreIcono, bool primario)
{
    auto *b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    if (primario)
        b->setProperty("clase", u"primario"_s);
    if (!nombreIcono.isEmpty()) {
        const ColoresTema &c = coloresActuales();
        b->setIcon(icono(nombreIcono, primario ? c.sobreAcento : c.texto));
    }
    return b;
}

QToolButton *botonBorrar(std::function<void()> alBorrar)
{
    auto *b = new QToolButton;
    b->setIcon(icono(u"basura"_s, coloresActuales().negativo));
    b->setToolTip(u"Eliminar"_s);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QToolButton::clicked, b, std::move(alBorrar));
    return b;
}

QLabel *etiquetaPlana(const QString &texto, const QString &clase)
{
    auto *l = new QLabel(texto);
    // Without this, QLabel guesses the format, and a user's text that looks like HTML would be
    // rendered as such.
    l->setTextFormat(Qt::PlainText);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QLabel *pildora(const QString &texto, const QColor &color, bool fondoSuave)
{
    auto *l = etiquetaPlana(texto);
    QColor fondo = color;
    if (fondoSuave)
        fondo.setAlphaF(0.13);
    // The soft background keeps the colour with 13% opacity, written as #AARRGGBB: #336699 gives
    // #21336699 under text in #336699. Otherwise the colour is solid and the text white.
    l->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px;"
                     " font-weight: 600; font-size: 11.5px; }"_s.arg(
                         fondo.name(QColor::HexArgb), fondoSuave ? color.name() : u"#FFFFFF"_s));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

Tarjeta tarjeta(const QString &titulo, const QString &subtitulo)
{
    auto *marco = new QFrame;
    marco->setProperty("clase", u"tarjeta"_s);
    auto *capa = new QVBoxLayout(marco);
    capa->setContentsMargins(16, 14, 16, 16);
    capa->setSpacing(10);
    auto *cab = new QHBoxLayout;
    auto *t = new QLabel;
    t->setTextFormat(Qt::RichText);
    // The label is rich text to mix two sizes, so both texts must be escaped. The subtitle is
    // appended after arg(), so a "%1" inside it stays as written.
    t->setText(u"<span style=\"font-size:14.5px;font-weight:600\">"_s + titulo.toHtmlEscaped()
               + u"</span>"_s
               + (subtitulo.isEmpty() ? QString()
                                      : u" <span style=\"font-size:11.5px;color:%1\">"_s.arg(
                                            coloresActuales().textoSuave.name())
                                            + subtitulo.toHtmlEscaped() + u"</span>"_s));
    cab->addWidget(t, 1);
    auto *botones = new QHBoxLayout;
    botones->setSpacing(6);
    cab->addLayout(botones);
    capa->addLayout(cab);
    auto *cuerpo = new QVBoxLayout;
    cuerpo->setSpacing(8);
    capa->addLayout(cuerpo);
    // Both layouts already belong to marco; they serve to add content and die with it.
    return {marco, botones, cuerpo};
}

// Row 0 holds the headers, so the counter goes up before placing: the first call fills row 1. A
// null cell leaves its column empty. The counter lives in this struct, so adding through two
// copies would put widgets in the same rows.
void TablaWidgets::agregarFila(const QList<QWidget *> &celdas)
{
    ++filas;
    for (qsizetype c = 0; c < celdas.size(); ++c)
        if (celdas.at(c))
            grilla->addWidget(celdas.at(c), filas, int(c), Qt::AlignVCenter);
}

TablaWidgets tablaWidgets(const QStringList &encabezados, const QList<int> &anchos, int anchoMinimo)
{
    auto *w = new QWidget;
    if (anchoMinimo > 0)
        w->setMinimumWidth(anchoMinimo);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    for (qsizetype c = 0; c < encabezados.size(); ++c) {
        auto *l = etiquetaPlana(encabezados.at(c), u"suave"_s);
        l->setStyleSheet(u"font-size: 11px; font-weight: 600;"_s);
        g->addWidget(l, 0, int(c));
        // A column with no width in the list counts as 0 and shares the spare room with the other
        // flexible ones.
        const int ancho = c < anchos.size() ? anchos.at(c) : 0;
        if (ancho > 0)
            g->setColumnMinimumWidth(int(c), ancho);
        else
            g->setColumnStretch(int(c), 1);
    }
    return {w, g, 0};
}

QLabel *vacio(const QString &texto)
{
    auto *l = etiquetaPlana(texto, u"suave"_s);
    l->setWordWrap(true);
    return l;
}

QWidget *desplazableLateral(QWidget *contenido)
{
    auto *s = new QScrollArea;
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(contenido);
    // The height is measured here, once, so the content must be complete before the call. The 18
    // extra pixels leave room for the horizontal bar, since vertical scrolling has no bar.
    s->setMinimumHeight(contenido->sizeHint().height() + 18);
    return s;
}

QWidget *tarjetaVacia(const QString &titulo, const QString &texto)
{
    Tarjeta t = tarjeta(titulo);
    t.cuerpo->addWidget(etiquetaPlana(texto, u"suave"_s));
    return t.marco;
}

} // namespace zarvo::ui
