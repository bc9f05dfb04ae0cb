#include "ui/control/vista_estados_pago.h"

#include "budget/formato.h"
#include "comun/fechas.h"
#include "control/pagos.h"
#include "documents/documentos_control.h"
#include "ui/control/modelo_cantidades_ep.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

QLabel *etiqueta(const QString &texto, const QString &clase = {})
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QFrame *tarjeta(const QString &nombre)
{
    auto *t = new QFrame;
    t->setObjectName(nombre);
    t->setProperty("clase", u"tarjeta"_s);
    return t;
}

QLabel *tituloTarjeta(const QString &texto)
{
    auto *l = etiqueta(texto);
    QFont f = l->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    return l;
}

QString textoEstado(control::EstadoOrden e)
{
    switch (e) {
    case control::EstadoOrden::Aprobada:
        return u"Aprobada"_s;
    case control::EstadoOrden::Rechazada:
        return u"Rechazada"_s;
    case control::EstadoOrden::Pendiente:
        break;
    }
    return u"Pendiente"_s;
}

QString pctGuardado(double x)
{
    return QString::number(x, 'g', 15);
}

void vaciar(QLayout *capa)
{
    while (QLayoutItem *item = capa->takeAt(0)) {
        // Ninguno de estos widgets es el que emitió la señal en curso (los cambios que rehacen
        // filas pasan por la cola): se borran ya, sin dejar dobles con el mismo nombre.
        if (QWidget *w = item->widget())
            delete w;
        else if (QLayout *l = item->layout())
            vaciar(l);
        delete item;
    }
}

} // namespace

VistaEstadosPago::VistaEstadosPago(QWidget *parent, store::AlmacenProyectos *almacen,
                                   std::function<QDateTime()> ahora)
    : VistaModulo(parent)
    , m_soporte(new SoporteDocumento(almacen, this))
    , m_ahora(ahora ? std::move(ahora) : [] { return QDateTime::currentDateTime(); })
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    m_pila = new QStackedWidget;
    raiz->addWidget(m_pila);
    auto *cargando = etiqueta(u"Cargando proyecto…"_s, u"suave"_s);
    cargando->setObjectName(u"cargandoProyecto"_s);
    cargando->setAlignment(Qt::AlignCenter);
    m_pila->addWidget(cargando);
    auto *desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidget(crearContenido());
    m_pila->addWidget(desplazable);

    connect(m_soporte, &SoporteDocumento::cargado, this, &VistaEstadosPago::mostrarDocumento);
    connect(m_soporte, &SoporteDocumento::guardado, this, &VistaModulo::proyectoGuardado);
    connect(m_soporte, &SoporteDocumento::guardadoFallido, this, [this](const QString &error) {
        mostrarToast(window(), mensajeGuardadoFallido(error), TipoToast::Falla);
    });
}

