/*
 * Shows a project's cubicaciones as a list beside the detail of the chosen one, and turns clicks
 * and keystrokes into document edits. Changes to the list go through cambiarLista and sends
 * through aplicarEnvio; both call editar, and the redraw comes back through mostrar, which
 * refreshes totals, then the list, then the detail. That order matters: the list reads m_totales
 * and m_difieren by position, so they must match m_cubicaciones first. m_cambioPropio tells
 * mostrar that the change came from this view, in which case the list already parsed is kept.
 */
#include "ui/quantities/vista_cubicaciones.h"

#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quantities/detalle_cubicacion.h"
#include "ui/quantities/entrada_cubicacion.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using namespace zarvo::quantities;

// Plain text keeps a project name with characters such as < from being read as markup. With px at
// 0 the label keeps its inherited font.
QLabel *etiqueta(const QString &texto, bool suave = false, int px = 0)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (suave)
        l->setProperty("clase", u"suave"_s);
    if (px > 0) {
        QFont f = l->font();
        f.setPixelSize(px);
        l->setFont(f);
    }
    return l;
}

// Un detalle que se reemplaza puede estar en medio de su propia señal: se borra después. Queda
// como hijo oculto de la vista, nunca como ventana suelta (borrar una ventana suelta le quita
// la activación a la principal y con ella el foco del campo que se está escribiendo).
void retirar(QWidget *viejo, QWidget *vista)
{
    if (!viejo)
        return;
    viejo->hide();
    viejo->setParent(vista);
    viejo->hide();
    viejo->deleteLater();
}

} // namespace

VistaCubicaciones::VistaCubicaciones(QWidget *parent, store::AlmacenProyectos *proyectos)
    : VistaDocumento(parent, proyectos, {},
                     {.redibujo = Redibujo::AlReemplazar, .guardarAlCargar = true})
{
    // Cabecera: título, resumen, "Enviar todas" con su insignia y las fichas de tipo.
    m_subtitulo = etiqueta({}, true);
    m_subtitulo->setObjectName(u"resumenCubicaciones"_s);
    QVBoxLayout *v = armar({.titulo = u"Cubicaciones"_s,
                            .estilo = EstiloTitulo::Vista,
                            .bajoTitulo = m_subtitulo,
                            .espacioTextos = -1,
                            .margenes = {20, 16, 20, 16},
                            .desplazable = false,
                            .margenesContenido = {},
                            .espaciado = 12});
    m_enviarTodas = new QPushButton(u"Enviar todas al itemizado"_s);
    m_enviarTodas->setObjectName(u"enviarTodas"_s);
    m_enviarTodas->setIcon(icono(u"flecha-abajo"_s, coloresActuales().texto));
    connect(m_enviarTodas, &QPushButton::clicked, this, &VistaCubicaciones::enviarTodasAlItemizado);
    m_insignia = new QLabel(m_enviarTodas);
    m_insignia->setObjectName(u"insigniaDifieren"_s);
    m_insignia->setAlignment(Qt::AlignCenter);
    m_insignia->setStyleSheet(u"background: #c2412f; color: white; font-weight: bold; "
                              "font-size: 10px; border-radius: 8px; padding: 0 4px;"_s);
    // With an 8 px radius, 16 by 16 gives a circle for one digit; longer counts widen it.
    m_insignia->setMinimumSize(16, 16);
    m_insignia->hide();
    agregarAcciones({m_enviarTodas}, {});
    cabecera()->addSpacing(8);
    agregarAcciones({etiqueta(u"Nueva:"_s, true)}, {});
    for (TipoCubicacion t : kTiposCubicacion) {
        auto *chip = new QPushButton(nombreTipo(t));
        chip->setObjectName(u"nueva_"_s + claveTipo(t));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(u"QPushButton { border-radius: 12px; padding: 3px 10px; }"_s);
        connect(chip, &QPushButton::clicked, this, [this, t] { crear(t); });
        agregarAcciones({chip}, {});
    }

    // Cuerpo: lista de 280 px y detalle.
    auto *cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(14);
    m_desplazaLista = new QScrollArea;
    m_desplazaLista->setObjectName(u"listaCubicaciones"_s);
    m_desplazaLista->setFixedWidth(280);
    m_desplazaLista->setWidgetResizable(true);
    m_desplazaLista->setFrameShape(QFrame::NoFrame);
    m_desplazaLista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lista = new QWidget;
    m_lista = new QVBoxLayout(lista);
    m_lista->setContentsMargins(0, 0, 0, 0);
    m_lista->setSpacing(6);
    m_desplazaLista->setWidget(lista);
    auto *columnaLista = new QVBoxLayout;
    columnaLista->addWidget(m_desplazaLista);
    columnaLista->addStretch();
    cuerpo->addLayout(columnaLista);

    m_pilaDetalle = new QStackedWidget;
    auto *vacio = new QFrame;
    vacio->setObjectName(u"detalleVacio"_s);
    vacio->setProperty("clase", u"tarjeta"_s);
    auto *vv = new QVBoxLayout(vacio);
    vv->addStretch();
    auto *ic = new QLabel;
    ic->setPixmap(pixmapIcono(u"regla"_s, coloresActuales().textoSuave, 40, devicePixelRatioF()));
    ic->setAlignment(Qt::AlignCenter);
    vv->addWidget(ic);
    auto *h = etiqueta(u"Selecciona una cubicación"_s);
    QFont fh = h->font();
    fh.setPixelSize(15);
    fh.setWeight(QFont::DemiBold);
    h->setFont(fh);
    h->setAlignment(Qt::AlignCenter);
    vv->addWidget(h);
    auto *t = etiqueta(u"O crea una nueva eligiendo el oficio arriba."_s, true);
    t->setAlignment(Qt::AlignCenter);
    vv->addWidget(t);
    vv->addStretch();
    // Page 0 is this placeholder and page 1 the scroll area added next; mostrarDetalle switches by
    // those numbers, so the order of the two addWidget calls counts.
    m_pilaDetalle->addWidget(vacio);
    m_desplazaDetalle = new QScrollArea;
    m_desplazaDetalle->setWidgetResizable(true);
    m_desplazaDetalle->setFrameShape(QFrame::NoFrame);
    m_pilaDetalle->addWidget(m_desplazaDetalle);
    cuerpo->addWidget(m_pilaDetalle, 1);
    v->addLayout(cuerpo, 1);
}

