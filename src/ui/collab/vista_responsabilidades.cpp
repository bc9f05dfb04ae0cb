#include "ui/collab/vista_responsabilidades.h"

#include "core/collab/intercambio.h"
#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "core/store/almacen_proyectos.h"
#include "ui/collab/barra_nube.h"
#include "ui/collab/modelo_responsabilidades.h"
#include "ui/collab/servicio_nube.h"
#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
constexpr int kToastMs = 1600;

QLabel *etiqueta(const QString &texto, const QString &clase = {})
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QFrame *tarjeta()
{
    auto *f = new QFrame;
    f->setProperty("clase", u"tarjeta"_s);
    return f;
}

QPixmap avatar(const QString &nombre, const QColor &color, int lado, qreal escala)
{
    QPixmap p(QSize(lado, lado) * escala);
    p.setDevicePixelRatio(escala);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawEllipse(QRectF(0, 0, lado, lado));
    QFont f;
    f.setBold(true);
    f.setPixelSize(lado * 45 / 100);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, collab::inicial(nombre));
    return p;
}

// Sin responsable en este equipo: se filtra por este valor.
const QString kFueraDelEquipo = u"\x01fuera"_s;
} // namespace

VistaResponsabilidades::VistaResponsabilidades(QWidget *parent, store::AlmacenProyectos *almacen,
                                               comun::AlmacenAjustes *ajustes)
    : VistaModulo(parent)
    , m_ajustes(ajustes ? ajustes : &comun::ajustes())
{
    m_soporte = new SoporteDocumento(almacen, this);
    m_servicio = new ServicioNube(this, m_soporte->almacen(), m_ajustes);
    m_modelo = new ModeloResponsabilidades(
        [this](const QString &key, const collab::CambiosAsignacion &c) { aplicar(key, c); }, this);
    armar();
    connect(m_soporte, &SoporteDocumento::cargado, this, [this] {
        mostrar();
        m_barra->setProyecto(m_soporte->estado() == SoporteDocumento::Estado::Cargado
                                 ? m_soporte->idProyecto()
                                 : QString());
    });
    connect(m_soporte, &SoporteDocumento::guardado, this, &VistaModulo::proyectoGuardado);
    connect(m_soporte, &SoporteDocumento::guardadoFallido, this, [this](const QString &e) {
        mostrarToast(window(), mensajeGuardadoFallido(e), TipoToast::Falla, 4000);
    });
    m_barra->setFuente({
        [this] { return m_soporte->estado() == SoporteDocumento::Estado::Cargado; },
        [this] {
            m_pedidosAlEmpezar = m_soporte->guardadosPedidos();
            return m_soporte->documento();
        },
        [this] { return m_soporte->revision(); },
        [this](const budget::Presupuesto &d, bool editado) { recibir(d, editado); },
    });
}

