/*
 * Fills a scrolling column in two phases: a greeting banner that is there from the start, and
 * below it the portfolio content, which grows while projects are read on other threads. The loader
 * appends each part to a mutex-guarded queue, and a timer drains it a few parts at a time into the
 * table and the tiles. The complete result arrives separately, waits until that queue is empty,
 * and then corrects whatever was shown. Table rows, m_filas and m_posiciones run in parallel and
 * must change together. Apart from the queue, the view's state belongs to the interface thread.
 */
#include "ui/control/vista_dashboard.h"

#include "core/comun/formato.h"
#include "core/config/config_empresa.h"
#include "core/store/almacen_proyectos.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Franja de saludo: degradado azul oscuro en diagonal con un brillo cian arriba a la derecha.
class BannerSaludo : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The rounded rectangle is set as a clip, so both fills keep the 14 px corners. The opaque
    // diagonal gradient has to go first, because the glow is translucent and is blended over it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath borde;
        borde.addRoundedRect(QRectF(rect()), 14, 14);
        p.setClipPath(borde);
        QLinearGradient fondo(rect().topLeft(), rect().bottomRight());
        fondo.setColorAt(0, QColor(u"#001450"_s));
        fondo.setColorAt(0.5, QColor(u"#00194F"_s));
        fondo.setColorAt(1, QColor(u"#0A2B52"_s));
        p.fillRect(rect(), fondo);
        // The glow follows the right edge: at a width of 800 its centre is (740, 10) and it has
        // faded out by x = 520. Beyond the radius the last stop applies, with alpha 0, so filling
        // the whole rectangle leaves the rest unchanged.
        const QPointF centro(width() - 60, 10);
        QRadialGradient brillo(centro, 220);
        brillo.setColorAt(0, QColor(0, 192, 224, 90));
        brillo.setColorAt(1, QColor(0, 192, 224, 0));
        p.fillRect(rect(), brillo);
    }
};

// Returns a label without a parent; the layout it is added to gives it an owner. The object name
// matters beyond styling, since actualizarTejas finds its labels by it.
QLabel *etiqueta(const QString &texto, const QString &nombre = {}, const QString &clase = {})
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // nombres de proyectos y usuarios no son marcado
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QColor tonoEstado(control::EstadoAvance e, const ColoresTema &c)
{
    // There is no default branch, so a compiler that checks enum switches can point out a state
    // added later. SinDatos, or a value outside the list, ends in the soft text colour.
    switch (e) {
    case control::EstadoAvance::Adelantado:
    case control::EstadoAvance::EnPlazo:
        return c.positivo;
    case control::EstadoAvance::Leve:
        return c.aviso;
    case control::EstadoAvance::Atraso:
        return c.negativo;
    case control::EstadoAvance::SinDatos:
        break;
    }
    return c.textoSuave;
}

// The order must match the header labels and the column count of 7 in crearTabla. The loop there
// that sizes columns also relies on ColTotal and ColCertificado being the second and the last.
enum Columna { ColProyecto, ColTotal, ColAvance, ColProgramado, ColSpi, ColEstado, ColCertificado };

} // namespace

// Empty arguments fall back to the program's store and the system clock, so both can be replaced
// by the caller.
VistaDashboard::VistaDashboard(QWidget *parent, store::AlmacenProyectos *almacen,
                               std::function<QDateTime()> ahora)
    : VistaModulo(parent)
    , m_almacen(almacen ? almacen : &store::AlmacenProyectos::instancia())
    , m_ahora(ahora ? std::move(ahora) : [] { return QDateTime::currentDateTime(); })
{
    auto *desplazable = new QScrollArea(this);
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto *interior = new QWidget;
    m_cuerpo = new QVBoxLayout(interior);
    m_cuerpo->setContentsMargins(24, 20, 24, 24);
    m_cuerpo->setSpacing(16);
    m_cuerpo->addWidget(crearBanner());
    // The banner takes index 0 and this stretch stays last, so content inserted at index 1 lands
    // between them and is kept at the top when it is shorter than the window.
    m_cuerpo->addStretch(1);
    desplazable->setWidget(interior);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(desplazable);
    // Must come last: it inserts into m_cuerpo at index 1, which needs the banner already in
    // place.
    cargar();
}