void VistaCubicaciones::antesDeCargar()
{
    // Without an id seleccionada falls back to the first cubicación, so a newly loaded project
    // does not inherit the choice made in the previous one.
    m_idSeleccion.clear();
}

void VistaCubicaciones::alFallarGuardado(const QString &error)
{
    aviso(mensajeGuardadoFallido(error), false);
}

// Falls back to the first entry when m_idSeleccion is empty or no longer in the list, and to an
// empty string when there are no entries. Use this to learn what is on screen: m_idSeleccion may
// be empty while a detail is shown.
QString VistaCubicaciones::seleccionada() const
{
    for (const Cubicacion &c : m_cubicaciones)
        if (c.id == m_idSeleccion)
            return c.id;
    return m_cubicaciones.isEmpty() ? QString() : m_cubicaciones.constFirst().id;
}

// In a window 900 px high the list may grow to 558 px before it scrolls.
void VistaCubicaciones::resizeEvent(QResizeEvent *e)
{
    VistaDocumento::resizeEvent(e);
    // La lista se desplaza pasado el 62 % del alto de la ventana.
    m_desplazaLista->setMaximumHeight(int(window()->height() * 0.62));
}

// Fills m_totales and m_difieren, one slot per cubicación. An index in range updates that slot
// alone, provided m_totales already has the right length; otherwise everything is rebuilt,
// including the quantities of the partidas. Right after a fourth cubicación is added m_totales
// still has 3 slots, so the full pass runs.
void VistaCubicaciones::calcularTotales(qsizetype indice)
{
    const budget::Presupuesto &doc = soporte()->documento();
    const bool una = indice >= 0 && indice < m_cubicaciones.size()
                     && m_totales.size() == m_cubicaciones.size();
    if (!una) {
        // Las cantidades de las partidas se indexan una vez; solo cambian con un envío o una
        // carga, que recalculan todo.
        m_cantidadesPartida.clear();
        for (const budget::LineaPresupuesto &l : doc.lineas)
            if (l.esPartida())
                m_cantidadesPartida.insert(l.id, l.cantidad);
        m_totales.resize(m_cubicaciones.size());
        m_difieren.resize(m_cubicaciones.size());
    }
    const qsizetype desde = una ? indice : 0;
    const qsizetype hasta = una ? indice + 1 : m_cubicaciones.size();
    for (qsizetype k = desde; k < hasta; ++k) {
        const Cubicacion &c = m_cubicaciones.at(k);
        const double total = calcularCubicacion(c).total;
        m_totales[k] = total;
        // No link, or a link to a partida that is not in the document, gives cend and counts as no
        // difference.
        const auto it = c.partidaId ? m_cantidadesPartida.constFind(*c.partidaId)
                                    : m_cantidadesPartida.cend();
        // Compares the quantity as it would be sent, not the raw total. If cantidadEnviada gives
        // 12.35 and the partida holds 12.34, the gap of 0.01 exceeds 0.005 and the entry is
        // marked; smaller gaps, such as floating-point noise, are ignored.
        m_difieren[k]
            = it != m_cantidadesPartida.cend() && std::abs(*it - cantidadEnviada(total)) > 0.005;
    }
}

