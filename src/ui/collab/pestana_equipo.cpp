/*
 * Builds the team panel, with its cards and the form for a new colleague, and the panel with the
 * log of changes. Both only display the list passed to their mostrar() and keep no copy of it. The
 * team panel reports what the user asks for with the signals agregarPedido and quitarPedido, and
 * its cards change when mostrar() is called again with the updated list. The small helpers at the
 * top give both panels the same titles and draw the avatars.
 */
#include "ui/collab/pestana_equipo.h"

#include "ui/collab/piezas_colab.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using colab::etiqueta;
using colab::tarjeta;

// The label's own font is copied and only its weight changed, so family and size stay as they
// were.
QLabel *tituloNegrita(const QString &texto)
{
    auto *l = etiqueta(texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The pixmap has lado * escala real pixels but is drawn in logical units, which keeps it sharp on
// dense screens. With lado 30 and escala 2 it has 60 x 60 pixels, while the circle is still drawn
// as 30 x 30.
QPixmap avatar(const QString &nombre, const QColor &color, int lado, qreal escala)
{
    QPixmap p(QSize(lado, lado) * escala);
    // The ratio must be set before the painter is opened, because the painter takes its coordinate
    // system from it.
    p.setDevicePixelRatio(escala);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawEllipse(QRectF(0, 0, lado, lado));
    QFont f;
    f.setBold(true);
    // Integer arithmetic: for a side of 30, 30 * 45 / 100 gives 13, with the fraction dropped.
    // Multiplying first matters, since 45 / 100 alone would be 0.
    f.setPixelSize(lado * 45 / 100);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, collab::inicial(nombre));
    return p;
}

} // namespace

// Creates the fixed parts only. The cards' grid starts empty and is filled by mostrar(), which
// also decides whether the "no colleagues" text is seen.
PestanaEquipo::PestanaEquipo(QWidget *parent)
    : QWidget(parent)
{
    auto *ev = new QVBoxLayout(this);
    auto *cardEquipo = tarjeta();
    auto *cev = new QVBoxLayout(cardEquipo);
    cev->addWidget(tituloNegrita(u"Equipo de trabajo"_s));
    m_sinColegas = etiqueta(u"Aún no hay colegas. Agrega el primero abajo."_s, u"suave"_s);
    cev->addWidget(m_sinColegas);
    m_tarjetas = new QWidget;
    m_rejilla = new QGridLayout(m_tarjetas);
    m_rejilla->setContentsMargins(0, 0, 0, 0);
    cev->addWidget(m_tarjetas);
    ev->addWidget(cardEquipo);

    auto *form = tarjeta();
    auto *fv = new QVBoxLayout(form);
    auto *tituloForm = new QHBoxLayout;
    auto *mas = new QLabel;
    mas->setPixmap(pixmapIcono(u"mas"_s, coloresActuales().acento, 16, devicePixelRatioF()));
    tituloForm->addWidget(mas);
    tituloForm->addWidget(
        tituloNegrita(u"Nuevo colega (queda disponible en todos tus proyectos)"_s));
    tituloForm->addStretch(1);
    fv->addLayout(tituloForm);
    auto *campos = new QHBoxLayout;
    m_nombre = new QLineEdit;
    m_nombre->setPlaceholderText(u"Nombre"_s);
    m_rol = new QLineEdit;
    m_rol->setPlaceholderText(u"Rol (Jefe de terreno, ITO…)"_s);
    m_correo = new QLineEdit;
    m_correo->setPlaceholderText(u"Correo (opcional)"_s);
    auto *agregar = new QPushButton(u"Agregar"_s);
    agregar->setProperty("clase", u"primario"_s);
    // The texts are emitted exactly as typed, without trimming or checking, so that is up to the
    // receiver. The fields keep their content until limpiarFormulario() is called.
    connect(agregar, &QPushButton::clicked, this,
            [this] { emit agregarPedido(m_nombre->text(), m_rol->text(), m_correo->text()); });
    for (QWidget *w : {static_cast<QWidget *>(m_nombre), static_cast<QWidget *>(m_rol),
                       static_cast<QWidget *>(m_correo), static_cast<QWidget *>(agregar)})
        campos->addWidget(w);
    fv->addLayout(campos);
    ev->addWidget(form);
    // The stretch takes the spare height, so both cards stay at the top at their natural size.
    ev->addStretch(1);
}

void PestanaEquipo::limpiarFormulario()
{
    m_nombre->clear();
    m_rol->clear();
    m_correo->clear();
}