// The user name is read once, while the banner is built; nothing in this class refreshes it
// afterwards.
QWidget *VistaDashboard::crearBanner()
{
    auto *banner = new BannerSaludo;
    banner->setObjectName(u"bannerSaludo"_s);
    auto *capa = new QHBoxLayout(banner);
    capa->setContentsMargins(26, 22, 26, 22);
    auto *textos = new QVBoxLayout;
    auto *hola
        = etiqueta(u"Hola, %1 👋"_s.arg(config::nombreUsuario(config::leerPerfil())), u"saludo"_s);
    hola->setStyleSheet(u"color: white; font-size: 23px; font-weight: 800;"_s);
    auto *lema = etiqueta(u"Presupuestos, control de obra, estados de pago y cierre — el estado "
                          "real de tu cartera, en tu escritorio."_s);
    lema->setWordWrap(true);
    lema->setStyleSheet(u"color: rgba(255, 255, 255, 0.82);"_s);
    textos->addWidget(hola);
    textos->addWidget(lema);
    capa->addLayout(textos, 1);
    auto *nuevo = new QPushButton(u"Nuevo presupuesto"_s);
    nuevo->setObjectName(u"nuevoBanner"_s);
    nuevo->setIcon(icono(u"chevron-derecha"_s, QColor(u"#04222B"_s)));
    nuevo->setLayoutDirection(Qt::RightToLeft); // la flecha después del texto
    nuevo->setCursor(Qt::PointingHandCursor);
    nuevo->setStyleSheet(u"QPushButton { color: #04222B; font-weight: 700; border: none; "
                         "border-radius: 9px; padding: 9px 16px; background: qlineargradient("
                         "x1:0, y1:0, x2:1, y2:1, stop:0 #00C0E0, stop:1 #0A8FB0); }"_s);
    connect(nuevo, &QPushButton::clicked, this, &VistaModulo::nuevoPresupuestoPedido);
    capa->addWidget(nuevo, 0, Qt::AlignVCenter);
    return banner;
}

// Cola entre los hilos de la carga y la interfaz. La comparten la vista y la carga: si la vista
// se cierra antes, la carga termina sobre una cola que ya nadie mira.
struct VistaDashboard::Llegadas
{
    // Guards pendientes, which loader threads append to and the interface thread empties.
    QMutex mutex;
    // Kept in arrival order, which need not be the store's order; each part carries its own
    // posicion so that agregarFila can settle ties.
    QList<control::ParteCartera> pendientes;
};

// Runs once, from the constructor. m_cargando stays true until terminar, not merely until the
// result arrives.
void VistaDashboard::cargar()
{
    m_cargando = true;
    m_contenido = etiqueta(u"Cargando cartera…"_s, u"cargandoCartera"_s, u"suave"_s);
    m_cuerpo->insertWidget(1, m_contenido);
    // Cada proyecto resumido se muestra en el paso siguiente del temporizador, unos pocos por
    // paso: la tabla crece mientras se lee el resto y la interfaz nunca espera a la carga.
    m_llegadas = std::make_shared<Llegadas>();
    m_recoger = new QTimer(this);
    // At four parts per tick this shows up to about 80 projects a second. The timer keeps ticking
    // on an empty queue until terminar stops it.
    m_recoger->setInterval(50);
    connect(m_recoger, &QTimer::timeout, this, &VistaDashboard::recoger);
    m_recoger->start();
    // Captures a copy of the shared pointer and not the view, because it may run on another thread
    // after the view is gone. It must not touch widgets or members.
    auto alResumir = [llegadas = m_llegadas](const control::ParteCartera &p) {
        QMutexLocker bloqueo(&llegadas->mutex);
        llegadas->pendientes.append(p);
    };
    // La continuación corre en el hilo de la interfaz y solo si la vista sigue viva: dejar
    // la vista antes de que termine descarta el resultado.
    control::cargarCartera(*m_almacen, m_ahora(), std::move(alResumir))
        .then(this, [this](const control::ResultadoCartera &r) { mostrar(r); });
}

