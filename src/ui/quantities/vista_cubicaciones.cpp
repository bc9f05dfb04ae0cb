#include "ui/quantities/vista_cubicaciones.h"

#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/quantities/detalle_cubicacion.h"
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

// Una entrada de la lista: se elige con un clic.
class EntradaCubicacion : public QFrame
{
public:
    std::function<void()> alElegir;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && alElegir)
            alElegir();
        QFrame::mousePressEvent(e);
    }
};

} // namespace

VistaCubicaciones::VistaCubicaciones(QWidget *parent, store::AlmacenProyectos *proyectos)
    : VistaModulo(parent)
    , m_soporte(new SoporteDocumento(proyectos, this))
{
    // Abrir la vista guarda el documento tal como se cargó (refresca la fecha del proyecto).
    m_soporte->setGuardarAlCargar(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    m_pila = new QStackedWidget;
    raiz->addWidget(m_pila);

    auto *cargando = etiqueta(u"Cargando proyecto…"_s, true);
    cargando->setObjectName(u"cargandoProyecto"_s);
    cargando->setAlignment(Qt::AlignCenter);
    m_pila->addWidget(cargando);

    auto *contenido = new QWidget;
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    // Cabecera: título, resumen, "Enviar todas" con su insignia y las fichas de tipo.
    auto *cab = new QHBoxLayout;
    auto *textos = new QVBoxLayout;
    auto *titulo = etiqueta(u"Cubicaciones"_s);
    QFont ft = titulo->font();
    ft.setPixelSize(18);
    ft.setWeight(QFont::DemiBold);
    titulo->setFont(ft);
    textos->addWidget(titulo);
    m_subtitulo = etiqueta({}, true);
    m_subtitulo->setObjectName(u"resumenCubicaciones"_s);
    textos->addWidget(m_subtitulo);
    cab->addLayout(textos, 1);

    m_enviarTodas = new QPushButton(u"Enviar todas al itemizado"_s);
    m_enviarTodas->setObjectName(u"enviarTodas"_s);
    m_enviarTodas->setIcon(icono(u"flecha-abajo"_s, coloresActuales().texto));
    connect(m_enviarTodas, &QPushButton::clicked, this, &VistaCubicaciones::enviarTodasAlItemizado);
    m_insignia = new QLabel(m_enviarTodas);
    m_insignia->setObjectName(u"insigniaDifieren"_s);
    m_insignia->setAlignment(Qt::AlignCenter);
    m_insignia->setStyleSheet(u"background: #c2412f; color: white; font-weight: bold; "
                              "font-size: 10px; border-radius: 8px; padding: 0 4px;"_s);
    m_insignia->setMinimumSize(16, 16);
    m_insignia->hide();
    cab->addWidget(m_enviarTodas);
    cab->addSpacing(8);
    cab->addWidget(etiqueta(u"Nueva:"_s, true));
    for (TipoCubicacion t : kTiposCubicacion) {
        auto *chip = new QPushButton(nombreTipo(t));
        chip->setObjectName(u"nueva_"_s + claveTipo(t));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(u"QPushButton { border-radius: 12px; padding: 3px 10px; }"_s);
        connect(chip, &QPushButton::clicked, this, [this, t] { crear(t); });
        cab->addWidget(chip);
    }
    v->addLayout(cab);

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
    m_pilaDetalle->addWidget(vacio);
    m_desplazaDetalle = new QScrollArea;
    m_desplazaDetalle->setWidgetResizable(true);
    m_desplazaDetalle->setFrameShape(QFrame::NoFrame);
    m_pilaDetalle->addWidget(m_desplazaDetalle);
    cuerpo->addWidget(m_pilaDetalle, 1);
    v->addLayout(cuerpo, 1);
    m_pila->addWidget(contenido);

    // Con documento, lo redibuja documentoReemplazado; cargado solo cubre la carga fallida.
    connect(m_soporte, &SoporteDocumento::cargado, this, [this] {
        if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
            mostrarDocumento();
    });
    connect(m_soporte, &SoporteDocumento::documentoReemplazado, this,
            &VistaCubicaciones::mostrarDocumento);
    connect(m_soporte, &SoporteDocumento::guardado, this, &VistaModulo::proyectoGuardado);
    connect(m_soporte, &SoporteDocumento::guardadoFallido, this,
            [this](const QString &error) { aviso(mensajeGuardadoFallido(error), false); });
}

void VistaCubicaciones::proyectoCambiado(const QString &idProyecto)
{
    m_idSeleccion.clear();
    m_soporte->cargar(idProyecto);
    mostrarDocumento();
}

bool VistaCubicaciones::confirmarSalida()
{
    return m_soporte->confirmarSalida(this);
}

void VistaCubicaciones::alSalir()
{
    m_soporte->guardarYEsperar();
}

QString VistaCubicaciones::seleccionada() const
{
    for (const Cubicacion &c : m_cubicaciones)
        if (c.id == m_idSeleccion)
            return c.id;
    return m_cubicaciones.isEmpty() ? QString() : m_cubicaciones.constFirst().id;
}

void VistaCubicaciones::resizeEvent(QResizeEvent *e)
{
    VistaModulo::resizeEvent(e);
    // La lista se desplaza pasado el 62 % del alto de la ventana.
    m_desplazaLista->setMaximumHeight(int(window()->height() * 0.62));
}

void VistaCubicaciones::calcularTotales(qsizetype indice)
{
    const budget::Presupuesto &doc = m_soporte->documento();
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
        const auto it = c.partidaId ? m_cantidadesPartida.constFind(*c.partidaId)
                                    : m_cantidadesPartida.cend();
        m_difieren[k]
            = it != m_cantidadesPartida.cend() && std::abs(*it - cantidadEnviada(total)) > 0.005;
    }
}