QWidget *VistaEstadosPago::crearContenido()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(24, 20, 24, 24);
    v->setSpacing(16);

    auto *cab = new QHBoxLayout;
    auto *simbolo = new QLabel;
    simbolo->setPixmap(pixmapIcono(u"recibo"_s, coloresActuales().acento, 26, devicePixelRatioF()));
    cab->addWidget(simbolo, 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *titulo = etiqueta(u"Estados de pago"_s);
    QFont ft = titulo->font();
    ft.setPixelSize(20);
    ft.setWeight(QFont::Bold);
    titulo->setFont(ft);
    textos->addWidget(titulo);
    m_nombre = etiqueta(QString(), u"suave"_s);
    m_nombre->setObjectName(u"nombreProyecto"_s);
    textos->addWidget(m_nombre);
    cab->addLayout(textos, 1);
    auto *nuevo = new QPushButton(u"Nuevo estado de pago"_s);
    nuevo->setObjectName(u"nuevoEstado"_s);
    nuevo->setProperty("clase", u"primario"_s);
    nuevo->setCursor(Qt::PointingHandCursor);
    connect(nuevo, &QPushButton::clicked, this, &VistaEstadosPago::nuevoEstado);
    cab->addWidget(nuevo, 0, Qt::AlignVCenter);
    v->addLayout(cab);

    auto *tejas = new QHBoxLayout;
    tejas->setSpacing(12);
    tejas->addWidget(crearTeja(u"Contrato vigente (neto)"_s, u"tejaVigente"_s, false));
    tejas->addWidget(crearTeja(u"Certificado acumulado"_s, u"tejaCertificado"_s, true));
    tejas->addWidget(crearTeja(u"Por certificar"_s, u"tejaPorCertificar"_s, false));
    tejas->addWidget(crearTeja(u"Retención acumulada"_s, u"tejaRetencion"_s, false));
    v->addLayout(tejas);

    // Órdenes de cambio.
    auto *oc = tarjeta(u"tarjetaOrdenes"_s);
    auto *vo = new QVBoxLayout(oc);
    vo->setContentsMargins(18, 16, 18, 16);
    vo->setSpacing(10);
    auto *cabOC = new QHBoxLayout;
    cabOC->addWidget(tituloTarjeta(u"Órdenes de cambio"_s), 1);
    auto *nuevaOC = new QPushButton(u"Nueva OC"_s);
    nuevaOC->setObjectName(u"nuevaOrden"_s);
    nuevaOC->setCursor(Qt::PointingHandCursor);
    connect(nuevaOC, &QPushButton::clicked, this, &VistaEstadosPago::nuevaOrden);
    cabOC->addWidget(nuevaOC);
    vo->addLayout(cabOC);
    m_resumenOC = new QLabel;
    m_resumenOC->setObjectName(u"resumenOrdenes"_s);
    m_resumenOC->setTextFormat(Qt::RichText); // solo cifras y textos fijos
    vo->addWidget(m_resumenOC);
    m_tablaOC = new QTableWidget(0, 6);
    m_tablaOC->setObjectName(u"tablaOrdenes"_s);
    m_tablaOC->setHorizontalHeaderLabels(
        {u"N°"_s, u"Fecha"_s, u"Descripción"_s, u"Estado"_s, u"Monto (neto)"_s, QString()});
    m_tablaOC->verticalHeader()->hide();
    m_tablaOC->verticalHeader()->setDefaultSectionSize(36);
    m_tablaOC->setSelectionMode(QAbstractItemView::NoSelection);
    m_tablaOC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablaOC->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    const int anchosOC[] = {44, 128, 0, 118, 130, 36};
    for (int c : {0, 1, 3, 4, 5})
        m_tablaOC->setColumnWidth(c, anchosOC[c]);
    vo->addWidget(m_tablaOC);
    auto *nota = new QLabel(u"Solo las OC <b>aprobadas</b> modifican el contrato vigente. Usa monto "
                            "negativo para disminuciones de obra."_s);
    nota->setTextFormat(Qt::RichText);
    nota->setProperty("clase", u"suave"_s);
    nota->setWordWrap(true);
    vo->addWidget(nota);
    v->addWidget(oc);

    m_sinEstados = tarjeta(u"sinEstados"_s);
    auto *vs = new QVBoxLayout(m_sinEstados);
    vs->setContentsMargins(18, 22, 18, 22);
    auto *vacio = new QLabel(u"Aún no hay estados de pago. Crea el primero con “<b>Nuevo estado de "
                             "pago</b>”; se prellenará con el avance registrado en Control de obra."_s);
    vacio->setObjectName(u"textoSinEstados"_s);
    vacio->setTextFormat(Qt::RichText);
    vacio->setWordWrap(true);
    vs->addWidget(vacio);
    v->addWidget(m_sinEstados);

    m_columnas = new QWidget;
    auto *h = new QHBoxLayout(m_columnas);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    auto *izq = tarjeta(u"tarjetaLista"_s);
    auto *vl = new QVBoxLayout(izq);
    vl->setContentsMargins(14, 14, 14, 14);
    vl->addWidget(tituloTarjeta(u"Estados de pago"_s));
    m_lista = new QTableWidget(0, 3);
    m_lista->setObjectName(u"listaEstados"_s);
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setDefaultSectionSize(46);
    m_lista->setShowGrid(false);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lista->setColumnWidth(1, 110);
    m_lista->setColumnWidth(2, 34);
    m_lista->setCursor(Qt::PointingHandCursor);
    connect(m_lista, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (QTableWidgetItem *it = m_lista->item(fila, 0))
            elegir(it->data(Qt::UserRole).toString());
    });
    vl->addWidget(m_lista, 1);
    izq->setFixedWidth(360);
    h->addWidget(izq, 0);

    m_editor = tarjeta(u"editorEstado"_s);
    auto *ve = new QVBoxLayout(m_editor);
    ve->setContentsMargins(18, 16, 18, 18);
    ve->setSpacing(10);
    auto *cabE = new QHBoxLayout;
    m_tituloEditor = tituloTarjeta(QString());
    m_tituloEditor->setObjectName(u"tituloEditor"_s);
    cabE->addWidget(m_tituloEditor, 1);
    auto *cert = new QPushButton(u"Certificado PDF"_s);
    cert->setObjectName(u"certificadoPdf"_s);
    cert->setCursor(Qt::PointingHandCursor);
    connect(cert, &QPushButton::clicked, this, &VistaEstadosPago::abrirCertificado);
    cabE->addWidget(cert);
    ve->addLayout(cabE);
    m_camposEditor = new QVBoxLayout;
    ve->addLayout(m_camposEditor);
    m_avisoRecalculo = etiqueta(QString());
    m_avisoRecalculo->setObjectName(u"avisoRecalculo"_s);
    m_avisoRecalculo->setWordWrap(true);
    m_avisoRecalculo->setStyleSheet(u"color: %1;"_s.arg(coloresActuales().aviso.name()));
    m_avisoRecalculo->hide();
    ve->addWidget(m_avisoRecalculo);
    m_modelo = new ModeloCantidadesEp(this);
    m_modelo->setAlEditar([this](const QString &idPartida, double x) {
        editarEstado(idMostrado(), [&](control::EstadoPago &ep) { ep.acum.insert(idPartida, x); });
    });
    m_tablaCantidades = new QTableView;
    m_tablaCantidades->setObjectName(u"tablaCantidades"_s);
    m_tablaCantidades->setModel(m_modelo);
    m_tablaCantidades->verticalHeader()->hide();
    m_tablaCantidades->verticalHeader()->setDefaultSectionSize(28);
    m_tablaCantidades->setMinimumHeight(320);
    m_tablaCantidades->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const int anchos[] = {56, 210, 46, 74, 92, 70, 100, 64, 116};
    for (int c = 0; c < ModeloCantidadesEp::NColumnas; ++c)
        m_tablaCantidades->setColumnWidth(c, anchos[c]);
    ve->addWidget(m_tablaCantidades, 1);
    m_tituloCertOC = tituloTarjeta(u"Certificación de órdenes de cambio"_s);
    ve->addWidget(m_tituloCertOC);
    m_tablaCertOC = new QTableWidget(0, 5);
    m_tablaCertOC->setObjectName(u"tablaCertificacionOC"_s);
    m_tablaCertOC->setHorizontalHeaderLabels({u"Orden de cambio"_s, u"Monto (neto)"_s,
                                              u"% ant."_s, u"% actual"_s, u"Monto período"_s});
    m_tablaCertOC->verticalHeader()->hide();
    m_tablaCertOC->verticalHeader()->setDefaultSectionSize(34);
    m_tablaCertOC->setSelectionMode(QAbstractItemView::NoSelection);
    m_tablaCertOC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablaCertOC->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    const int anchosCert[] = {0, 120, 78, 92, 120};
    for (int c = 1; c < 5; ++c)
        m_tablaCertOC->setColumnWidth(c, anchosCert[c]);
    ve->addWidget(m_tablaCertOC);
    m_totales = new QWidget;
    m_totales->setObjectName(u"totalesEstado"_s);
    new QGridLayout(m_totales);
    ve->addWidget(m_totales);
    h->addWidget(m_editor, 1);
    v->addWidget(m_columnas);
    v->addStretch(1);
    return w;
}