// Called by the timer and also directly by mostrar. Each call takes one batch, and the call that
// leaves the queue empty finishes the load if the final result is already there.
void VistaDashboard::recoger()
{
    // Pocas filas por paso: crear sus widgets es lo único que cuesta en este hilo.
    constexpr qsizetype kPorPaso = 4;
    QList<control::ParteCartera> nuevas;
    bool quedan = false;
    {
        // The lock covers only moving the batch out and checking what is left. Widgets are built
        // after it is released, so loader threads do not wait for them.
        QMutexLocker bloqueo(&m_llegadas->mutex);
        // With 10 parts pending, successive calls take 4, 4 and 2; with none, the batch is empty
        // and the table is left alone.
        const qsizetype n = std::min(kPorPaso, m_llegadas->pendientes.size());
        nuevas = m_llegadas->pendientes.first(n);
        m_llegadas->pendientes.remove(0, n);
        quedan = !m_llegadas->pendientes.isEmpty();
    }
    if (!nuevas.isEmpty()) {
        // The first batch builds the content even if it holds only skipped projects. agregarFila
        // needs the table to exist.
        if (!m_tabla)
            crearContenido();
        for (const control::ParteCartera &p : std::as_const(nuevas)) {
            if (const auto *r = std::get_if<control::ResumenProyecto>(&p.valor))
                agregarFila(*r, p.posicion);
            else
                m_omitidos.append(std::get<control::ProyectoOmitido>(p.valor));
        }
        // Once per batch and not per row, since the totals are recomputed from the whole list.
        actualizarTejas();
    }
    // El resultado completo espera a que la cola se vacíe, de a pocas filas por paso.
    if (m_final && !quedan)
        terminar();
}

// Replaces the loading label with the full content. m_tabla, set through crearTabla, doubles as
// the mark that this has been done, and both recoger and terminar test it before calling.
void VistaDashboard::crearContenido()
{
    // Deleting the placeholder also takes it out of m_cuerpo, so the new widget goes into the same
    // slot at index 1.
    delete m_contenido;
    m_contenido = new QWidget;
    m_contenido->setObjectName(u"contenidoCartera"_s);
    m_capaContenido = new QVBoxLayout(m_contenido);
    auto *capa = m_capaContenido;
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(16);

    auto *cabecera = new QHBoxLayout;
    auto *titulos = new QVBoxLayout;
    titulos->addWidget(etiqueta(u"Estado de la cartera"_s, {}, u"tituloVista"_s));
    titulos->addWidget(etiqueta(QString(), u"resumenCartera"_s, u"suave"_s));
    cabecera->addLayout(titulos, 1);
    auto *nuevo = new QPushButton(u"Nuevo presupuesto"_s);
    nuevo->setObjectName(u"nuevoPresupuesto"_s);
    nuevo->setProperty("clase", u"primario"_s);
    nuevo->setIcon(icono(u"mas"_s, coloresActuales().sobreAcento));
    connect(nuevo, &QPushButton::clicked, this, &VistaModulo::nuevoPresupuestoPedido);
    cabecera->addWidget(nuevo, 0, Qt::AlignVCenter);
    capa->addLayout(cabecera);

    auto *tejas = new QHBoxLayout;
    tejas->setSpacing(12);
    tejas->addWidget(crearTeja(u"Proyectos"_s, {}, {}, false, u"tejaProyectos"_s));
    tejas->addWidget(
        crearTeja(u"Monto presupuestado"_s, {}, u"cartera total"_s, true, u"tejaMonto"_s));
    tejas->addWidget(crearTeja(u"Certificado acumulado"_s, {}, {}, false, u"tejaCertificado"_s));
    tejas->addWidget(crearTeja(u"Avance físico medio"_s, {}, {}, false, u"tejaAvance"_s));
    capa->addLayout(tejas);

    m_tarjetaTabla = crearTabla();
    capa->addWidget(m_tarjetaTabla);
    // Has the same object name as the placeholder just deleted, so a lookup by that name finds a
    // loading notice in both phases, until terminar removes it.
    m_avisoCarga = etiqueta(u"Cargando cartera…"_s, u"cargandoCartera"_s, u"suave"_s);
    capa->addWidget(m_avisoCarga);
    m_cuerpo->insertWidget(1, m_contenido);
    // Gives the tiles their values before any row exists; it searches inside m_contenido, which
    // must already hold them.
    actualizarTejas();
}