void VistaCubicaciones::mostrarSinDocumento()
{
    m_cubicaciones.clear();
}

// On a load the list is parsed from the document again. On an edit made here m_cubicaciones is
// already current, and m_indiceCambiado says which one changed, or -1 to recalculate them all.
void VistaCubicaciones::mostrar(const budget::Presupuesto &doc)
{
    if (!m_cambioPropio)
        m_cubicaciones = cubicacionesDe(doc);
    // Una tecla cambia una sola cubicación: solo se recalcula esa.
    calcularTotales(m_cambioPropio ? m_indiceCambiado : -1);
    m_subtitulo->setText(doc.nombre + u" · "_s + QString::number(m_cubicaciones.size())
                         + u" cubicaciones"_s);
    llenarLista();
    mostrarDetalle();
}

// Has two modes: if the signature matches the last one, totals and marks are updated inside the
// existing entries; otherwise the entries are rebuilt. calcularTotales must have run for the
// present list.
void VistaCubicaciones::llenarLista()
{
    const budget::Presupuesto &doc = soporte()->documento();
    const QList<double> &totales = m_totales;
    const QList<bool> &distintas = m_difieren;
    const int vinculadas
        = int(std::count_if(m_cubicaciones.cbegin(), m_cubicaciones.cend(),
                            [](const Cubicacion &c) { return c.partidaId.has_value(); }));
    const int cuantas = int(distintas.count(true));
    m_enviarTodas->setVisible(vinculadas > 0);
    m_insignia->setText(QString::number(cuantas));
    m_insignia->setVisible(cuantas > 0);
    // Resized after the text is set and before the move, as the x position depends on its width: a
    // 16 px badge on a 200 px button goes to x = 182.
    m_insignia->adjustSize();
    m_insignia->move(m_enviarTodas->width() - m_insignia->width() - 2, 1);

    const QString sel = seleccionada();
    // With a selected, a linked to p1 and b unlinked, the signature reads a|a/Muro/p1|b/Losa/. A
    // change in one of these parts needs new entries; figures are left out so that typing a
    // measure does not rebuild the list.
    QString firma = sel;
    for (const Cubicacion &c : m_cubicaciones)
        firma += u'|' + c.id + u'/' + c.nombre + u'/' + c.partidaId.value_or(QString());
    if (firma == m_firmaLista && !m_entradas.isEmpty()) {
        // Solo cambiaron cifras: se actualizan en su lugar.
        for (qsizetype k = 0; k < m_cubicaciones.size(); ++k) {
            const Cubicacion &c = m_cubicaciones.at(k);
            m_entradas.value(c.id)->actualizar(EntradaCubicacion::textoTotal(c, totales.at(k)),
                                               distintas.at(k));
        }
        return;
    }
    m_firmaLista = firma;
    m_entradas.clear();

    // Las entradas se borran después: la que recibió el clic aún está en su manejador.
    while (QLayoutItem *it = m_lista->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            // Clearing the name keeps a search by object name from finding a widget that is hidden
            // and waiting to be deleted.
            w->setObjectName(QString());
            w->deleteLater();
        }
        delete it;
    }
    if (m_cubicaciones.isEmpty()) {
        auto *vacio = etiqueta(u"Crea una cubicación con los botones de arriba."_s, true);
        vacio->setObjectName(u"listaVacia"_s);
        vacio->setWordWrap(true);
        m_lista->addWidget(vacio);
        m_lista->addStretch();
        return;
    }
    QHash<QString, qsizetype> partidas;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i)
        if (doc.lineas.at(i).esPartida())
            partidas.insert(doc.lineas.at(i).id, i);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    for (qsizetype k = 0; k < m_cubicaciones.size(); ++k) {
        const Cubicacion &c = m_cubicaciones.at(k);
        // -1 covers both an unlinked cubicación and a link whose partida is gone, and both are
        // shown as unlinked.
        const qsizetype i = c.partidaId ? partidas.value(*c.partidaId, -1) : -1;
        auto *e = new EntradaCubicacion(c, i >= 0 ? u" · "_s + num.codigo(i) : u" · sin vincular"_s,
                                        totales.at(k), c.id == sel, distintas.at(k));
        // The handlers hold a copy of the id, because c refers to an element of m_cubicaciones,
        // which edits replace.
        const QString id = c.id;
        connect(e, &EntradaCubicacion::elegir, this, [this, id] { seleccionar(id); });
        connect(e, &EntradaCubicacion::eliminarPedido, this, [this, id] { eliminar(id); });
        m_lista->addWidget(e);
        m_entradas.insert(c.id, e);
    }
    m_lista->addStretch();
}