QWidget *VistaEstadosPago::crearTeja(const QString &titulo, const QString &nombre, bool dorado)
{
    auto *teja = tarjeta(nombre);
    auto *capa = new QVBoxLayout(teja);
    capa->setContentsMargins(16, 14, 16, 14);
    capa->setSpacing(4);
    capa->addWidget(etiqueta(titulo, u"suave"_s));
    auto *valor = etiqueta(QString());
    valor->setObjectName(nombre + u"Valor"_s);
    valor->setStyleSheet(u"font-size: 21px; font-weight: 700;%1"_s.arg(
        dorado ? u" color: %1;"_s.arg(coloresActuales().acento.name()) : QString()));
    capa->addWidget(valor);
    if (nombre == u"tejaVigente"_s)
        m_tejaVigente = valor;
    else if (nombre == u"tejaCertificado"_s)
        m_tejaCertificado = valor;
    else if (nombre == u"tejaPorCertificar"_s)
        m_tejaPorCertificar = valor;
    else
        m_tejaRetencion = valor;
    return teja;
}

void VistaEstadosPago::proyectoCambiado(const QString &idProyecto)
{
    m_elegido.clear();
    m_elegidoBorrado = false;
    m_soporte->cargar(idProyecto);
    mostrarDocumento();
}

bool VistaEstadosPago::confirmarSalida()
{
    return m_soporte->confirmarSalida(this);
}