void VistaResponsabilidades::armar()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    m_paginas = new QStackedWidget;
    raiz->addWidget(m_paginas);
    auto *cargando = etiqueta(u"Cargando proyecto…"_s, u"suave"_s);
    cargando->setAlignment(Qt::AlignCenter);
    m_paginas->addWidget(cargando);

    auto *desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto *contenido = new QWidget;
    desplazable->setWidget(contenido);
    m_paginas->addWidget(desplazable);
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(12);

    auto *cabeza = new QHBoxLayout;
    auto *iconoTitulo = new QLabel;
    iconoTitulo->setPixmap(
        pixmapIcono(u"usuarios"_s, coloresActuales().acento, 22, devicePixelRatioF()));
    cabeza->addWidget(iconoTitulo);
    cabeza->addWidget(etiqueta(u"Responsabilidades"_s, u"titulo"_s));
    cabeza->addStretch(1);
    v->addLayout(cabeza);
    m_proyecto = etiqueta(QString(), u"suave"_s);
    v->addWidget(m_proyecto);

    m_barra = new BarraNube(m_servicio);
    v->addWidget(m_barra);

    auto *tiles = new QHBoxLayout;
    const QStringList titulos{u"Procesos"_s, u"Con responsable"_s, u"Pendientes"_s, u"Aprobados"_s};
    for (int i = 0; i < 4; ++i) {
        auto *t = tarjeta();
        auto *tv = new QVBoxLayout(t);
        tv->setContentsMargins(14, 10, 14, 10);
        tv->addWidget(etiqueta(titulos.at(i), u"suave"_s));
        m_valores[i] = etiqueta(u"0"_s);
        QFont f = m_valores[i]->font();
        f.setPixelSize(22);
        f.setBold(true);
        m_valores[i]->setFont(f);
        tv->addWidget(m_valores[i]);
        tiles->addWidget(t);
    }
    v->addLayout(tiles);

    m_pestanas = new QTabWidget;
    v->addWidget(m_pestanas, 1);

    // Pestaña Responsabilidades.
    m_paginaMatriz = new QStackedWidget;
    auto *sinEquipo = tarjeta();
    auto *se = new QVBoxLayout(sinEquipo);
    auto *aviso = new QLabel(u"Primero agrega a tu <b>Equipo</b> (pestaña de arriba) para poder "
                             "asignar responsables."_s);
    se->addWidget(aviso);
    se->addStretch(1);
    m_paginaMatriz->addWidget(sinEquipo);
    auto *matriz = new QWidget;
    auto *mv = new QVBoxLayout(matriz);
    mv->setContentsMargins(0, 8, 0, 0);
    auto *filtros = new QHBoxLayout;
    m_fModulo = new QComboBox;
    m_fResponsable = new QComboBox;
    m_fEstado = new QComboBox;
    for (QComboBox *c : {m_fModulo, m_fResponsable, m_fEstado}) {
        filtros->addWidget(c);
        connect(c, &QComboBox::activated, this, &VistaResponsabilidades::aplicarFiltros);
    }
    m_cuenta = etiqueta(QString(), u"suave"_s);
    filtros->addWidget(m_cuenta);
    filtros->addStretch(1);
    mv->addLayout(filtros);
    m_tabla = new QTableView;
    m_tabla->setModel(m_modelo);
    m_tabla->setItemDelegate(new DelegadoResponsabilidades(m_tabla));
    m_tabla->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_tabla->setMinimumWidth(860);
    m_tabla->setMinimumHeight(260);
    m_tabla->verticalHeader()->hide();
    m_tabla->horizontalHeader()->setStretchLastSection(true);
    m_tabla->setColumnWidth(ModeloResponsabilidades::Modulo, 150);
    m_tabla->setColumnWidth(ModeloResponsabilidades::Proceso, 300);
    m_tabla->setColumnWidth(ModeloResponsabilidades::Responsable, 190);
    m_tabla->setColumnWidth(ModeloResponsabilidades::Estado, 140);
    m_tabla->setTextElideMode(Qt::ElideRight);
    mv->addWidget(m_tabla, 1);
    m_paginaMatriz->addWidget(matriz);
    m_pestanas->addTab(m_paginaMatriz, u"Responsabilidades"_s);

    // Pestaña Equipo.
    auto *equipo = new QWidget;
    auto *ev = new QVBoxLayout(equipo);
    auto *cardEquipo = tarjeta();
    auto *cev = new QVBoxLayout(cardEquipo);
    auto *tituloEquipo = etiqueta(u"Equipo de trabajo"_s);
    QFont fb = tituloEquipo->font();
    fb.setBold(true);
    tituloEquipo->setFont(fb);
    cev->addWidget(tituloEquipo);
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
    auto *tf = etiqueta(u"Nuevo colega (queda disponible en todos tus proyectos)"_s);
    tf->setFont(fb);
    tituloForm->addWidget(tf);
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
    connect(agregar, &QPushButton::clicked, this,
            [this] { agregarColega(m_nombre->text(), m_rol->text(), m_correo->text()); });
    for (QWidget *w : {static_cast<QWidget *>(m_nombre), static_cast<QWidget *>(m_rol),
                       static_cast<QWidget *>(m_correo), static_cast<QWidget *>(agregar)})
        campos->addWidget(w);
    fv->addLayout(campos);
    ev->addWidget(form);
    ev->addStretch(1);
    m_pestanas->addTab(equipo, u"Equipo · 0"_s);

    // Pestaña Bitácora.
    auto *bit = tarjeta();
    auto *bv = new QVBoxLayout(bit);
    auto *tb = etiqueta(u"Bitácora · últimos cambios"_s);
    tb->setFont(fb);
    bv->addWidget(tb);
    m_sinBitacora = etiqueta(u"Sin actividad registrada todavía. Al asignar responsables o "
                             "cambiar estados, quedará el registro aquí."_s,
                             u"suave"_s);
    m_sinBitacora->setWordWrap(true);
    bv->addWidget(m_sinBitacora);
    m_bitacora = new QTableWidget(0, 3);
    m_bitacora->horizontalHeader()->hide();
    m_bitacora->verticalHeader()->hide();
    m_bitacora->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bitacora->setShowGrid(false);
    m_bitacora->setColumnWidth(0, 140);
    m_bitacora->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_bitacora->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    bv->addWidget(m_bitacora, 1);
    m_pestanas->addTab(bit, u"Bitácora"_s);
}