// Discards all the cards and builds them again from the list, so no state kept in a card survives
// a call.
void PestanaEquipo::mostrar(const QList<collab::Colega> &equipo)
{
    // takeAt() only detaches the item from the layout, so both the card and the layout item must
    // be deleted here. Deleting the card also deletes the labels and the button inside it. The
    // loop ends when takeAt(0) returns null on an empty grid.
    while (QLayoutItem *it = m_rejilla->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    m_sinColegas->setVisible(equipo.isEmpty());
    const ColoresTema &c = coloresActuales();
    for (qsizetype i = 0; i < equipo.size(); ++i) {
        const collab::Colega col = equipo.at(i);
        auto *t = tarjeta();
        t->setMinimumWidth(260);
        auto *h = new QHBoxLayout(t);
        auto *av = new QLabel;
        av->setPixmap(avatar(col.nombre, QColor(col.color), 30, devicePixelRatioF()));
        h->addWidget(av);
        auto *tv = new QVBoxLayout;
        auto *nombre = etiqueta(col.nombre);
        QFont f = nombre->font();
        f.setPixelSize(13);
        f.setWeight(QFont::Medium);
        nombre->setFont(f);
        tv->addWidget(nombre);
        // The role always has something in its place, while the mail is added only if present: a
        // colleague with neither shows just "—".
        tv->addWidget(etiqueta((col.rol.isEmpty() ? u"—"_s : col.rol)
                                   + (col.correo.isEmpty() ? QString() : u" · "_s + col.correo),
                               u"suave"_s));
        h->addLayout(tv, 1);
        auto *quitar = new QToolButton;
        quitar->setIcon(icono(u"basura"_s, c.textoSuave));
        quitar->setAutoRaise(true);
        quitar->setToolTip(u"Quitar"_s);
        connect(quitar, &QToolButton::clicked, this,
                [this, id = col.id] { emit quitarPedido(id); });
        h->addWidget(quitar);
        // Three cards per row, filled from left to right: the fifth, i = 4, goes to row 1, column
        // 1, and the seventh, i = 6, opens row 2.
        m_rejilla->addWidget(t, int(i / 3), int(i % 3));
    }
}

// The panel is itself the card, hence the "clase" property on this widget and not on an inner
// frame. The empty text and the table share the layout, and mostrar() shows one or the other.
PestanaBitacora::PestanaBitacora(QWidget *parent)
    : QFrame(parent)
{
    setProperty("clase", u"tarjeta"_s);
    auto *bv = new QVBoxLayout(this);
    bv->addWidget(tituloNegrita(u"Bitácora · últimos cambios"_s));
    m_vacia = etiqueta(u"Sin actividad registrada todavía. Al asignar responsables o "
                       "cambiar estados, quedará el registro aquí."_s,
                       u"suave"_s);
    m_vacia->setWordWrap(true);
    bv->addWidget(m_vacia);
    m_tabla = new QTableWidget(0, 3);
    m_tabla->horizontalHeader()->hide();
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setShowGrid(false);
    // The author column starts at 140 px, the time takes the width of its content and the text
    // receives what is left.
    m_tabla->setColumnWidth(0, 140);
    m_tabla->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_tabla->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    bv->addWidget(m_tabla, 1);
}

// Shows the entries in the order they arrive, without sorting or limiting them.
void PestanaBitacora::mostrar(const QList<collab::EntradaBitacora> &bitacora)
{
    m_vacia->setVisible(bitacora.isEmpty());
    m_tabla->setVisible(!bitacora.isEmpty());
    // The rows must exist before setItem() fills them. A shorter list removes the surplus rows
    // together with their items.
    m_tabla->setRowCount(int(bitacora.size()));
    const ColoresTema &c = coloresActuales();
    for (int i = 0; i < bitacora.size(); ++i) {
        const auto &e = bitacora.at(i);
        auto *autor = new QTableWidgetItem(e.autor);
        // The fonts start from the table's own, so the author differs only in weight and the time
        // only in size.
        QFont f = m_tabla->font();
        f.setBold(true);
        autor->setFont(f);
        auto *hora = new QTableWidgetItem(collab::fechaHoraBitacora(e.ts));
        hora->setForeground(c.textoSuave);
        QFont fh = m_tabla->font();
        fh.setPixelSize(11);
        hora->setFont(fh);
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // calls need no cleanup here.
        m_tabla->setItem(i, 0, autor);
        m_tabla->setItem(i, 1, new QTableWidgetItem(e.texto));
        m_tabla->setItem(i, 2, hora);
    }
}

} // namespace zarvo::ui