void VistaEstadosPago::alSalir()
{
    m_soporte->guardarYEsperar();
}

QString VistaEstadosPago::idMostrado() const
{
    const control::ControlObra &c = m_control;
    if (!m_elegido.isEmpty()) {
        for (const control::EstadoPago &ep : c.estadosPago)
            if (ep.id == m_elegido)
                return ep.id;
        return {};
    }
    // Borrado el que el usuario eligió, el editor queda vacío hasta que elija otro.
    if (m_elegidoBorrado)
        return {};
    const QList<control::EstadoPago> ordenados = control::estadosPagoOrdenados(c);
    return ordenados.isEmpty() ? QString() : ordenados.last().id;
}

void VistaEstadosPago::mostrarDocumento()
{
    const bool hay = m_soporte->estado() == SoporteDocumento::Estado::Cargado;
    m_pila->setCurrentIndex(hay ? 1 : 0);
    if (!hay)
        return;
    const budget::Presupuesto &doc = m_soporte->documento();
    m_nombre->setText(doc.nombre + u" · "_s + doc.archivo);
    m_control = control::normalizarControl(doc);
    reconstruir();
    emit documentoMostrado();
}

void VistaEstadosPago::reconstruir()
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    m_cadena = control::calcularEstadosPago(m_soporte->documento(), m_control);
    llenarOrdenes();
    llenarEditor();
    actualizarCifras();
}

void VistaEstadosPago::actualizarCifras()
{
    const budget::Presupuesto &doc = m_soporte->documento();
    m_cadena = control::calcularEstadosPago(doc, m_control);
    const control::ResumenFinanciero f = control::resumenFinanciero(doc, m_control);
    m_tejaVigente->setText(budget::formatearMonto(f.total));
    m_tejaCertificado->setText(QString::number(budget::redondear1(f.certificadoPct), 'f', 1)
                               + u'%');
    m_tejaPorCertificar->setText(budget::formatearMonto(f.porCertificar));
    m_tejaRetencion->setText(budget::formatearMonto(f.retencionAcum));

    const ColoresTema &col = coloresActuales();
    const QString modificaciones
        = f.montoOC >= 0 ? u"+ "_s + budget::formatearMonto(f.montoOC)
                         : u"<span style=\"color:%1\">\u2212 %2</span>"_s.arg(
                               col.negativo.name(), budget::formatearMonto(std::abs(f.montoOC)));
    m_resumenOC->setText(u"Contrato base <b>%1</b>   ·   Modificaciones aprobadas %2   ·   "
                         "Contrato vigente <b style=\"color:%3\">%4</b>"_s.arg(
                             budget::formatearMonto(f.contratoBase), modificaciones,
                             col.acento.name(), budget::formatearMonto(f.total)));

    m_sinEstados->setVisible(m_control.estadosPago.isEmpty());
    m_columnas->setVisible(!m_control.estadosPago.isEmpty());
    llenarLista();
    llenarTotales();
}

const control::CalculoEstadoPago *VistaEstadosPago::calculoDe(const QString &id) const
{
    for (const control::CalculoEstadoPago &c : m_cadena)
        if (c.ep.id == id)
            return &c;
    return nullptr;
}

// El estado anterior en la cadena (que va en orden de número).
const control::CalculoEstadoPago *VistaEstadosPago::anteriorDe(const QString &id) const
{
    for (qsizetype i = 1; i < m_cadena.size(); ++i)
        if (m_cadena[i].ep.id == id)
            return &m_cadena[i - 1];
    return nullptr;
}