void VistaResponsabilidades::proyectoCambiado(const QString &idProyecto)
{
    m_paginas->setCurrentIndex(0);
    m_barra->setProyecto(QString());
    m_soporte->cargar(idProyecto);
}

bool VistaResponsabilidades::confirmarSalida()
{
    return m_soporte->confirmarSalida(window());
}

void VistaResponsabilidades::alSalir()
{
    m_barra->setProyecto(QString());
    m_soporte->guardarYEsperar();
}

QString VistaResponsabilidades::textoIndicador(int i) const
{
    return m_valores[i]->text();
}

int VistaResponsabilidades::filasVisibles() const
{
    int n = 0;
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        n += m_tabla->isRowHidden(r) ? 0 : 1;
    return n;
}

VistaResponsabilidades::Preparado VistaResponsabilidades::preparar(const budget::Presupuesto &doc)
{
    Preparado p{collab::listarProcesos(doc), collab::Colab::desdeDocumento(doc), {}};
    p.resumen = collab::resumenResponsabilidades(p.procesos, p.colab);
    return p;
}

void VistaResponsabilidades::mostrar()
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado) {
        m_paginas->setCurrentIndex(0);
        return;
    }
    mostrar(preparar(m_soporte->documento()), true);
}

void VistaResponsabilidades::mostrar(Preparado preparado, bool conEquipo)
{
    m_paginas->setCurrentIndex(1);
    const budget::Presupuesto &doc = m_soporte->documento();
    m_equipo = collab::leerEquipo(*m_ajustes);
    // La bitácora solo se rearma si cambió (250 filas de celdas).
    const bool bitacoraIgual = m_colab.bitacora == preparado.colab.bitacora;
    // Lo anterior (miles de procesos) se suelta en otro hilo cuando el modelo ya no lo usa.
    Preparado anterior{std::exchange(m_procesos, {}), std::exchange(m_colab, {}), {}};
    m_procesos = std::move(preparado.procesos);
    m_colab = std::move(preparado.colab);
    m_proyecto->setText(doc.nombre + u" · asigna responsables y estados por proceso"_s);
    const collab::ResumenResponsabilidades r = preparado.resumen;
    m_valores[0]->setText(QString::number(r.total));
    m_valores[1]->setText(u"%1/%2"_s.arg(r.asignados).arg(r.total));
    m_valores[2]->setText(QString::number(r.pendientes));
    m_valores[3]->setText(QString::number(r.aprobados));
    const ColoresTema &c = coloresActuales();
    m_valores[1]->setStyleSheet(u"color: %1;"_s.arg(c.acento.name()));
    m_valores[2]->setStyleSheet(r.pendientes > 0 ? u"color: #c2412f;"_s : QString());

    // Filtros: se conserva lo elegido mientras la vista vive.
    const QVariant modulo = m_fModulo->currentData(), resp = m_fResponsable->currentData(),
                   estado = m_fEstado->currentData();
    m_fModulo->clear();
    m_fModulo->addItem(u"Todos los módulos"_s, QString());
    QStringList modulos;
    for (const auto &p : std::as_const(m_procesos))
        if (!modulos.contains(p.modulo))
            modulos.append(p.modulo);
    for (const QString &m : modulos)
        m_fModulo->addItem(m, m);
    m_fResponsable->clear();
    m_fResponsable->addItem(u"Cualquier responsable"_s, QString());
    m_fResponsable->addItem(u"Sin asignar"_s, u"\x01sin"_s);
    QList<collab::Colega> porNombre = m_equipo;
    std::sort(porNombre.begin(), porNombre.end(), [](const auto &a, const auto &b) {
        return a.nombre.localeAwareCompare(b.nombre) < 0;
    });
    for (const auto &col : porNombre)
        m_fResponsable->addItem(col.nombre, col.id);
    m_fResponsable->addItem(u"Fuera de este equipo"_s, kFueraDelEquipo);
    m_fEstado->clear();
    m_fEstado->addItem(u"Cualquier estado"_s, QString());
    for (const auto &e : collab::estadosTarea())
        m_fEstado->addItem(e.etiqueta, e.valor);
    m_fModulo->setCurrentIndex(std::max(0, m_fModulo->findData(modulo)));
    m_fResponsable->setCurrentIndex(std::max(0, m_fResponsable->findData(resp)));
    m_fEstado->setCurrentIndex(std::max(0, m_fEstado->findData(estado)));

    m_modelo->setDatos(m_procesos, m_colab, m_equipo);
    (void)QtConcurrent::run([](Preparado viejo) { viejo = {}; }, std::move(anterior));
    m_paginaMatriz->setCurrentIndex(m_equipo.isEmpty() ? 0 : 1);
    aplicarFiltros();
    // El equipo es de este computador: lo recibido no lo cambia.
    if (conEquipo)
        mostrarEquipo();
    if (conEquipo || !bitacoraIgual)
        mostrarBitacora();
}