void VistaCubicaciones::mostrarDetalle()
{
    const QString sel = seleccionada();
    const Cubicacion *c = nullptr;
    for (const Cubicacion &x : m_cubicaciones)
        if (x.id == sel)
            c = &x;
    if (!c) {
        m_pilaDetalle->setCurrentIndex(0);
        if (m_detalle) {
            retirar(m_desplazaDetalle->takeWidget(), this);
            m_detalle = nullptr;
        }
        return;
    }
    m_pilaDetalle->setCurrentIndex(1);
    // An equal signature means the fields on screen still fit, so they are updated in place and
    // the one being typed in survives.
    if (m_detalle && m_detalle->firmaArmada() == DetalleCubicacion::firma(*c)) {
        m_detalle->actualizar(*c, soporte()->documento());
        return;
    }
    // Otra cubicación u otras filas: los campos se rearman.
    // Con padre desde el principio: un detalle suelto sería una ventana más.
    auto *nuevo = new DetalleCubicacion(*c, soporte()->documento(), m_desplazaDetalle->viewport());
    connect(nuevo, &DetalleCubicacion::cambiada, this, &VistaCubicaciones::reemplazar);
    connect(nuevo, &DetalleCubicacion::enviarPedido, this, &VistaCubicaciones::enviarSeleccionada);
    connect(nuevo, &DetalleCubicacion::derivadosPedido, this,
            &VistaCubicaciones::cargarDerivadosSeleccionada);
    // El detalle anterior puede estar emitiendo la señal que trajo hasta aquí.
    retirar(m_desplazaDetalle->takeWidget(), this);
    // QScrollArea deletes its current widget when given a new one, so the old detail has to be
    // taken out beforehand or it would be destroyed inside its own signal.
    m_desplazaDetalle->setWidget(nuevo);
    m_detalle = nuevo;
}

// Shared path for changes to the list. m_cubicaciones is updated before editar because mostrar
// keeps it as it is while m_cambioPropio is set. Both markers are reset afterwards; left set, they
// would make a later load keep the old list.
void VistaCubicaciones::cambiarLista(QList<Cubicacion> lista, qsizetype indice)
{
    const bool una = indice >= 0 && lista.size() == m_cubicaciones.size();
    m_cubicaciones = std::move(lista);
    m_cambioPropio = true;
    m_indiceCambiado = una ? indice : -1;
    editar([&](budget::Presupuesto &doc) {
        // Replaces a single element, relying on doc.cubicaciones and m_cubicaciones having the
        // same order. Adding or removing changes the length and rewrites the whole list.
        if (una && doc.cubicaciones && indice < doc.cubicaciones->size())
            doc.cubicaciones->replace(indice, m_cubicaciones.at(indice).aJson());
        else
            fijarCubicaciones(doc, m_cubicaciones);
    });
    m_cambioPropio = false;
    m_indiceCambiado = -1;
}

