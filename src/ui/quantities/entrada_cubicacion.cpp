/*
 * Draws one selectable row of a list, with a warning dot, name, type line, total and delete
 * button, and turns mouse input into the signals elegir and eliminarPedido. The row keeps no copy
 * of the data it was built from: the constructor turns it into labels and a style. Afterwards
 * actualizar() can replace only the total and the dot, so a change of name, type, link or
 * selection needs a new row.
 */
#include "ui/quantities/entrada_cubicacion.h"

#include "core/comun/formato.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace zarvo::quantities;

namespace {

// Texto plano de `px` píxeles (0: el de la lista), suave si se pide.
QLabel *texto(const QString &t, bool suave, int px, int peso)
{
    auto *l = new QLabel(t);
    l->setTextFormat(Qt::PlainText);
    if (suave)
        l->setProperty("clase", u"suave"_s);
    QFont f = l->font();
    if (px > 0)
        f.setPixelSize(px);
    f.setWeight(QFont::Weight(peso));
    l->setFont(f);
    return l;
}

} // namespace

QString EntradaCubicacion::textoTotal(const Cubicacion &c, double total)
{
    return comun::formatearNumero(total, 0, 2) + u' ' + unidadCubicacion(c);
}

EntradaCubicacion::EntradaCubicacion(const Cubicacion &c, const QString &vinculo, double total,
                                     bool elegida, bool difiere, QWidget *parent)
    : QFrame(parent)
{
    const ColoresTema &col = coloresActuales();
    // The style sheet below selects this object name, so it must be set first. The selector also
    // keeps the border and background off the child labels, since QLabel is itself a QFrame and a
    // plain QFrame rule would match it.
    setObjectName(u"entrada_"_s + c.id);
    setCursor(Qt::PointingHandCursor);
    setProperty("elegida", elegida);
    QColor tinte = col.acento;
    // Alpha 28 of 255 is about 11 % opacity, which leaves the accent colour as a light tint behind
    // the text.
    tinte.setAlpha(28);
    setStyleSheet(
        elegida ? u"QFrame#%1 { background: rgba(%2,%3,%4,%5); border: 1px solid %6; "
                  "border-left: 3px solid %7; border-radius: 6px; }"_s.arg(objectName())
                      .arg(tinte.red())
                      .arg(tinte.green())
                      .arg(tinte.blue())
                      .arg(tinte.alpha())
                      .arg(col.linea.name(), col.acento.name())
                : u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }"_s.arg(
                    objectName(), col.superficie.name(), col.linea.name()));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(10, 6, 6, 6);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(1);
    auto *linea1 = new QHBoxLayout;
    linea1->setSpacing(5);
    m_punto = new QLabel;
    m_punto->setObjectName(u"puntoDifiere"_s);
    m_punto->setFixedSize(8, 8);
    m_punto->setStyleSheet(u"background: #c2412f; border-radius: 4px;"_s);
    m_punto->setToolTip(u"La cantidad de la partida no coincide con el total cubicado"_s);
    m_punto->setVisible(difiere);
    linea1->addWidget(m_punto);
    auto *nombre = texto(c.nombre, false, 13, QFont::Medium);
    // Un nombre largo se corta al ancho de la lista; el completo queda en la ayuda.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nombre->setMinimumWidth(40);
    nombre->setToolTip(c.nombre);
    linea1->addWidget(nombre, 1);
    textos->addLayout(linea1);
    auto *tipo = texto(nombreTipo(c.tipoCalculo()) + vinculo, true, 11, QFont::Normal);
    tipo->setObjectName(u"tipoVinculo"_s);
    textos->addWidget(tipo);
    h->addLayout(textos, 1);
    m_total = texto(textoTotal(c, total), false, 0, QFont::Bold);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fixed width keeps totals lined up from row to row, whatever the length of the name
    // beside them.
    m_total->setFixedSize(86, 20);
    h->addWidget(m_total);
    auto *borrar = new QPushButton;
    borrar->setObjectName(u"eliminarCubicacion"_s);
    borrar->setIcon(icono(u"basura"_s, col.textoSuave));
    borrar->setFlat(true);
    borrar->setFixedSize(26, 26);
    borrar->setToolTip(u"Eliminar cubicación"_s);
    connect(borrar, &QPushButton::clicked, this, &EntradaCubicacion::eliminarPedido);
    h->addWidget(borrar);
}

void EntradaCubicacion::actualizar(const QString &textoTotal, bool difiere)
{
    if (m_total->text() != textoTotal)
        m_total->setText(textoTotal);
    // isVisibleTo() tells whether the dot would show once its parent is shown. isVisible() would
    // be false for every dot while the list itself is hidden, and the comparison would then
    // misjudge the current state.
    if (m_punto->isVisibleTo(m_punto->parentWidget()) != difiere)
        m_punto->setVisible(difiere);
}

void EntradaCubicacion::mousePressEvent(QMouseEvent *e)
{
    // Presses on the plain labels reach this handler because they ignore mouse events, while the
    // delete button consumes its own, so deleting does not also select the row. The row must
    // outlive the signal, as the base handler still runs on it afterwards.
    if (e->button() == Qt::LeftButton)
        emit elegir();
    QFrame::mousePressEvent(e);
}

} // namespace zarvo::ui