void VistaEstadosPago::llenarOrdenes()
{
    const QList<control::OrdenCambio> ordenes
        = m_control.ordenesCambio.value_or(QList<control::OrdenCambio>{});
    m_tablaOC->setRowCount(int(ordenes.size()));
    m_tablaOC->setVisible(!ordenes.isEmpty());
    for (int i = 0; i < ordenes.size(); ++i) {
        const control::OrdenCambio &o = ordenes[i];
        const QString id = o.id;
        auto *n = new QTableWidgetItem(u"N° %1"_s.arg(o.numero));
        n->setForeground(coloresActuales().textoSuave);
        m_tablaOC->setItem(i, 0, n);
        auto *fecha = new CampoFecha;
        fecha->setTexto(o.fecha);
        connect(fecha, &CampoFecha::fechaCambiada, this, [this, id](const QString &iso) {
            editarControl(
                [&](control::ControlObra &c) {
                    for (auto &x : *c.ordenesCambio)
                        if (x.id == id)
                            x.fecha = iso;
                },
                false);
        });
        m_tablaOC->setCellWidget(i, 1, fecha);
        auto *desc = new QLineEdit(o.descripcion);
        desc->setPlaceholderText(u"Aumento de obra, partida extraordinaria…"_s);
        connect(desc, &QLineEdit::textEdited, this, [this, id](const QString &t) {
            editarControl(
                [&](control::ControlObra &c) {
                    for (auto &x : *c.ordenesCambio)
                        if (x.id == id)
                            x.descripcion = t;
                },
                false);
        });
        m_tablaOC->setCellWidget(i, 2, desc);
        auto *estado = new QComboBox;
        estado->addItems({u"Pendiente"_s, u"Aprobada"_s, u"Rechazada"_s});
        estado->setCurrentIndex(int(o.estado == control::EstadoOrden::Aprobada ? 1
                                    : o.estado == control::EstadoOrden::Rechazada ? 2
                                                                                  : 0));
        connect(estado, &QComboBox::currentIndexChanged, this, [this, id](int k) {
            const control::EstadoOrden e = k == 1   ? control::EstadoOrden::Aprobada
                                           : k == 2 ? control::EstadoOrden::Rechazada
                                                    : control::EstadoOrden::Pendiente;
            editarControl(
                [&](control::ControlObra &c) {
                    for (auto &x : *c.ordenesCambio)
                        if (x.id == id)
                            x.estado = e;
                },
                true);
        });
        m_tablaOC->setCellWidget(i, 3, estado);
        auto *monto = new CampoNumero;
        monto->setAlignment(Qt::AlignRight);
        monto->setPlaceholderText(u"0"_s);
        if (o.monto != 0)
            monto->setValor(o.monto);
        connect(monto, &CampoNumero::valorCambiado, this, [this, id](double x) {
            const double v = std::isfinite(x) ? x : 0;
            editarControl(
                [&](control::ControlObra &c) {
                    for (auto &o : *c.ordenesCambio)
                        if (o.id == id)
                            o.monto = v;
                },
                false);
        });
        m_tablaOC->setCellWidget(i, 4, monto);
        auto *borrar = new QToolButton;
        borrar->setIcon(icono(u"basura"_s, coloresActuales().negativo));
        borrar->setToolTip(u"Eliminar"_s);
        borrar->setAutoRaise(true);
        connect(borrar, &QToolButton::clicked, this, [this, id] {
            editarControl(
                [&](control::ControlObra &c) {
                    c.ordenesCambio->removeIf([&](const auto &x) { return x.id == id; });
                },
                true);
        });
        m_tablaOC->setCellWidget(i, 5, borrar);
    }
    m_tablaOC->setFixedHeight(m_tablaOC->horizontalHeader()->height() + 4
                              + 36 * int(ordenes.size()));
}

void VistaEstadosPago::llenarLista()
{
    const QList<control::CalculoEstadoPago> &cadena = m_cadena;
    const QString mostrado = idMostrado();
    m_lista->setRowCount(int(cadena.size()));
    for (int i = 0; i < cadena.size(); ++i) {
        const control::CalculoEstadoPago &e = cadena[i];
        auto *texto = new QTableWidgetItem(
            u"EP N° %1\n%2 · acum %3%"_s.arg(e.ep.numero)
                .arg(comun::formatearFecha(e.ep.fecha))
                .arg(QString::number(budget::redondearDecimales(e.acumPct, 0), 'f', 0)));
        texto->setData(Qt::UserRole, e.ep.id);
        m_lista->setItem(i, 0, texto);
        auto *neto = new QTableWidgetItem(budget::formatearMonto(e.neto));
        neto->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lista->setItem(i, 1, neto);
        if (e.ep.id == mostrado)
            m_lista->selectRow(i);
        auto *borrar = new QToolButton;
        borrar->setIcon(icono(u"basura"_s, coloresActuales().negativo));
        borrar->setToolTip(u"Eliminar"_s);
        borrar->setAutoRaise(true);
        const QString id = e.ep.id;
        connect(borrar, &QToolButton::clicked, this, [this, id] { borrarEstado(id); });
        m_lista->setCellWidget(i, 2, borrar);
    }
    if (mostrado.isEmpty())
        m_lista->clearSelection();
}