// An edit in the third cubicación is found by id at k = 2 and leads to calcularTotales(2), leaving
// the other totals alone. An id that is not in the list is ignored.
void VistaCubicaciones::reemplazar(const Cubicacion &c)
{
    QList<Cubicacion> lista = m_cubicaciones;
    for (qsizetype k = 0; k < lista.size(); ++k)
        if (lista.at(k).id == c.id) {
            lista[k] = c;
            cambiarLista(std::move(lista), k);
            return;
        }
}

void VistaCubicaciones::crear(TipoCubicacion tipo)
{
    if (!hayDocumento())
        return;
    QList<Cubicacion> lista = m_cubicaciones;
    const Cubicacion c = crearCubicacion(tipo);
    lista.append(c);
    // Set before cambiarLista so that the redraw it sets off already shows the new cubicación.
    m_idSeleccion = c.id;
    cambiarLista(std::move(lista));
}

void VistaCubicaciones::seleccionar(const QString &id)
{
    // Compared with the id on screen, so clicking the first entry while it is shown by default
    // rebuilds nothing. Selecting does not edit the document.
    if (id == seleccionada())
        return;
    m_idSeleccion = id;
    llenarLista();
    mostrarDetalle();
}

void VistaCubicaciones::eliminar(const QString &id)
{
    QList<Cubicacion> lista = m_cubicaciones;
    lista.removeIf([&](const Cubicacion &c) { return c.id == id; });
    if (m_idSeleccion == id)
        m_idSeleccion.clear(); // pasa a la primera que quede
    cambiarLista(std::move(lista));
}

void VistaCubicaciones::aplicarEnvio(const ResultadoEnvio &r)
{
    if (r.cambio) {
        // Los envíos cambian partidas, nunca las cubicaciones ya leídas.
        m_cambioPropio = true;
        // m_indiceCambiado is -1 here, so a redraw during this call reads the partida quantities
        // again and recalculates the differences.
        editar([&](budget::Presupuesto &doc) { doc = r.documento; });
        m_cambioPropio = false;
    }
    aviso(r.mensaje, r.exito);
}

void VistaCubicaciones::enviarSeleccionada()
{
    const QString id = seleccionada();
    if (!id.isEmpty())
        aplicarEnvio(enviarCantidad(soporte()->documento(), id));
}

void VistaCubicaciones::cargarDerivadosSeleccionada()
{
    const QString id = seleccionada();
    if (id.isEmpty())
        return;
    if (!cargaReemplazaPrecio(soporte()->documento(), id)) {
        aplicarEnvio(cargarDerivadosApu(soporte()->documento(), id));
        return;
    }
    // La partida tiene un precio escrito y no tiene análisis: el análisis nuevo lo
    // reemplazaría y esta vista no tiene deshacer.
    auto *cuerpo = new QLabel(
        u"La partida tiene un precio unitario escrito a mano y no tiene análisis. Al cargar los "
        "derivados se crea un análisis con precios en $0 y el precio de la partida pasa a ser el "
        "del análisis.\n\n¿Cargar de todas formas?"_s);
    cuerpo->setTextFormat(Qt::PlainText);
    cuerpo->setWordWrap(true);
    auto *modal = new DialogoModal(this, u"Reemplazar el precio de la partida"_s);
    modal->setObjectName(u"preguntaReemplazarPrecio"_s);
    modal->setCuerpo(cuerpo);
    modal->setAceptar(u"Cargar al APU"_s);
    connect(modal, &DialogoModal::aceptado, this, [this, modal, id] {
        // The document is read again on acceptance instead of being captured when the question
        // opened. The id is a copy, so the load goes to the cubicación the question was about even
        // if the selection has changed.
        modal->cerrar();
        aplicarEnvio(cargarDerivadosApu(soporte()->documento(), id));
    });
    modal->abrir();
}

void VistaCubicaciones::enviarTodasAlItemizado()
{
    aplicarEnvio(enviarTodas(soporte()->documento()));
}

void VistaCubicaciones::aviso(const QString &texto, bool exito)
{
    mostrarToast(window(), texto, exito ? TipoToast::Exito : TipoToast::Falla);
    emit avisoMostrado(texto);
}

} // namespace zarvo::ui