// Recomputes everything from m_filas, so it is correct after insertions and after a rebuild alike.
// Skipped projects are not in that list and do not count.
void VistaDashboard::actualizarTejas()
{
    const control::TotalesCartera t = control::totalesCartera(m_filas);
    const auto fijar = [this](const QString &nombre, const QString &texto) {
        // A name that matches no label is ignored silently, so renaming a tile in crearContenido
        // without changing it here leaves its text stale.
        if (auto *l = m_contenido->findChild<QLabel *>(nombre))
            l->setText(texto);
    };
    fijar(u"resumenCartera"_s,
          u"%1 proyectos · avance físico y certificación al día"_s.arg(t.proyectos));
    fijar(u"tejaProyectosValor"_s, QString::number(t.proyectos));
    fijar(u"tejaProyectosPie"_s, control::textoAtrasos(t));
    fijar(u"tejaMontoValor"_s, comun::formatearMonto(t.montoPresupuestado));
    fijar(u"tejaCertificadoValor"_s, comun::formatearMonto(t.certificado));
    fijar(u"tejaCertificadoPie"_s, control::textoCertificadoCartera(t));
    fijar(u"tejaAvanceValor"_s, control::pctTexto(t.avanceMedio));
    fijar(u"tejaAvancePie"_s, u"%1 con control"_s.arg(t.conControl));
}

// Derives the label names from the tile's: "tejaMonto" gives "tejaMontoValor" and "tejaMontoPie".
// actualizarTejas depends on these suffixes. The foot of that tile is the one it does not rewrite,
// so its initial text stays.
QWidget *VistaDashboard::crearTeja(const QString &titulo, const QString &valor, const QString &pie,
                                   bool dorado, const QString &nombre)
{
    auto *teja = new QFrame;
    teja->setObjectName(nombre);
    teja->setProperty("clase", u"tarjeta"_s);
    auto *capa = new QVBoxLayout(teja);
    capa->setContentsMargins(16, 14, 16, 14);
    capa->setSpacing(4);
    capa->addWidget(etiqueta(titulo, {}, u"suave"_s));
    auto *v = etiqueta(valor, nombre + u"Valor"_s);
    v->setStyleSheet(u"font-size: 22px; font-weight: 700;%1"_s.arg(
        dorado ? u" color: %1;"_s.arg(coloresActuales().acento.name()) : QString()));
    capa->addWidget(v);
    capa->addWidget(etiqueta(pie, nombre + u"Pie"_s, u"suave"_s));
    return teja;
}