void VistaCubicaciones::mostrarDocumento()
{
    const bool hay = m_soporte->estado() == SoporteDocumento::Estado::Cargado;
    m_pila->setCurrentIndex(hay ? 1 : 0);
    if (!hay) {
        m_cubicaciones.clear();
        return;
    }
    const budget::Presupuesto &doc = m_soporte->documento();
    if (!m_cambioPropio)
        m_cubicaciones = cubicacionesDe(doc);
    // Una tecla cambia una sola cubicación: solo se recalcula esa.
    calcularTotales(m_cambioPropio ? m_indiceCambiado : -1);
    m_subtitulo->setText(doc.nombre + u" · "_s + QString::number(m_cubicaciones.size())
                         + u" cubicaciones"_s);
    llenarLista();
    mostrarDetalle();
}

void VistaCubicaciones::llenarLista()
{
    const budget::Presupuesto &doc = m_soporte->documento();
    const QList<double> &totales = m_totales;
    const QList<bool> &distintas = m_difieren;
    const int vinculadas
        = int(std::count_if(m_cubicaciones.cbegin(), m_cubicaciones.cend(),
                            [](const Cubicacion &c) { return c.partidaId.has_value(); }));
    const int cuantas = int(distintas.count(true));
    m_enviarTodas->setVisible(vinculadas > 0);
    m_insignia->setText(QString::number(cuantas));
    m_insignia->setVisible(cuantas > 0);
    m_insignia->adjustSize();
    m_insignia->move(m_enviarTodas->width() - m_insignia->width() - 2, 1);

    const QString sel = seleccionada();
    QString firma = sel;
    for (const Cubicacion &c : m_cubicaciones)
        firma += u'|' + c.id + u'/' + c.nombre + u'/' + c.partidaId.value_or(QString());
    if (firma == m_firmaLista && !m_entradas.isEmpty()) {
        // Solo cambiaron cifras: se actualizan en su lugar.
        for (qsizetype k = 0; k < m_cubicaciones.size(); ++k) {
            const Entrada &e = m_entradas.value(m_cubicaciones.at(k).id);
            const QString texto = comun::formatearNumero(totales.at(k), 0, 2) + u' '
                                  + unidadCubicacion(m_cubicaciones.at(k));
            if (e.total->text() != texto)
                e.total->setText(texto);
            if (e.punto->isVisibleTo(e.punto->parentWidget()) != distintas.at(k))
                e.punto->setVisible(distintas.at(k));
        }
        return;
    }
    m_firmaLista = firma;
    m_entradas.clear();

    // Las entradas se borran después: la que recibió el clic aún está en su manejador.
    while (QLayoutItem *it = m_lista->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
        delete it;
    }
    const ColoresTema &col = coloresActuales();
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
        auto *e = new EntradaCubicacion;
        e->setObjectName(u"entrada_"_s + c.id);
        e->setCursor(Qt::PointingHandCursor);
        const bool elegida = c.id == sel;
        e->setProperty("elegida", elegida);
        QColor tinte = col.acento;
        tinte.setAlpha(28);
        e->setStyleSheet(
            elegida
                ? u"QFrame#%1 { background: rgba(%2,%3,%4,%5); border: 1px solid %6; "
                  "border-left: 3px solid %7; border-radius: 6px; }"_s.arg(e->objectName())
                      .arg(tinte.red())
                      .arg(tinte.green())
                      .arg(tinte.blue())
                      .arg(tinte.alpha())
                      .arg(col.linea.name(), col.acento.name())
                : u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }"_s.arg(
                    e->objectName(), col.superficie.name(), col.linea.name()));
        const QString id = c.id;
        e->alElegir = [this, id] {
            seleccionar(id);
        };
        auto *h = new QHBoxLayout(e);
        h->setContentsMargins(10, 6, 6, 6);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(1);
        auto *linea1 = new QHBoxLayout;
        linea1->setSpacing(5);
        auto *punto = new QLabel;
        punto->setObjectName(u"puntoDifiere"_s);
        punto->setFixedSize(8, 8);
        punto->setStyleSheet(u"background: #c2412f; border-radius: 4px;"_s);
        punto->setToolTip(u"La cantidad de la partida no coincide con el total cubicado"_s);
        punto->setVisible(distintas.at(k));
        linea1->addWidget(punto);
        auto *nombre = etiqueta(c.nombre, false, 13);
        QFont fn = nombre->font();
        fn.setWeight(QFont::Medium);
        nombre->setFont(fn);
        // Un nombre largo se corta al ancho de la lista; el completo queda en la ayuda.
        nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        nombre->setMinimumWidth(40);
        nombre->setToolTip(c.nombre);
        linea1->addWidget(nombre, 1);
        textos->addLayout(linea1);
        const qsizetype i = c.partidaId ? partidas.value(*c.partidaId, -1) : -1;
        auto *tipo = etiqueta(nombreTipo(c.tipoCalculo())
                                  + (i >= 0 ? u" · "_s + num.codigo(i) : u" · sin vincular"_s),
                              true, 11);
        tipo->setObjectName(u"tipoVinculo"_s);
        textos->addWidget(tipo);
        h->addLayout(textos, 1);
        auto *total
            = etiqueta(comun::formatearNumero(totales.at(k), 0, 2) + u' ' + unidadCubicacion(c));
        QFont fb = total->font();
        fb.setBold(true);
        total->setFont(fb);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFixedSize(86, 20);
        h->addWidget(total);
        auto *borrar = new QPushButton;
        borrar->setObjectName(u"eliminarCubicacion"_s);
        borrar->setIcon(icono(u"basura"_s, col.textoSuave));
        borrar->setFlat(true);
        borrar->setFixedSize(26, 26);
        borrar->setToolTip(u"Eliminar cubicación"_s);
        connect(borrar, &QPushButton::clicked, this, [this, id] { eliminar(id); });
        h->addWidget(borrar);
        m_lista->addWidget(e);
        m_entradas.insert(c.id, {total, punto});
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
    if (m_detalle && m_detalle->firmaArmada() == DetalleCubicacion::firma(*c)) {
        m_detalle->actualizar(*c, m_soporte->documento());
        return;
    }
    // Otra cubicación u otras filas: los campos se rearman.
    // Con padre desde el principio: un detalle suelto sería una ventana más.
    auto *nuevo = new DetalleCubicacion(*c, m_soporte->documento(), m_desplazaDetalle->viewport());
    connect(nuevo, &DetalleCubicacion::cambiada, this, &VistaCubicaciones::reemplazar);
    connect(nuevo, &DetalleCubicacion::enviarPedido, this, &VistaCubicaciones::enviarSeleccionada);
    connect(nuevo, &DetalleCubicacion::derivadosPedido, this,
            &VistaCubicaciones::cargarDerivadosSeleccionada);
    // El detalle anterior puede estar emitiendo la señal que trajo hasta aquí.
    retirar(m_desplazaDetalle->takeWidget(), this);
    m_desplazaDetalle->setWidget(nuevo);
    m_detalle = nuevo;
}