void VistaResponsabilidades::aplicarFiltros()
{
    const QString modulo = m_fModulo->currentData().toString();
    const QString resp = m_fResponsable->currentData().toString();
    const QString estado = m_fEstado->currentData().toString();
    if (modulo.isEmpty() && resp.isEmpty() && estado.isEmpty()) {
        // Sin filtros todo se ve (miles de filas: solo se tocan las ocultas).
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            if (m_tabla->isRowHidden(r))
                m_tabla->setRowHidden(r, false);
        m_cuenta->setText(u"%1 proceso(s)"_s.arg(m_modelo->rowCount()));
        return;
    }
    QSet<QString> ids;
    for (const auto &c : std::as_const(m_equipo))
        ids.insert(c.id);
    int visibles = 0;
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        const auto &p = m_modelo->proceso(r);
        const collab::Asignacion a = m_modelo->asignacion(r);
        bool ver = modulo.isEmpty() || p.modulo == modulo;
        if (resp == u"\x01sin")
            ver = ver && !a.responsableId;
        else if (resp == kFueraDelEquipo)
            ver = ver && a.responsableId && !ids.contains(*a.responsableId);
        else if (!resp.isEmpty())
            ver = ver && a.responsableId == resp;
        if (!estado.isEmpty())
            ver = ver && a.estado == estado;
        m_tabla->setRowHidden(r, !ver);
        visibles += ver ? 1 : 0;
    }
    m_cuenta->setText(u"%1 proceso(s)"_s.arg(visibles));
}