void VistaEstadosPago::llenarEditor()
{
    vaciar(m_camposEditor);
    const QString id = idMostrado();
    m_editor->setVisible(!id.isEmpty());
    m_avisoRecalculo->hide();
    const control::CalculoEstadoPago *calc = calculoDe(id);
    const control::CalculoEstadoPago *previo = anteriorDe(id);
    if (!calc) {
        m_modelo->cargar(m_soporte->documento(), {}, {});
        m_editor->setVisible(false);
        return;
    }
    const control::EstadoPago &ep = calc->ep;
    m_modelo->cargar(m_soporte->documento(), ep.acum,
                     previo ? previo->ep.acum : control::MapaCantidades{});
    m_tituloEditor->setText(u"Estado de pago N° %1"_s.arg(ep.numero));

    auto *fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addWidget(etiqueta(u"Fecha"_s));
    auto *fecha = new CampoFecha;
    fecha->setObjectName(u"fechaEstado"_s);
    fecha->setTexto(ep.fecha);
    connect(fecha, &CampoFecha::fechaCambiada, this, [this, id](const QString &iso) {
        editarEstado(id, [&](control::EstadoPago &e) { e.fecha = iso; });
    });
    fila->addWidget(fecha);
    fila->addWidget(etiqueta(u"Retención %"_s));
    auto *ret = new CampoNumero;
    ret->setObjectName(u"retencionPct"_s);
    ret->setMinimo(0);
    ret->setValor(ep.retencionPct);
    ret->setMaximumWidth(90);
    connect(ret, &CampoNumero::valorCambiado, this, [this, id](double x) {
        const double v = std::isfinite(x) ? std::max(0.0, x) : 0;
        editarEstado(id, [&](control::EstadoPago &e) { e.retencionPct = v; });
    });
    fila->addWidget(ret);
    fila->addWidget(etiqueta(u"Amortización anticipo"_s));
    auto *amort = new CampoNumero;
    amort->setObjectName(u"amortizaAnticipo"_s);
    amort->setMinimo(0);
    amort->setPlaceholderText(u"0"_s);
    if (ep.amortizaAnticipo != 0)
        amort->setValor(ep.amortizaAnticipo);
    amort->setMaximumWidth(140);
    connect(amort, &CampoNumero::valorCambiado, this, [this, id](double x) {
        const double v = std::isfinite(x) ? std::max(0.0, x) : 0;
        editarEstado(id, [&](control::EstadoPago &e) { e.amortizaAnticipo = v; });
    });
    fila->addWidget(amort);
    fila->addStretch(1);
    m_camposEditor->addLayout(fila);

    // Certificación de las órdenes aprobadas.
    QList<control::OrdenCambio> aprobadas;
    for (const control::OrdenCambio &o : m_control.ordenesCambio.value_or(QList<control::OrdenCambio>{}))
        if (o.estado == control::EstadoOrden::Aprobada)
            aprobadas.append(o);
    const control::MapaCantidades anterior
        = previo ? previo->ep.ocAcum.value_or(control::MapaCantidades{}) : control::MapaCantidades{};
    const control::MapaCantidades actual = ep.ocAcum.value_or(control::MapaCantidades{});
    m_tituloCertOC->setVisible(!aprobadas.isEmpty());
    m_tablaCertOC->setVisible(!aprobadas.isEmpty());
    m_tablaCertOC->setRowCount(int(aprobadas.size()));
    for (int i = 0; i < aprobadas.size(); ++i) {
        const control::OrdenCambio &o = aprobadas[i];
        m_tablaCertOC->setItem(
            i, 0,
            new QTableWidgetItem(u"N° %1 · %2"_s.arg(o.numero).arg(
                o.descripcion.isEmpty() ? u"(sin descripción)"_s : o.descripcion)));
        auto *monto = new QTableWidgetItem(budget::formatearMonto(o.monto));
        monto->setForeground(coloresActuales().textoSuave);
        monto->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tablaCertOC->setItem(i, 1, monto);
        const double previo = anterior.value(o.id);
        auto *ant = new QTableWidgetItem(
            previo == 0 ? u"—"_s : QString::number(previo, 'g', 15) + u'%');
        ant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tablaCertOC->setItem(i, 2, ant);
        auto *pct = new CampoNumero;
        pct->setMinimo(0);
        pct->setPlaceholderText(u"0"_s);
        pct->setAlignment(Qt::AlignRight);
        if (actual.value(o.id) != 0)
            pct->setValor(actual.value(o.id));
        const QString idOC = o.id;
        connect(pct, &CampoNumero::valorCambiado, this, [this, id, idOC](double x) {
            const double v = std::isfinite(x) ? std::clamp(x, 0.0, 100.0) : 0;
            editarEstado(id, [&](control::EstadoPago &e) {
                if (!e.ocAcum)
                    e.ocAcum = control::MapaCantidades{};
                e.ocAcum->insert(idOC, v);
            });
        });
        m_tablaCertOC->setCellWidget(i, 3, pct);
        auto *periodo = new QTableWidgetItem;
        periodo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont negrita = periodo->font();
        negrita.setBold(true);
        periodo->setFont(negrita);
        m_tablaCertOC->setItem(i, 4, periodo);
    }
    m_tablaCertOC->setFixedHeight(m_tablaCertOC->horizontalHeader()->height() + 4
                                  + 34 * int(aprobadas.size()));
}