void VistaCubicaciones::cambiarLista(QList<Cubicacion> lista, qsizetype indice)
{
    budget::Presupuesto copia = m_soporte->documento();
    if (indice >= 0 && copia.cubicaciones && indice < copia.cubicaciones->size()
        && lista.size() == m_cubicaciones.size())
        copia.cubicaciones->replace(indice, lista.at(indice).aJson());
    else
        fijarCubicaciones(copia, lista);
    const bool una = indice >= 0 && lista.size() == m_cubicaciones.size();
    m_cubicaciones = std::move(lista);
    m_cambioPropio = true;
    m_indiceCambiado = una ? indice : -1;
    m_soporte->cambiar(copia);
    m_cambioPropio = false;
    m_indiceCambiado = -1;
}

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
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    QList<Cubicacion> lista = m_cubicaciones;
    const Cubicacion c = crearCubicacion(tipo);
    lista.append(c);
    m_idSeleccion = c.id;
    cambiarLista(std::move(lista));
}

void VistaCubicaciones::seleccionar(const QString &id)
{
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
        m_soporte->cambiar(r.documento);
        m_cambioPropio = false;
    }
    aviso(r.mensaje, r.exito);
}

void VistaCubicaciones::enviarSeleccionada()
{
    const QString id = seleccionada();
    if (!id.isEmpty())
        aplicarEnvio(enviarCantidad(m_soporte->documento(), id));
}

void VistaCubicaciones::cargarDerivadosSeleccionada()
{
    const QString id = seleccionada();
    if (id.isEmpty())
        return;
    if (!cargaReemplazaPrecio(m_soporte->documento(), id)) {
        aplicarEnvio(cargarDerivadosApu(m_soporte->documento(), id));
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
        modal->cerrar();
        aplicarEnvio(cargarDerivadosApu(m_soporte->documento(), id));
    });
    modal->abrir();
}

void VistaCubicaciones::enviarTodasAlItemizado()
{
    aplicarEnvio(enviarTodas(m_soporte->documento()));
}

void VistaCubicaciones::aviso(const QString &texto, bool exito)
{
    mostrarToast(window(), texto, exito ? TipoToast::Exito : TipoToast::Falla);
    emit avisoMostrado(texto);
}

} // namespace zarvo::ui