void VistaResponsabilidades::mostrarEquipo()
{
    while (QLayoutItem *it = m_rejilla->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    m_pestanas->setTabText(1, u"Equipo · %1"_s.arg(m_equipo.size()));
    m_sinColegas->setVisible(m_equipo.isEmpty());
    const ColoresTema &c = coloresActuales();
    for (qsizetype i = 0; i < m_equipo.size(); ++i) {
        const collab::Colega col = m_equipo.at(i);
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
        tv->addWidget(etiqueta((col.rol.isEmpty() ? u"—"_s : col.rol)
                                   + (col.correo.isEmpty() ? QString() : u" · "_s + col.correo),
                               u"suave"_s));
        h->addLayout(tv, 1);
        auto *quitar = new QToolButton;
        quitar->setIcon(icono(u"basura"_s, c.textoSuave));
        quitar->setAutoRaise(true);
        quitar->setToolTip(u"Quitar"_s);
        connect(quitar, &QToolButton::clicked, this, [this, id = col.id] {
            collab::quitarColega(*m_ajustes, id);
            mostrar();
        });
        h->addWidget(quitar);
        m_rejilla->addWidget(t, int(i / 3), int(i % 3));
    }
}

void VistaResponsabilidades::mostrarBitacora()
{
    m_sinBitacora->setVisible(m_colab.bitacora.isEmpty());
    m_bitacora->setVisible(!m_colab.bitacora.isEmpty());
    m_bitacora->setRowCount(int(m_colab.bitacora.size()));
    const ColoresTema &c = coloresActuales();
    for (int i = 0; i < m_colab.bitacora.size(); ++i) {
        const auto &e = m_colab.bitacora.at(i);
        auto *autor = new QTableWidgetItem(e.autor);
        QFont f = m_bitacora->font();
        f.setBold(true);
        autor->setFont(f);
        auto *hora = new QTableWidgetItem(collab::fechaHoraBitacora(e.ts));
        hora->setForeground(c.textoSuave);
        QFont fh = m_bitacora->font();
        fh.setPixelSize(11);
        hora->setFont(fh);
        m_bitacora->setItem(i, 0, autor);
        m_bitacora->setItem(i, 1, new QTableWidgetItem(e.texto));
        m_bitacora->setItem(i, 2, hora);
    }
}

void VistaResponsabilidades::aplicar(const QString &key, const collab::CambiosAsignacion &cambios)
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    QString nombreProceso;
    for (const auto &p : std::as_const(m_procesos))
        if (p.key == key)
            nombreProceso = p.nombre;
    QString responsable;
    if (cambios.responsableId && *cambios.responsableId) {
        for (const auto &c : std::as_const(m_equipo))
            if (c.id == **cambios.responsableId)
                responsable = c.nombre;
        if (responsable.isEmpty())
            responsable = collab::nombreResponsable(m_colab.asignacion(key), m_equipo);
    }
    collab::Colab colab = collab::Colab::desdeDocumento(m_soporte->documento());
    collab::asignar(colab, key, nombreProceso, cambios,
                    config::nombreUsuario(config::leerPerfil(m_ajustes)), responsable,
                    QDateTime::currentMSecsSinceEpoch());
    m_soporte->cambiar(colab.enDocumento(m_soporte->documento()));
    // Se redibuja después: la edición que llamó todavía tiene su editor abierto.
    QTimer::singleShot(0, this, [this] { mostrar(); });
}

void VistaResponsabilidades::agregarColega(const QString &nombre, const QString &rol,
                                           const QString &correo)
{
    if (nombre.trimmed().isEmpty())
        return;
    collab::agregarColega(*m_ajustes, nombre, rol, correo);
    m_nombre->clear();
    m_rol->clear();
    m_correo->clear();
    mostrarToast(window(), u"Colega agregado ✓"_s, kToastMs);
    mostrar();
}

void VistaResponsabilidades::recibir(const budget::Presupuesto &data, bool editadoDurante)
{
    if (editadoDurante) {
        // Lo editado mientras corría la vuelta no está en la copia recibida: queda aparte.
        budget::Presupuesto mio = m_soporte->documento();
        mio.nombre = collab::nombreMisCambios(mio.nombre, QDateTime::currentMSecsSinceEpoch());
        m_soporte->almacen()->guardarProyecto(QString(), mio);
        mostrarToast(window(),
                     u"Tus últimos cambios quedaron guardados como «%1»."_s.arg(mio.nombre),
                     TipoToast::Falla, 5000);
    }
    // Un guardado pedido durante la vuelta pudo llegar al almacén después del recibido.
    const bool reescribir = editadoDurante || m_soporte->guardadosPedidos() != m_pedidosAlEmpezar;
    // El documento anterior se suelta en otro hilo: liberar un documento grande toma más que
    // un cuadro de pantalla.
    budget::Presupuesto anterior = m_soporte->documento();
    m_soporte->reemplazarGuardado(data, reescribir);
    const quint64 revision = m_soporte->revision();
    ++m_preparando;
    QtConcurrent::run(
        [](const budget::Presupuesto &recibido, budget::Presupuesto viejo) {
            viejo = {};
            return preparar(recibido);
        },
        data, std::move(anterior))
        .then(this, [this, revision](Preparado p) {
            --m_preparando;
            // Si el documento cambió entretanto, lo que se preparó ya no corresponde.
            if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
                return;
            if (m_soporte->revision() == revision)
                mostrar(std::move(p), false);
            else
                mostrar();
            emit recibidoMostrado();
        });
}

} // namespace zarvo::ui
