/*
 * Shows the stored projects in a table from which they can be opened, duplicated or deleted, and
 * lets the user join a shared one with a code. The list comes from the store through recargar(),
 * whose asynchronous reply picks between a status page and the table. Duplicating, deleting and
 * joining also end in recargar(), so the rows come from what the store holds and aren't patched by
 * hand. Opening or creating a project is only requested by signal.
 */
#include "ui/proyectos/vista_proyectos.h"

#include "core/comun/formato.h"
#include "core/store/almacen_proyectos.h"
#include "ui/collab/barra_nube.h"
#include "ui/collab/servicio_nube.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// These values are the column indexes, so their order must match the header labels and the column
// count given to the table in the constructor.
enum Columna { ColNombre, ColArchivo, ColTotal, ColModificado, ColAcciones };
// Role under which the name cell keeps the project id; filaPulsada() reads it back.
constexpr int kRolId = Qt::UserRole + 1;

// "2026-01-05 14:03:27" o "2026-01-05T14:03:27.000Z" → "2026-01-05 14:03".
QString modificadoVisible(QString texto)
{
    // Both forms share their first 16 characters except for the T: 10 for the date, one separator
    // and 5 for the hour and minute. The cut drops seconds, fractions and the Z without converting
    // the time zone, and a shorter text comes out whole.
    texto.replace(u'T', u' ');
    return texto.left(16);
}