QWidget *VistaDashboard::crearVacio()
{
    auto *tarjeta = new QFrame;
    tarjeta->setObjectName(u"carteraVacia"_s);
    tarjeta->setProperty("clase", u"tarjeta"_s);
    auto *capa = new QVBoxLayout(tarjeta);
    capa->setContentsMargins(24, 32, 24, 32);
    capa->setSpacing(10);
    auto *dibujo = new QLabel;
    // The device pixel ratio is passed along so the drawing can be rendered for the screen's
    // density.
    dibujo->setPixmap(
        pixmapIcono(u"carpeta-abierta"_s, coloresActuales().acento, 40, devicePixelRatioF()));
    capa->addWidget(dibujo, 0, Qt::AlignHCenter);
    auto *titulo = etiqueta(u"Aún no hay proyectos"_s, {}, u"titulo"_s);
    capa->addWidget(titulo, 0, Qt::AlignHCenter);
    capa->addWidget(etiqueta(u"Crea tu primer presupuesto para ver aquí el estado de tu cartera."_s,
                             {}, u"suave"_s),
                    0, Qt::AlignHCenter);
    auto *crear = new QPushButton(u"Crear presupuesto"_s);
    crear->setObjectName(u"crearPresupuesto"_s);
    crear->setProperty("clase", u"primario"_s);
    connect(crear, &QPushButton::clicked, this, &VistaModulo::nuevoPresupuestoPedido);
    capa->addWidget(crear, 0, Qt::AlignHCenter);
    return tarjeta;
}

// Besides returning the card, sets m_tabla, which the rest of the load works on.
QWidget *VistaDashboard::crearTabla()
{
    const ColoresTema &c = coloresActuales();
    auto *tarjeta = new QFrame;
    tarjeta->setProperty("clase", u"tarjeta"_s);
    auto *capa = new QVBoxLayout(tarjeta);
    capa->setContentsMargins(16, 14, 16, 16);
    capa->addWidget(etiqueta(u"Cartera de proyectos"_s, {}, u"titulo"_s));

    m_tabla = new QTableWidget(0, 7);
    m_tabla->setObjectName(u"tablaCartera"_s);
    m_tabla->setHorizontalHeaderLabels({u"Proyecto"_s, u"Total"_s, u"Avance"_s, u"Program."_s,
                                        u"SPI"_s, u"Estado"_s, u"Certificado"_s});
    m_tabla->verticalHeader()->hide();
    m_tabla->setShowGrid(false);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    // Without tracking, cellEntered would fire only while a mouse button is held, and the hover
    // highlight would not follow the pointer.
    m_tabla->setMouseTracking(true);
    m_tabla->viewport()->setCursor(Qt::PointingHandCursor);
    // With no vertical bar and the size adjusted to its contents, the table grows with its rows
    // and the outer scroll area does the scrolling.
    m_tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabla->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_tabla->horizontalHeader()->setSectionResizeMode(ColProyecto, QHeaderView::Stretch);
    for (int col = ColTotal; col <= ColCertificado; ++col)
        m_tabla->horizontalHeader()->setSectionResizeMode(col, QHeaderView::ResizeToContents);
    // La píldora va en un widget de celda, que el ajuste al contenido no mide.
    m_tabla->horizontalHeader()->setSectionResizeMode(ColEstado, QHeaderView::Fixed);
    m_tabla->setColumnWidth(ColEstado, 128);
    // Pasar el puntero resalta la fila entera en dorado suave.
    m_tabla->setStyleSheet(u"QTableWidget::item:selected { background: %1; color: %2; }"_s.arg(
        c.acentoSuave.name(QColor::HexArgb), c.texto.name()));
    // The highlight is the selection itself. Single selection mode clears the previous row, and
    // the last one stays marked when the pointer leaves the table.
    connect(m_tabla, &QTableWidget::cellEntered, m_tabla,
            [this](int fila) { m_tabla->selectRow(fila); });

    // The id comes from the first column's item, whichever cell was clicked, so it stays right
    // when later insertions shift the rows.
    connect(m_tabla, &QTableWidget::cellClicked, this, [this](int fila) {
        if (const auto *item = m_tabla->item(fila, ColProyecto))
            emit abrirProyectoPedido(item->data(Qt::UserRole).toString());
    });
    capa->addWidget(m_tabla);
    return tarjeta;
}