void VistaEstadosPago::llenarTotales()
{
    auto *grilla = static_cast<QGridLayout *>(m_totales->layout());
    vaciar(grilla);
    const QString id = idMostrado();
    if (id.isEmpty())
        return;
    const budget::Presupuesto &doc = m_soporte->documento();
    const control::CalculoEstadoPago *calc = calculoDe(id);
    if (!calc)
        return;
    // Montos del período de cada orden aprobada, de la misma cadena.
    const control::CalculoEstadoPago *previo = anteriorDe(id);
    const control::MapaCantidades anterior
        = previo ? previo->ep.ocAcum.value_or(control::MapaCantidades{}) : control::MapaCantidades{};
    const control::MapaCantidades actual = calc->ep.ocAcum.value_or(control::MapaCantidades{});
    QList<control::OrdenCambio> aprobadas;
    for (const control::OrdenCambio &o : m_control.ordenesCambio.value_or(QList<control::OrdenCambio>{}))
        if (o.estado == control::EstadoOrden::Aprobada)
            aprobadas.append(o);
    for (int i = 0; i < aprobadas.size() && i < m_tablaCertOC->rowCount(); ++i) {
        const auto &o = aprobadas[i];
        const double periodo
            = o.monto * std::max(0.0, actual.value(o.id) - anterior.value(o.id)) / 100;
        if (QTableWidgetItem *it = m_tablaCertOC->item(i, 4))
            it->setText(budget::formatearMonto(periodo));
    }
    const auto m = [](double x) { return budget::formatearMonto(x); };
    const QList<std::pair<QString, QString>> filas{
        {u"Bruto del período"_s, m(calc->bruto)},
        {u"Retención (%1%)"_s.arg(pctGuardado(calc->ep.retencionPct)), u"- "_s + m(calc->retencion)},
        {u"Amortización anticipo"_s, u"- "_s + m(calc->amortiza)},
        {u"Subtotal"_s, m(calc->subtotal)},
        {u"IVA (%1%)"_s.arg(pctGuardado(doc.ivaPct)), m(calc->iva)},
        {u"Neto a pagar"_s, m(calc->neto)}};
    for (int i = 0; i < filas.size(); ++i) {
        const bool total = i == filas.size() - 1;
        auto *nombre = etiqueta(filas[i].first, total ? QString() : u"suave"_s);
        auto *valor = etiqueta(filas[i].second);
        valor->setObjectName(u"total:"_s + filas[i].first);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (total) {
            nombre->setStyleSheet(u"font-size: 15px; font-weight: 700;"_s);
            valor->setStyleSheet(u"font-size: 16px; font-weight: 700; color: %1;"_s.arg(
                coloresActuales().acento.name()));
        }
        grilla->addWidget(nombre, i, 0);
        grilla->addWidget(valor, i, 1);
        nombre->show();
        valor->show();
    }
    grilla->setColumnStretch(0, 1);
}