QLabel *etiqueta(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    // The detail line can carry an error message from the store, which must be shown literally and
    // not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

VistaProyectos::VistaProyectos(QWidget *parent, store::AlmacenProyectos *almacen)
    : VistaModulo(parent)
    , m_almacen(almacen ? almacen : &store::AlmacenProyectos::instancia())
{
    setObjectName(u"vistaProyectos"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    auto *cabecera = new QHBoxLayout;
    auto *titulo = new QLabel(u"Proyectos"_s, this);
    QFont f = titulo->font();
    f.setPixelSize(17);
    f.setWeight(QFont::DemiBold);
    titulo->setFont(f);
    cabecera->addWidget(titulo);
    cabecera->addStretch(1);
    m_nuevo = new QPushButton(u"Nuevo proyecto"_s, this);
    m_nuevo->setObjectName(u"nuevoProyecto"_s);
    m_nuevo->setProperty("clase", u"primario"_s);
    m_nuevo->setIcon(icono(u"mas"_s, coloresActuales().sobreAcento));
    m_nuevo->setCursor(Qt::PointingHandCursor);
    connect(m_nuevo, &QPushButton::clicked, this, &VistaModulo::nuevoPresupuestoPedido);
    auto *unirme = new QPushButton(icono(u"entrar"_s, coloresActuales().texto),
                                   u"Unirme con un código"_s, this);
    unirme->setObjectName(u"unirmeConCodigo"_s);
    connect(unirme, &QPushButton::clicked, this, &VistaProyectos::alternarUnirse);
    cabecera->addWidget(unirme);
    cabecera->addWidget(m_nuevo);
    v->addLayout(cabecera);

    // Panel para unirse a un proyecto compartido.
    m_servicio = new ServicioNube(this, m_almacen);
    m_panelUnirse = new QFrame(this);
    m_panelUnirse->setProperty("clase", u"tarjeta"_s);
    auto *pv = new QVBoxLayout(m_panelUnirse);
    auto *explica
        = new QLabel(u"Pega el código que te compartió tu colega (ej. <b>ZARVO-4KX9</b>). "
                     "Necesitas tener elegida la <b>misma carpeta compartida</b> "
                     "(Drive/OneDrive) que él, en Configuración."_s);
    explica->setWordWrap(true);
    pv->addWidget(explica);
    auto *fila = new QHBoxLayout;
    m_codigo = new QLineEdit;
    m_codigo->setPlaceholderText(u"ZARVO-XXXXX"_s);
    m_codigo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mayusculasAlEscribir(m_codigo);
    // Enter in the field starts the same request as the button.
    connect(m_codigo, &QLineEdit::returnPressed, this, &VistaProyectos::unirse);
    m_unirse = new QPushButton(u"Unirme"_s);
    m_unirse->setProperty("clase", u"primario"_s);
    connect(m_unirse, &QPushButton::clicked, this, &VistaProyectos::unirse);
    auto *cancelar = new QPushButton(u"Cancelar"_s);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        m_panelUnirse->hide();
        m_error->hide();
    });
    fila->addWidget(m_codigo, 1);
    fila->addWidget(m_unirse);
    fila->addWidget(cancelar);
    pv->addLayout(fila);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(
        u"color: #C2412F; background: rgba(194,65,47,0.10); border-radius: 8px; padding: 6px 10px;"_s);
    m_error->hide();
    pv->addWidget(m_error);
    m_panelUnirse->hide();
    v->addWidget(m_panelUnirse);

    // The status page must be added first and the table second: mostrarEstado(), mostrarLista()
    // and textoEstado() use the indexes 0 and 1.
    m_paginas = new QStackedWidget(this);
    // Página 0: cargando, vacío o error.
    auto *estado = new QWidget(m_paginas);
    auto *ve = new QVBoxLayout(estado);
    ve->setContentsMargins(0, 40, 0, 40);
    auto *carpeta = new QLabel(estado);
    carpeta->setAlignment(Qt::AlignHCenter);
    carpeta->setPixmap(
        pixmapIcono(u"carpeta-abierta"_s, coloresActuales().textoSuave, 40, devicePixelRatioF()));
    m_titulo = etiqueta(u"Cargando…"_s, estado);
    m_titulo->setObjectName(u"estadoProyectos"_s);
    QFont ft = m_titulo->font();
    ft.setPixelSize(15);
    ft.setWeight(QFont::DemiBold);
    m_titulo->setFont(ft);
    m_detalle = etiqueta(QString(), estado);
    m_detalle->setProperty("clase", u"suave"_s);
    ve->addWidget(carpeta);
    ve->addWidget(m_titulo);
    ve->addWidget(m_detalle);
    ve->addStretch(1);
    m_paginas->addWidget(estado);

    // Página 1: la tabla.
    m_tabla = new QTableWidget(0, 5, m_paginas);
    m_tabla->setObjectName(u"tablaProyectos"_s);
    m_tabla->setHorizontalHeaderLabels(
        {u"Proyecto"_s, u"Archivo"_s, u"Total"_s, u"Modificado"_s, {}});
    m_tabla->horizontalHeaderItem(ColTotal)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setShowGrid(false);
    m_tabla->setCursor(Qt::PointingHandCursor);
    // Rows of 38 px leave room for the 30 px action buttons and the 20 px code chip.
    m_tabla->verticalHeader()->setDefaultSectionSize(38);
    QHeaderView *h = m_tabla->horizontalHeader();
    h->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    h->setSectionResizeMode(ColArchivo, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(ColTotal, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(ColModificado, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(ColAcciones, QHeaderView::Fixed);
    // Fits the two buttons of each row: 2 × 30 px, 4 px between them and 4 px of margin at each
    // side make 72 px.
    h->resizeSection(ColAcciones, 80);
    connect(m_tabla, &QTableWidget::cellClicked, this, &VistaProyectos::filaPulsada);
    m_paginas->addWidget(m_tabla);
    v->addWidget(m_paginas, 1);
    m_paginas->setMinimumHeight(300);
}

// The id is ignored because the list is the same whichever project is current. The constructor
// doesn't read the store, so this call is also what fills the view the first time.
void VistaProyectos::proyectoCambiado(const QString &)
{
    recargar();
}

QString VistaProyectos::textoEstado() const
{
    return m_paginas->currentIndex() == 0 ? m_titulo->text() : QString();
}

void VistaProyectos::recargar()
{
    // Number of this request, compared again when the reply arrives. If request 4 is answered
    // after request 5 has been issued, 4 no longer equals m_consulta and the old list is dropped;
    // m_cargando stays true until 5 is answered.
    const quint64 consulta = ++m_consulta;
    m_cargando = true;
    // A table that already has rows isn't swapped for the loading page, which avoids a flicker on
    // the reload after duplicating or deleting.
    if (m_tabla->rowCount() == 0)
        mostrarEstado(u"Cargando…"_s, QString());
    // Passing `this` as context runs the reply in the thread of the view and drops it if the view
    // has been destroyed meanwhile.
    m_almacen->listarProyectos().then(this, [this, consulta](
                                                const store::ResultadoBd<QList<store::FilaProyecto>>
                                                    &r) {
        if (consulta != m_consulta)
            return;
        m_cargando = false;
        if (!r)
            // Una lista que no se pudo leer no es una lista vacía: se dice.
            mostrarEstado(u"No se pudo leer la lista de proyectos"_s, r.error());
        else if (r->isEmpty())
            mostrarEstado(
                u"Sin proyectos"_s,
                u"Crea tu primer presupuesto con “Nuevo proyecto”, o únete a uno con un código."_s);
        else
            mostrarLista(*r);
        // Sent after the page is chosen, and also for an error or an empty list; only an outdated
        // reply leaves without it.
        emit listaCargada();
    });
}

void VistaProyectos::mostrarEstado(const QString &titulo, const QString &detalle)
{
    m_titulo->setText(titulo);
    m_detalle->setText(detalle);
    m_detalle->setVisible(!detalle.isEmpty());
    m_paginas->setCurrentIndex(0);
}

void VistaProyectos::mostrarLista(const QList<store::FilaProyecto> &filas)
{
    const ColoresTema &c = coloresActuales();
    // Rows are rebuilt from nothing, so the code chip of an earlier list can't remain over another
    // project that now falls in the same row.
    m_tabla->clearContents();
    m_tabla->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const store::FilaProyecto &p = filas.at(i);
        // Celdas de texto de QTableWidget: nunca se interpretan como marcado.
        auto *nombre
            = new QTableWidgetItem(p.nombre.trimmed().isEmpty() ? u"(sin nombre)"_s : p.nombre);
        // The id travels with the cell, so a click doesn't need the list, which isn't kept. A
        // blank name is replaced only in what is shown.
        nombre->setData(kRolId, p.id);
        QFont fn = nombre->font();
        fn.setWeight(QFont::Medium);
        nombre->setFont(fn);
        auto *archivo = new QTableWidgetItem(p.archivo.trimmed().isEmpty() ? u"—"_s : p.archivo);
        archivo->setForeground(c.textoSuave);
        auto *total = new QTableWidgetItem(comun::formatearMonto(p.total));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *modificado = new QTableWidgetItem(modificadoVisible(p.modificado));
        modificado->setForeground(c.textoSuave);
        QFont fm = modificado->font();
        fm.setPixelSize(11);
        modificado->setFont(fm);
        m_tabla->setItem(i, ColNombre, nombre);
        // Proyecto compartido: el nombre con la ficha verde de su código.
        if (const auto reg = m_servicio->registro(p.id); reg && reg->compartido()) {
            auto *celda = new QWidget(m_tabla);
            // Without this the widget would take the clicks meant for the cell, cellClicked
            // wouldn't be raised and a shared project couldn't be opened by its name.
            celda->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *hc = new QHBoxLayout(celda);
            hc->setContentsMargins(4, 0, 6, 0);
            auto *n = new QLabel(nombre->text());
            n->setTextFormat(Qt::PlainText);
            n->setFont(fn);
            auto *ficha = new QLabel(reg->codigo);
            ficha->setTextFormat(Qt::PlainText);
            ficha->setObjectName(u"fichaCodigo"_s);
            ficha->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            ficha->setToolTip(u"Compartido · "_s + reg->codigo);
            ficha->setFixedHeight(20);
            ficha->setStyleSheet(
                u"#fichaCodigo { color: #2E8B57; background: rgba(46,139,87,0.12); border-radius: 6px; padding: 1px 6px; }"_s);
            auto *nube = new QLabel;
            nube->setPixmap(pixmapIcono(u"nube"_s, QColor(u"#2E8B57"_s), 14, devicePixelRatioF()));
            hc->addWidget(n);
            hc->addWidget(nube);
            hc->addWidget(ficha);
            hc->addStretch(1);
            // The widget above already draws the name, so the cell's own text is made invisible to
            // avoid seeing it twice. The item has to stay because it holds the project id.
            nombre->setForeground(Qt::transparent);
            m_tabla->setCellWidget(i, ColNombre, celda);
        }
        m_tabla->setItem(i, ColArchivo, archivo);
        m_tabla->setItem(i, ColTotal, total);
        m_tabla->setItem(i, ColModificado, modificado);

        auto *acciones = new QWidget(m_tabla);
        auto *ha = new QHBoxLayout(acciones);
        ha->setContentsMargins(4, 0, 4, 0);
        ha->setSpacing(4);
        auto boton = [&](const QString &nombreIcono, const QString &tip, const QColor &color) {
            auto *b = new QToolButton(acciones);
            // The object name depends on the icon: "copiar" gives the duplicate button and
            // anything else the delete one. A third action would need its own case.
            b->setObjectName(nombreIcono == u"copiar"_s ? u"duplicarProyecto"_s
                                                        : u"eliminarProyecto"_s);
            b->setIcon(icono(nombreIcono, color));
            b->setToolTip(tip);
            b->setAutoRaise(true);
            b->setFixedSize(30, 30);
            b->setCursor(Qt::PointingHandCursor);
            ha->addWidget(b);
            return b;
        };
        // Copied for the click handlers: `p` refers to the list of the reply, which is gone when
        // the user presses a button.
        const QString id = p.id;
        // Takes the text as shown, so the delete question says "(sin nombre)" for a blank name.
        const QString nombreProyecto = nombre->text();
        connect(boton(u"copiar"_s, u"Duplicar"_s, c.textoSuave), &QToolButton::clicked, this,
                [this, id] { duplicar(id); });
        connect(boton(u"basura"_s, u"Eliminar"_s, c.negativo), &QToolButton::clicked, this,
                [this, id, nombreProyecto] { pedirEliminar(id, nombreProyecto); });
        m_tabla->setCellWidget(i, ColAcciones, acciones);
    }
    m_paginas->setCurrentIndex(1);
}

void VistaProyectos::filaPulsada(int fila, int columna)
{
    // A click in the gap around the buttons must not open the project.
    if (columna == ColAcciones)
        return;
    if (QTableWidgetItem *item = m_tabla->item(fila, ColNombre))
        emit abrirProyectoPedido(item->data(kRolId).toString());
}

void VistaProyectos::duplicar(const QString &id)
{
    m_almacen->duplicarProyecto(id).then(
        this, [this](const store::ResultadoBd<std::optional<QString>> &r) {
            if (!r)
                mostrarToast(window(), u"No se pudo duplicar el proyecto: "_s + r.error(),
                             TipoToast::Falla);
            // Reloads after a failure too, so the table matches the store in either case. The copy
            // appears in the list without becoming the current project.
            recargar();
        });
}

void VistaProyectos::pedirEliminar(const QString &id, const QString &nombre)
{
    auto *d = new DialogoModal(this, u"Eliminar proyecto"_s);
    auto *texto = new QLabel(u"¿Eliminar el proyecto «%1»? Se borra con todo su contenido y no se "
                             "puede deshacer."_s.arg(nombre));
    texto->setObjectName(u"textoEliminar"_s);
    // The project name is part of this text; a name such as "<b>Casa</b>" must appear literally.
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    texto->setContentsMargins(18, 14, 18, 14);
    d->setCuerpo(texto);
    d->setAncho(440);
    d->setAceptar(u"Eliminar"_s);
    // The only path to eliminar(): closing the dialog in another way leaves the project alone. The
    // id was copied when the dialog opened, so a reload behind it doesn't change which project is
    // deleted.
    connect(d, &DialogoModal::aceptado, this, [this, d, id] {
        d->cerrar();
        eliminar(id);
    });
    d->abrir();
}

void VistaProyectos::eliminar(const QString &id)
{
    m_almacen->eliminarProyecto(id).then(this, [this, id](const store::ResultadoBd<void> &r) {
        if (!r) {
            mostrarToast(window(), u"No se pudo eliminar el proyecto: "_s + r.error(),
                         TipoToast::Falla);
        } else {
            // Announced only once the store confirms, since the frame may drop its current project
            // on this signal and must not do so for one that still exists.
            emit proyectoEliminado(id);
        }
        recargar();
    });
}

void VistaProyectos::alternarUnirse()
{
    m_panelUnirse->setVisible(!m_panelUnirse->isVisible());
    // An error from an earlier attempt is cleared on opening and on closing, while the typed code
    // is kept until a join succeeds.
    m_error->hide();
    if (m_panelUnirse->isVisible())
        m_codigo->setFocus();
}

QString VistaProyectos::errorUnirse() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // a parent isn't on screen, and the message would be lost.
    return m_error->isHidden() ? QString() : m_error->text();
}

void VistaProyectos::unirse()
{
    // Disabling the button doesn't stop the Enter key in the field, so a second request is held
    // back here.
    if (m_servicio->ocupado())
        return;
    // Set before the request because the reply restores both properties; done afterwards, a reply
    // that came at once would leave the button disabled.
    m_unirse->setText(u"Buscando…"_s);
    m_unirse->setEnabled(false);
    m_servicio->unirse(m_codigo->text(), [this](const collab::ResultadoUnirse &r) {
        m_unirse->setText(u"Unirme"_s);
        m_unirse->setEnabled(true);
        if (!r.ok) {
            // El error queda bajo el campo y el panel sigue abierto.
            m_error->setText(r.error);
            m_error->show();
            return;
        }
        m_panelUnirse->hide();
        m_error->hide();
        m_codigo->clear();
        recargar();
        // Goes last because opening a project switches to another view and the frame destroys the
        // one it leaves; nothing after this touches the members.
        emit abrirProyectoPedido(r.id);
    });
}

} // namespace zarvo::ui