void VistaDashboard::agregarFila(const control::ResumenProyecto &r, qsizetype posicion)
{
    // Por total descendente y, en un empate, en el orden de la lista: el mismo orden que el
    // resultado completo, llegue cada fila cuando llegue.
    qsizetype pos = 0;
    // Example: rows with totals 900, 500, 500 and positions 2, 0, 5. A new project with total 500
    // and position 3 passes the first two and stops at the third, so it goes in at index 2.
    while (pos < m_filas.size()
           && (m_filas.at(pos).meta.total > r.meta.total
               || (m_filas.at(pos).meta.total == r.meta.total && m_posiciones.at(pos) < posicion)))
        ++pos;
    // The table row and both lists receive the same index. Skipping one of them would make later
    // comparisons read the wrong project.
    m_tabla->insertRow(int(pos));
    llenarFila(int(pos), r);
    m_filas.insert(pos, r);
    m_posiciones.insert(pos, posicion);
}

// Expects row i to exist already and writes only to the table; the lists are the caller's task.
// The table takes ownership of the items and cell widgets.
void VistaDashboard::llenarFila(int i, const control::ResumenProyecto &r)
{
    const ColoresTema &c = coloresActuales();
    const auto numero = [](const QString &texto) {
        auto *item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    const control::TextosFila t = control::textosFila(r);

    auto *proyecto = new QWidget;
    // Lets hover and clicks pass through to the table; otherwise cellEntered and cellClicked would
    // not fire over this cell.
    proyecto->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *pc = new QVBoxLayout(proyecto);
    pc->setContentsMargins(6, 4, 6, 4);
    pc->setSpacing(0);
    auto *nombre = etiqueta(t.nombre);
    nombre->setStyleSheet(u"font-weight: 600;"_s);
    auto *archivo = etiqueta(t.archivo, {}, u"suave"_s);
    archivo->setStyleSheet(u"font-size: 11px;"_s);
    pc->addWidget(nombre);
    pc->addWidget(archivo);
    // The item has no text because the widget above draws it; it carries the id that the click
    // handler reads, and the tooltip.
    auto *itemProyecto = new QTableWidgetItem;
    itemProyecto->setData(Qt::UserRole, r.meta.id);
    itemProyecto->setToolTip(t.nombre);
    m_tabla->setItem(i, ColProyecto, itemProyecto);
    m_tabla->setCellWidget(i, ColProyecto, proyecto);

    m_tabla->setItem(i, ColTotal, numero(comun::formatearMonto(r.meta.total)));
    auto *avance = numero(t.avance);
    if (r.tieneControl && t.avanceAtrasado) {
        avance->setForeground(QColor(u"#C2412F"_s));
        QFont f = avance->font();
        f.setWeight(QFont::DemiBold);
        avance->setFont(f);
    }
    m_tabla->setItem(i, ColAvance, avance);
    auto *programado = numero(t.programado);
    programado->setForeground(c.textoSuave);
    m_tabla->setItem(i, ColProgramado, programado);
    m_tabla->setItem(i, ColSpi, numero(t.spi));

    const QColor tono = tonoEstado(r.estado, c);
    auto *pildora = etiqueta(t.estado);
    pildora->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The background is the same tone at alpha 38 of 255, about 15 %. HexArgb puts alpha first: a
    // tone of #C2412F becomes #26C2412F, since 38 is 26 in hexadecimal.
    pildora->setStyleSheet(
        u"color: %1; background: %2; border-radius: 9px; padding: 2px 9px; "
        "font-size: 11px; font-weight: 600;"_s.arg(
            tono.name(), QColor(tono.red(), tono.green(), tono.blue(), 38).name(QColor::HexArgb)));
    auto *celdaEstado = new QWidget;
    celdaEstado->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *ce = new QHBoxLayout(celdaEstado);
    ce->setContentsMargins(6, 0, 6, 0);
    ce->addWidget(pildora, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // El texto lo muestra la píldora; el ítem lo guarda sin dibujarlo debajo.
    auto *itemEstado = new QTableWidgetItem;
    itemEstado->setData(Qt::UserRole, t.estado);
    m_tabla->setItem(i, ColEstado, itemEstado);
    m_tabla->setCellWidget(i, ColEstado, celdaEstado);

    auto *cert = numero(t.certificado);
    // Only a positive certified amount is emphasised; zero keeps the default colour and weight.
    if (r.certAcum > 0) {
        cert->setForeground(c.acento);
        QFont f = cert->font();
        f.setWeight(QFont::DemiBold);
        cert->setFont(f);
    }
    m_tabla->setItem(i, ColCertificado, cert);
    m_tabla->setRowHeight(i, 46);
}

// Calls recoger at once, so an empty queue finishes without waiting for a tick. With 9 parts
// pending, this call takes 4, the next tick 4, and the one after takes the last and finishes.
void VistaDashboard::mostrar(const control::ResultadoCartera &r)
{
    m_final = r;
    recoger();
}

void VistaDashboard::terminar()
{
    // Takes the result and empties m_final in one step, so recoger cannot finish twice. m_final
    // must hold a value here; recoger checks that before calling.
    const control::ResultadoCartera r = *std::exchange(m_final, std::nullopt);
    m_resultado = r;
    m_cargando = false;
    m_recoger->stop();
    // Reached without a table when no part ever arrived, as with an empty portfolio.
    if (!m_tabla)
        crearContenido();
    // El resultado completo manda: si no se pudo listar, la cartera se muestra vacía; si lo
    // mostrado no coincide (no debería), se rehace la tabla con él.
    const QList<control::ResumenProyecto> filas
        = r.error ? QList<control::ResumenProyecto>{} : r.filas;
    // Compares lengths as well as ids in order: A, B, C against A, C, B, or against A, B, is a
    // mismatch. Other fields are not compared, so a row with a matching id keeps the values it
    // arrived with.
    const bool mismoOrden
        = std::equal(m_filas.cbegin(), m_filas.cend(), filas.cbegin(), filas.cend(),
                     [](const auto &a, const auto &b) { return a.meta.id == b.meta.id; });
    if (!mismoOrden) {
        // Removing the rows also destroys their items and cell widgets. The lists must be cleared
        // with them, or agregarFila would compute positions against rows that are gone.
        m_tabla->setRowCount(0);
        m_filas.clear();
        m_posiciones.clear();
        // The current size serves as the position, 0, 1, 2 and so on, so equal totals keep the
        // order of the result.
        for (const control::ResumenProyecto &f : filas)
            agregarFila(f, m_filas.size());
    }
    // Replaces the list gathered batch by batch, so nothing is counted twice.
    m_omitidos = r.omitidos;
    actualizarTejas();
    delete m_avisoCarga;
    m_avisoCarga = nullptr;

    // The table card is hidden and not deleted, because m_tabla still points into it and tabla()
    // hands it out.
    if (m_filas.isEmpty()) {
        m_tarjetaTabla->hide();
        m_capaContenido->addWidget(crearVacio());
    }
    // Independent of the check above: if every project was skipped, the empty card and this notice
    // both appear.
    if (!r.omitidos.isEmpty()) {
        QStringList nombres;
        for (const control::ProyectoOmitido &o : r.omitidos)
            nombres.append(o.nombre.isEmpty() ? u"(sin nombre)"_s : o.nombre);
        // Both values go in one arg call, so a "%1" inside a project name is not taken for a
        // placeholder.
        auto *aviso = etiqueta(u"No se pudieron leer %1 proyecto(s), que no se cuentan: %2."_s.arg(
                                   QString::number(r.omitidos.size()), nombres.join(u", "_s)),
                               u"proyectosOmitidos"_s, u"suave"_s);
        aviso->setWordWrap(true);
        m_capaContenido->addWidget(aviso);
    }
    // Emitted last, when cargando() is already false and resultado(), the rows and the tiles are
    // settled, so a listener can read them directly.
    emit carteraMostrada();
}

} // namespace zarvo::ui