void VistaEstadosPago::editarControl(const std::function<void(control::ControlObra &)> &cambio,
                                     bool estructura)
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    control::ControlObra c = m_control;
    if (!c.ordenesCambio)
        c.ordenesCambio = QList<control::OrdenCambio>{};
    const control::ControlObra antes = c;
    cambio(c);
    if (c == antes)
        return;
    m_control = c;
    budget::Presupuesto doc = m_soporte->documento();
    control::guardarControl(doc, m_control);
    m_soporte->cambiar(doc);
    // Rehacer las filas borraría el control que emitió la señal: se deja para la vuelta
    // siguiente del bucle.
    actualizarCifras();
    if (estructura)
        QMetaObject::invokeMethod(this, &VistaEstadosPago::reconstruir, Qt::QueuedConnection);
}

void VistaEstadosPago::editarEstado(const QString &id,
                                    const std::function<void(control::EstadoPago &)> &cambio)
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    auto ep = std::find_if(m_control.estadosPago.begin(), m_control.estadosPago.end(),
                           [&](const control::EstadoPago &e) { return e.id == id; });
    if (ep == m_control.estadosPago.end())
        return;
    const control::EstadoPago antes = *ep;
    cambio(*ep);
    if (*ep == antes)
        return;
    // Solo se escribe el estado editado: el resto del control no cambió.
    budget::Presupuesto doc = m_soporte->documento();
    control::guardarEstadoPago(doc, *ep);
    m_soporte->cambiar(doc);
    const int numero = ep->numero;
    actualizarCifras();
    // Los estados no se bloquean: editar uno anterior cambia el bruto de los siguientes, y se
    // dice.
    const bool hayPosteriores
        = std::any_of(m_control.estadosPago.cbegin(), m_control.estadosPago.cend(),
                      [numero](const control::EstadoPago &e) { return e.numero > numero; });
    if (hayPosteriores) {
        m_avisoRecalculo->setText(
            u"Este cambio recalculó los estados de pago posteriores al N° %1."_s.arg(numero));
        m_avisoRecalculo->show();
    }
}

void VistaEstadosPago::elegir(const QString &idEstado)
{
    m_elegido = idEstado;
    m_elegidoBorrado = false;
    m_cadena = control::calcularEstadosPago(m_soporte->documento(), m_control);
    llenarEditor();
    actualizarCifras();
}

void VistaEstadosPago::nuevoEstado()
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    budget::Presupuesto doc = m_soporte->documento();
    const control::EstadoPago ep = control::agregarEstadoPago(doc, m_ahora());
    m_soporte->cambiar(doc);
    m_control = control::normalizarControl(doc);
    m_elegido = ep.id;
    m_elegidoBorrado = false;
    reconstruir();
    mostrarToast(window(), u"Estado de pago N° %1 creado ✓"_s.arg(ep.numero));
}

void VistaEstadosPago::nuevaOrden()
{
    if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
        return;
    budget::Presupuesto doc = m_soporte->documento();
    const control::OrdenCambio o = control::agregarOrdenCambio(doc, m_ahora());
    m_soporte->cambiar(doc);
    m_control = control::normalizarControl(doc);
    reconstruir();
    mostrarToast(window(), u"Orden de cambio N° %1 creada ✓"_s.arg(o.numero));
}

void VistaEstadosPago::borrarEstado(const QString &idEstado)
{
    if (idEstado == m_elegido) {
        m_elegido.clear();
        m_elegidoBorrado = true;
    }
    editarControl(
        [&](control::ControlObra &c) {
            c.estadosPago.removeIf([&](const auto &e) { return e.id == idEstado; });
        },
        true);
}

void VistaEstadosPago::abrirCertificado()
{
    const QString id = idMostrado();
    if (id.isEmpty())
        return;
    const QString fecha = comun::formatearFecha(m_ahora().toLocalTime().date());
    const auto archivo = documents::certificadoEstadoPago(m_soporte->documento(), id, fecha);
    if (!archivo || archivo->bytes.isEmpty()) {
        mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
        return;
    }
    VisorPdf::abrir(window(), archivo->bytes, archivo->nombre, {},
                    [this](const QString &m) { mostrarToast(window(), m); });
}

} // namespace zarvo::ui
