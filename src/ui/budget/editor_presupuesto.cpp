#include "ui/budget/editor_presupuesto.h"

#include "core/budget/gastos_generales.h"
#include "core/budget/presupuesto.h"
#include "core/comun/almacen_ajustes.h"
#include "core/comun/formato.h"
#include "core/store/almacen_proyectos.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/dialogo_unificar.h"
#include "ui/apu/editor_apu.h"
#include "ui/budget/cinta_editor.h"
#include "ui/budget/delegado_itemizado.h"
#include "ui/budget/dialogo_importar_excel.h"
#include "ui/budget/dialogos_maestros.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/budget/paneles_resumen.h"
#include "ui/budget/sugerencias_titulos.h"
#include "ui/budget/tabla_itemizado.h"
#include "ui/documents/dialogo_exportar.h"
#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/planillas/devolver_precios.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zarvo::budget;

// Íconos propios del editor (la biblioteca es estática: sin esta llamada el enlazador
// descartaría los recursos).
static void iniciarRecursosEditor()
{
    Q_INIT_RESOURCE(recursos_editor);
}

namespace zarvo::ui {

namespace {

const QString kClaveAnchos = QStringLiteral("quelt_anchos_itemizado_v2");
const QString kClavePanelesPlegados = QStringLiteral("zarvo_editor_paneles_plegados");
const QString kClaveAltoPaneles = QStringLiteral("zarvo_editor_alto_paneles");
// Alto de los paneles de totales la primera vez: la grilla se queda con el resto.
constexpr int kAltoPanelesInicial = 170;

struct DefColumna
{
    ModeloItemizado::Columna col;
    int porDefecto;
    int minimo;
};
constexpr DefColumna kColumnas[] = {
    {ModeloItemizado::ColCodigo, 64, 48},  {ModeloItemizado::ColDescripcion, 420, 220},
    {ModeloItemizado::ColUnidad, 76, 48},  {ModeloItemizado::ColCantidad, 96, 48},
    {ModeloItemizado::ColPrecio, 124, 48}, {ModeloItemizado::ColTotal, 138, 48},
};
constexpr int kAnchoBotones = DelegadoItemizado::kAnchoBotones;

int minimoDe(int seccion)
{
    for (const auto &d : kColumnas)
        if (d.col == seccion)
            return d.minimo;
    return kAnchoBotones;
}

// Campos de texto en los que Ctrl+A, Ctrl+C y Ctrl+V conservan su sentido normal.
bool esCampoDeTexto(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
           || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
           || qobject_cast<QComboBox *>(w) || qobject_cast<QListView *>(w);
}

} // namespace

EditorPresupuesto::EditorPresupuesto(QWidget *parent, store::AlmacenProyectos *almacen)
    : VistaModulo(parent)
    , m_almacen(almacen ? almacen : &store::AlmacenProyectos::instancia())
{
    iniciarRecursosEditor();
    setObjectName(QStringLiteral("editorPresupuesto"));
    m_soporte = new SoporteDocumento(m_almacen, this);
    connect(m_soporte, &SoporteDocumento::cargado, this, &EditorPresupuesto::documentoCargado);
    connect(m_soporte, &SoporteDocumento::guardado, this, &EditorPresupuesto::proyectoGuardado);
    connect(m_soporte, &SoporteDocumento::guardadoFallido, this,
            [this](const QString &error) { mostrarFalla(mensajeGuardadoFallido(error)); });
    construir();
    connect(&m_sesion, &SesionEditor::documentoCambiado, this,
            &EditorPresupuesto::documentoCambiado);
    // Solo una edición programa el guardado; abrir el proyecto o cambiar de tema no.
    connect(&m_sesion, &SesionEditor::documentoCambiado, this, [this] {
        if (!m_abriendo)
            m_soporte->cambiar(m_sesion.documento());
    });
    connect(&m_sesion, &SesionEditor::seleccionCambiada, this,
            &EditorPresupuesto::seleccionCambiada);
    qApp->installEventFilter(this);
}

EditorPresupuesto::~EditorPresupuesto()
{
    qApp->removeEventFilter(this);
    alSalir();
}

void EditorPresupuesto::construir()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    m_paginas = new QStackedWidget;
    raiz->addWidget(m_paginas);

    // "Cargando proyecto…", o por qué no se pudo abrir (el texto puede traer el error del
    // almacén: nunca es marcado).
    m_estadoCarga = new QLabel(QStringLiteral("Cargando proyecto…"));
    m_estadoCarga->setObjectName(QStringLiteral("cargandoProyecto"));
    m_estadoCarga->setProperty("clase", QStringLiteral("suave"));
    m_estadoCarga->setTextFormat(Qt::PlainText);
    m_estadoCarga->setWordWrap(true);
    m_estadoCarga->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_estadoCarga->setContentsMargins(0, 40, 0, 40);
    m_paginas->addWidget(m_estadoCarga);

    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);

    // Encabezado: nombre, búsqueda y línea de datos del proyecto.
    auto *cabecera = new QHBoxLayout;
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    m_nombre = new QLabel;
    m_nombre->setTextFormat(Qt::PlainText); // nombres del usuario: nunca marcado
    m_nombre->setObjectName(QStringLiteral("nombreProyecto"));
    QFont fn = m_nombre->font();
    fn.setPixelSize(17);
    fn.setWeight(QFont::DemiBold);
    m_nombre->setFont(fn);
    m_subtitulo = new QLabel;
    m_subtitulo->setTextFormat(Qt::PlainText);
    m_subtitulo->setProperty("clase", QStringLiteral("suave"));
    // Un nombre largo no ensancha el editor: se recorta y la ayuda lo muestra entero.
    for (QLabel *l : {m_nombre, m_subtitulo}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setTextFormat(Qt::PlainText);
    }
    textos->addWidget(m_nombre);
    textos->addWidget(m_subtitulo);
    cabecera->addLayout(textos, 1);
    m_busqueda = new QLineEdit;
    m_busqueda->setObjectName(QStringLiteral("busquedaPartida"));
    m_busqueda->setPlaceholderText(QStringLiteral("Buscar partida… (Ctrl+F)"));
    m_busqueda->setMinimumWidth(280);
    m_cuentaBusqueda = new QLabel;
    m_cuentaBusqueda->setProperty("clase", QStringLiteral("suave"));
    m_limpiarBusqueda = new QPushButton(QStringLiteral("Limpiar"));
    m_limpiarBusqueda->setToolTip(QStringLiteral("Limpiar"));
    m_limpiarBusqueda->setCursor(Qt::PointingHandCursor);
    cabecera->addWidget(m_busqueda);
    cabecera->addWidget(m_cuentaBusqueda);
    cabecera->addWidget(m_limpiarBusqueda);
    v->addLayout(cabecera);
    connect(m_busqueda, &QLineEdit::textChanged, this, &EditorPresupuesto::actualizarBusqueda);
    connect(m_busqueda, &QLineEdit::returnPressed, this, [this] { irACoincidencia(true); });
    connect(m_limpiarBusqueda, &QPushButton::clicked, m_busqueda, &QLineEdit::clear);

    m_cinta = new CintaEditor;
    connect(m_cinta, &CintaEditor::accion, this, &EditorPresupuesto::accionCinta);
    v->addWidget(m_cinta);

    // Barra de selección múltiple.
    m_barraSeleccion = new QFrame;
    m_barraSeleccion->setObjectName(QStringLiteral("barraSeleccion"));
    m_barraSeleccion->setProperty("clase", QStringLiteral("tarjeta"));
    auto *bs = new QHBoxLayout(m_barraSeleccion);
    bs->setContentsMargins(10, 4, 10, 4);
    m_textoSeleccion = new QLabel;
    m_textoSeleccion->setTextFormat(Qt::RichText);
    bs->addWidget(m_textoSeleccion);
    bs->addStretch();
    auto botonBarra = [&](const QString &texto, const QString &tip, auto accion) {
        auto *b = new QPushButton(texto);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, accion);
        bs->addWidget(b);
        return b;
    };
    botonBarra(QStringLiteral("Copiar"), QStringLiteral("Copiar (Ctrl+C)"), [this] {
        mostrarAviso(m_sesion.copiar());
        seleccionCambiada();
    });
    m_pegarSeleccion = botonBarra(QStringLiteral("Pegar"), QStringLiteral("Pegar (Ctrl+V)"),
                                  [this] { mostrarAviso(m_sesion.pegar()); });
    botonBarra(QStringLiteral("Duplicar"), {},
               [this] { mostrarAviso(m_sesion.duplicarSeleccion()); });
    botonBarra(QStringLiteral("Eliminar"), {},
               [this] { mostrarAviso(m_sesion.eliminarSeleccion()); });
    botonBarra(QStringLiteral("Todo"), QStringLiteral("Seleccionar todo (Ctrl+A)"),
               [this] { m_sesion.seleccionarTodo(); });
    botonBarra(QStringLiteral("Limpiar"), QStringLiteral("Limpiar selección (Esc)"),
               [this] { m_sesion.limpiarSeleccion(); });
    m_barraSeleccion->hide();

    // Grilla y, debajo, los paneles de totales.
    m_modelo = new ModeloItemizado(&m_sesion, this);
    m_tabla = new TablaItemizado(&m_sesion, m_modelo);
    // La barra de selección flota sobre el pie de la grilla: aparecer no corre las filas, así
    // el siguiente Ctrl+clic cae donde se apuntó.
    m_barraSeleccion->setParent(m_tabla);
    m_barraSeleccion->setAutoFillBackground(true);
    // Los encabezados sugieren los textos del maestro mientras se escribe.
    m_sugerencias = new SugerenciasTitulos(this);
    m_tabla->delegado()->fijarCompletador([this](QObject *padre, int tipo) {
        return m_sugerencias->crearCompletador(TipoLinea(tipo), padre);
    });
    connect(m_tabla, &TablaItemizado::botonApu, this, &EditorPresupuesto::abrirEditorApu);
    connect(m_tabla, &TablaItemizado::botonObservacion, this,
            &EditorPresupuesto::dialogoObservacion);
    connect(m_tabla, &TablaItemizado::botonDuplicar, this,
            [this](const QString &id) { mostrarAviso(m_sesion.duplicarLinea(id)); });
    connect(m_tabla, &TablaItemizado::botonEliminar, this,
            [this](const QString &id) { m_sesion.eliminarLinea(id); });
    connect(m_tabla, &TablaItemizado::menuContextual, this,
            &EditorPresupuesto::abrirMenuContextual);
    connect(m_tabla->horizontalHeader(), &QHeaderView::sectionResized, this,
            &EditorPresupuesto::anchoCambiado);

    // Debajo de la grilla, los paneles de totales: se pliegan a una línea y el divisor puede
    // darle a la grilla todo el alto que quiera; ambas cosas se recuerdan.
    m_divisor = new QSplitter(Qt::Vertical);
    m_divisor->setObjectName(QStringLiteral("divisorEditor"));
    m_divisor->setChildrenCollapsible(false);
    m_divisor->addWidget(m_tabla);
    auto *inferior = new QWidget;
    auto *vi = new QVBoxLayout(inferior);
    vi->setContentsMargins(0, 0, 0, 0);
    vi->setSpacing(4);
    m_plegarPaneles = new QToolButton;
    m_plegarPaneles->setObjectName(QStringLiteral("plegarPaneles"));
    m_plegarPaneles->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_plegarPaneles->setText(QStringLiteral("Totales por capítulo · Resumen económico"));
    m_plegarPaneles->setCursor(Qt::PointingHandCursor);
    m_plegarPaneles->setCheckable(true);
    connect(m_plegarPaneles, &QToolButton::toggled, this, [this](bool plegados) {
        m_plegadoElegido = true;
        plegarPaneles(plegados);
        comun::ajustes().escribir(kClavePanelesPlegados,
                                  plegados ? QStringLiteral("1") : QStringLiteral("0"));
    });
    vi->addWidget(m_plegarPaneles, 0, Qt::AlignLeft);
    m_cuerpoPaneles = new QWidget;
    auto *hi = new QHBoxLayout(m_cuerpoPaneles);
    hi->setContentsMargins(0, 0, 0, 0);
    hi->setSpacing(12);
    m_capitulos = new PanelTotalesCapitulo;
    m_resumen = new PanelResumenEconomico;
    connect(m_resumen, &PanelResumenEconomico::ajustarPorcentajes, this,
            &EditorPresupuesto::dialogoPorcentajes);
    connect(m_capitulos, &PanelTotalesCapitulo::abrirMaestro, this, [this] {
        auto *maestro = abrirDialogoMaestroTextos(this, m_sesion.documento().lineas);
        connect(maestro, &DialogoMaestroTextos::textosCambiados, m_sugerencias,
                &SugerenciasTitulos::recargar);
    });
    auto desplazable = [](QWidget *panel) {
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(panel);
        area->setMinimumHeight(1); // el divisor puede dejarlos casi sin alto
        return area;
    };
    hi->addWidget(desplazable(m_capitulos), 1);
    auto *areaResumen = desplazable(m_resumen);
    areaResumen->setFixedWidth(m_resumen->width() + 12);
    hi->addWidget(areaResumen);
    vi->addWidget(m_cuerpoPaneles, 1);
    m_divisor->addWidget(inferior);
    m_divisor->setStretchFactor(0, 1);
    m_divisor->setStretchFactor(1, 0);
    connect(m_divisor, &QSplitter::splitterMoved, this, [this] {
        if (m_plegarPaneles->isChecked())
            return;
        m_altoPaneles = m_divisor->sizes().value(1);
        comun::ajustes().escribir(kClaveAltoPaneles, QString::number(m_altoPaneles));
    });
    v->addWidget(m_divisor, 1);

    m_barraEstado = new BarraEstadoEditor;
    v->addWidget(m_barraEstado);

    m_paginas->addWidget(pagina);
    cargarAnchos();
    cargarPaneles();
    actualizarBusqueda();
    // El ancho automático de la descripción sigue al área visible de la grilla.
    m_tabla->viewport()->installEventFilter(this);
    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this, [this] {
        documentoCambiado();
        m_tabla->viewport()->update();
    });
}

// ---- Carga y guardado ----

void EditorPresupuesto::proyectoCambiado(const QString &idProyecto)
{
    m_estadoCarga->setText(QStringLiteral("Cargando proyecto…"));
    m_lineasAntes = -1;
    m_filaBusqueda = -1;
    m_paginas->setCurrentIndex(0);
    m_soporte->cargar(idProyecto); // lo pendiente del proyecto anterior se guarda ya
}

void EditorPresupuesto::documentoCargado()
{
    switch (m_soporte->estado()) {
    case SoporteDocumento::Estado::Cargado:
        // La carga no es una edición: no se programa ningún guardado.
        m_abriendo = true;
        m_sesion.cargar(m_soporte->documento());
        m_abriendo = false;
        m_paginas->setCurrentIndex(1);
        return;
    case SoporteDocumento::Estado::NoEncontrado:
        m_estadoCarga->setText(QStringLiteral(
            "Este proyecto ya no está en la base de datos. Elige otro en Proyectos."));
        break;
    case SoporteDocumento::Estado::Ilegible:
        m_estadoCarga->setText(QStringLiteral("No se pudo abrir el proyecto: ") + m_soporte->error()
                               + QStringLiteral("\nSus datos guardados no se modificaron."));
        break;
    case SoporteDocumento::Estado::SinProyecto:
    case SoporteDocumento::Estado::Cargando:
        m_estadoCarga->setText(QStringLiteral("Cargando proyecto…"));
        break;
    }
    m_paginas->setCurrentIndex(0);
}

bool EditorPresupuesto::cargado() const
{
    return m_soporte->estado() == SoporteDocumento::Estado::Cargado;
}

QString EditorPresupuesto::idProyecto() const
{
    return m_soporte->idProyecto();
}

bool EditorPresupuesto::guardadoPendiente() const
{
    return m_soporte->hayCambiosSinGuardar();
}

bool EditorPresupuesto::confirmarSalida()
{
    return m_soporte->confirmarSalida(window());
}

void EditorPresupuesto::alSalir()
{
    m_soporte->guardarYEsperar();
}

void EditorPresupuesto::guardarAhora(int msAviso)
{
    if (!cargado())
        return;
    // El aviso sale cuando el almacén responde; un fallo lo avisa guardadoFallido.
    m_soporte->guardarAhora([this, msAviso](const QString &error) {
        if (error.isEmpty())
            mostrarAviso(QStringLiteral("Proyecto guardado ✓"), msAviso);
    });
}

void EditorPresupuesto::mostrarAviso(const QString &texto, int ms)
{
    if (texto.isEmpty())
        return;
    mostrarToast(window(), texto, tipoDeAviso(texto), ms);
    emit avisoMostrado(texto);
}

void EditorPresupuesto::mostrarFalla(const QString &texto, int ms)
{
    mostrarToast(window(), texto, TipoToast::Falla, ms);
    emit avisoMostrado(texto);
}

// ---- Reacciones a la sesión ----

void EditorPresupuesto::documentoCambiado()
{
    const Presupuesto &doc = m_sesion.documento();
    actualizarEncabezado();
    m_capitulos->actualizar(doc, m_modelo->numeracion(), m_modelo->totales());
    m_resumen->actualizar(doc, m_modelo->totales());
    m_barraEstado->actualizar(doc, m_modelo->totales());
    m_cinta->habilitarAccion(QStringLiteral("deshacer"), m_sesion.historial().puedeDeshacer());
    m_cinta->habilitarAccion(QStringLiteral("rehacer"), m_sesion.historial().puedeRehacer());
    m_cuentaBusqueda->setText(m_busqueda->text().trimmed().isEmpty()
                                  ? QString()
                                  : QString::number(m_modelo->coincidencias()));
    // Una línea nueva (encabezado, partida de la biblioteca, pegado) que pasó a ser la actual
    // se muestra y recibe el cursor.
    const QString actual = m_sesion.seleccion().actual;
    if (m_lineasAntes >= 0 && doc.lineas.size() > m_lineasAntes && actual != m_actualAntes
        && !actual.isEmpty())
        QTimer::singleShot(0, this, &EditorPresupuesto::enfocarInsertada);
    m_lineasAntes = doc.lineas.size();
    m_actualAntes = actual;
}

void EditorPresupuesto::enfocarInsertada()
{
    const QString id = m_sesion.seleccion().actual;
    const int fila = m_modelo->filaDeId(id);
    if (fila < 0)
        return;
    // La marca queda solo en la línea nueva, no en las que estaban seleccionadas.
    m_sesion.pulsarFila(id, false, false);
    m_tabla->scrollTo(m_modelo->index(fila, ModeloItemizado::ColDescripcion));
    // Con la biblioteca abierta se siguen eligiendo partidas: el foco no se le quita.
    if (!DialogoModal::abiertoEn(this))
        m_tabla->editarCelda(id, ModeloItemizado::ColDescripcion);
}

void EditorPresupuesto::seleccionCambiada()
{
    const auto &s = m_sesion.seleccion();
    m_textoSeleccion->setText(u"<b>" + QString::number(s.ids.size())
                              + u"</b> líneas seleccionadas");
    m_pegarSeleccion->setVisible(!SesionEditor::portapapeles().isEmpty());
    const bool hayPortapapeles = !SesionEditor::portapapeles().isEmpty();
    m_cinta->habilitarAccion(QStringLiteral("pegar"), hayPortapapeles);
    m_cinta->boton(QStringLiteral("pegar"))
        ->setToolTip(hayPortapapeles
                         ? u"Pegar (" + QString::number(SesionEditor::portapapeles().size()) + u")"
                         : QStringLiteral("Pegar"));
    m_barraSeleccion->setVisible(s.multiple());
    ubicarBarraSeleccion();
}

void EditorPresupuesto::ubicarBarraSeleccion()
{
    if (m_barraSeleccion->isHidden())
        return;
    const QRect area = m_tabla->viewport()->geometry();
    const QSize t = m_barraSeleccion->sizeHint().boundedTo(QSize(area.width() - 16, 200));
    m_barraSeleccion->setGeometry(area.left() + (area.width() - t.width()) / 2,
                                  area.bottom() - t.height() - 8, t.width(), t.height());
    m_barraSeleccion->raise();
}

void EditorPresupuesto::actualizarEncabezado()
{
    const Presupuesto &doc = m_sesion.documento();
    m_nombre->setText(doc.nombre);
    m_nombre->setToolTip(doc.nombre);
    const QString propietario = doc.antecedentes.propietario.isEmpty()
                                    ? QStringLiteral("Sin propietario")
                                    : doc.antecedentes.propietario;
    // Solo los datos que hay, sin " · " colgando.
    QStringList partes;
    for (const QString &p : {doc.archivo, propietario, doc.antecedentes.comuna})
        if (!p.trimmed().isEmpty())
            partes << p;
    m_subtitulo->setText(partes.join(u" · "));
    m_subtitulo->setToolTip(m_subtitulo->text());
}

void EditorPresupuesto::actualizarBusqueda()
{
    m_modelo->fijarBusqueda(m_busqueda->text());
    const bool activa = !m_busqueda->text().trimmed().isEmpty();
    m_limpiarBusqueda->setVisible(activa);
    m_cuentaBusqueda->setVisible(activa);
    m_cuentaBusqueda->setText(activa ? QString::number(m_modelo->coincidencias()) : QString());
    if (activa)
        irACoincidencia(false);
}

void EditorPresupuesto::irACoincidencia(bool siguiente)
{
    const int fila = m_modelo->siguienteCoincidencia(siguiente ? m_filaBusqueda : -1);
    if (fila < 0)
        return;
    m_filaBusqueda = fila;
    // La línea encontrada pasa a ser la actual; el foco queda en la búsqueda.
    m_sesion.fijarActual(m_modelo->linea(fila).id);
    m_tabla->scrollTo(m_modelo->index(fila, ModeloItemizado::ColDescripcion),
                      QAbstractItemView::PositionAtCenter);
}

// ---- Cinta ----

void EditorPresupuesto::abrirBiblioteca()
{
    // Cada partida elegida entra tras la actual y pasa a ser la actual: varias seguidas
    // quedan en el orden en que se eligieron.
    DialogoBiblioteca::abrir(this, [this](const PartidaInsertada &p) {
        LineaPresupuesto l = nuevaLinea(TipoLinea::Partida);
        l.descripcion = p.nombre;
        l.unidad = p.unidad;
        l.precioUnitario = p.precio;
        l.apu = p.apu;
        m_sesion.insertarLineas({l});
        mostrarAviso(QStringLiteral("Partida insertada ✓"));
    });
}

void EditorPresupuesto::abrirEditorApu(const QString &id)
{
    const qsizetype i = m_sesion.indiceDe(id);
    if (i < 0 || !m_sesion.documento().lineas.at(i).esPartida())
        return;
    const LineaPresupuesto &l = m_sesion.documento().lineas.at(i);
    EditorApu::abrir(this, l.descripcion, l.unidad, l.apu, [this, id](const ResultadoEditorApu &r) {
        const qsizetype k = m_sesion.indiceDe(id);
        if (k < 0)
            return;
        m_sesion.aplicarCambioLinea(k, [&](LineaPresupuesto &linea) {
            linea.descripcion = r.nombre;
            linea.unidad = r.unidad;
            linea.precioUnitario = r.precio;
            linea.apu = r.apu;
        });
        mostrarAviso(QStringLiteral("APU de la partida guardado ✓"));
    });
}

void EditorPresupuesto::accionCinta(const QString &clave)
{
    if (!cargado())
        return;
    const QString actual = m_sesion.seleccion().actual;
    if (clave == u"guardar")
        guardarAhora();
    else if (clave == u"deshacer")
        m_sesion.deshacer();
    else if (clave == u"rehacer")
        m_sesion.rehacer();
    else if (clave == u"buscar") {
        m_busqueda->setFocus();
        m_busqueda->selectAll();
    } else if (clave == u"copiar") {
        mostrarAviso(m_sesion.copiar(actual));
        seleccionCambiada();
    } else if (clave == u"pegar")
        mostrarAviso(m_sesion.pegar());
    else if (clave == u"duplicar")
        mostrarAviso(m_sesion.duplicarDesdeCinta());
    else if (clave == u"partida")
        abrirBiblioteca();
    else if (clave == u"titulo")
        m_sesion.insertarEncabezado(TipoLinea::Titulo);
    else if (clave == u"subtitulo")
        m_sesion.insertarEncabezado(TipoLinea::Subtitulo);
    else if (clave == u"subir")
        mostrarAviso(m_sesion.moverActual(-1));
    else if (clave == u"bajar")
        mostrarAviso(m_sesion.moverActual(+1));
    else if (clave == u"disminuir")
        mostrarAviso(m_sesion.cambiarNivelActual(-1));
    else if (clave == u"aumentar")
        mostrarAviso(m_sesion.cambiarNivelActual(+1));
    else if (clave == u"numerar")
        dialogoNumeracion();
    else if (clave == u"antecedentes")
        dialogoAntecedentes();
    else if (clave == u"porcentajes")
        dialogoPorcentajes();
    else if (clave == u"ajustePrecios")
        dialogoAjusteValores();
    else if (clave == u"recalcularApu")
        mostrarAviso(m_sesion.recalcularApu());
    else if (clave == u"unificar")
        DialogoUnificar::abrirEnEditor(this, m_sesion,
                                       [this](const QString &t) { mostrarAviso(t); });
    else if (clave == u"guardarComo")
        dialogoGuardarComo();
    else if (clave == u"gastos")
        abrirDialogoGastosGenerales(
            this, m_sesion.documento(), [this](const AjusteGastosGenerales &ajuste) {
                m_sesion.aplicarCambio(
                    [&](Presupuesto &d) { d = aplicarGastosGenerales(std::move(d), ajuste); });
                mostrarAviso(QStringLiteral("Gastos generales actualizados ✓"));
            });
    else if (clave == u"importar")
        dialogoImportar();
    else if (clave == u"exportar")
        DialogoExportar::abrir(this, m_sesion.documento(),
                               [this](const QString &mensaje) { mostrarAviso(mensaje); });
    else if (clave == u"devolverPrecios")
        devolverPreciosAPlanilla(this, m_sesion.documento(),
                                 [this](const QString &m) { mostrarAviso(m); });
}

void EditorPresupuesto::dialogoImportar()
{
    auto *dialogo = new DialogoImportarExcel(this);
    connect(dialogo, &DialogoImportarExcel::importar, this,
            [this, dialogo](const QList<LineaPresupuesto> &lineas, const QString &modo) {
                // Reemplazar o agregar es un solo cambio, que se puede deshacer. El documento
                // recuerda de qué planilla vienen sus líneas para devolverle los precios; al
                // agregar se conserva la planilla de la primera importación.
                const QJsonObject origen = dialogo->panel()->planillaOrigen();
                m_sesion.aplicarCambio([&](Presupuesto &d) {
                    if (modo == kModoReemplazar)
                        d.lineas = lineas;
                    else
                        d.lineas.append(lineas);
                    if (!origen.isEmpty()
                        && (modo == kModoReemplazar
                            || !d.extra.contains(QLatin1StringView("planillaOrigen"))))
                        d.extra.insert(QLatin1StringView("planillaOrigen"), origen);
                });
                const auto partidas
                    = std::count_if(lineas.cbegin(), lineas.cend(),
                                    [](const LineaPresupuesto &l) { return l.esPartida(); });
                mostrarAviso(u"Importadas " + QString::number(partidas) + u" partidas ✓");
                dialogo->cerrar();
            });
    dialogo->abrir();
}

// ---- Teclado ----

bool EditorPresupuesto::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::Resize && objeto == m_tabla->viewport()) {
        ajustarDescripcion();
        ubicarBarraSeleccion();
        return false;
    }
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) || !isVisible()
        || !cargado())
        return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != window())
        return false;
    // Un menú o un diálogo abierto atiende sus propias teclas.
    if (QApplication::activePopupWidget() || DialogoModal::abiertoEn(this))
        return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window())
        return false;
    auto *k = static_cast<QKeyEvent *>(evento);
    if (tipo == QEvent::ShortcutOverride) {
        // Se reclama la tecla (sin actuar) para que llegue como KeyPress antes que los
        // atajos propios del campo con foco, como deshacer de un QLineEdit.
        if (reclamaTecla(k)) {
            evento->accept();
            return true;
        }
        return false;
    }
    return atajo(k);
}

bool EditorPresupuesto::reclamaTecla(QKeyEvent *k) const
{
    const bool ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (k->key() == Qt::Key_Escape)
        return !ctrl && (m_sesion.seleccion().multiple() || !m_busqueda->text().isEmpty());
    if (!ctrl)
        return false;
    switch (k->key()) {
    case Qt::Key_Z:
    case Qt::Key_Y:
    case Qt::Key_S:
    case Qt::Key_F:
        return true;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
        return !esCampoDeTexto(QApplication::focusWidget());
    default:
        return false;
    }
}

bool EditorPresupuesto::atajo(QKeyEvent *k)
{
    const bool ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    QWidget *foco = QApplication::focusWidget();
    if (k->key() == Qt::Key_Escape && !ctrl)
        return escape();
    if (!ctrl)
        return false;
    switch (k->key()) {
    case Qt::Key_Z:
        if (shift)
            m_sesion.rehacer();
        else
            m_sesion.deshacer();
        return true;
    case Qt::Key_Y:
        m_sesion.rehacer();
        return true;
    case Qt::Key_S:
        guardarAhora(1500);
        return true;
    case Qt::Key_F:
        m_busqueda->setFocus(Qt::ShortcutFocusReason);
        m_busqueda->selectAll();
        return true;
    case Qt::Key_A:
        if (esCampoDeTexto(foco))
            return false;
        m_sesion.seleccionarTodo();
        return true;
    case Qt::Key_C:
        if (esCampoDeTexto(foco))
            return false;
        mostrarAviso(m_sesion.copiar(m_sesion.seleccion().actual));
        seleccionCambiada();
        return true;
    case Qt::Key_V:
        if (esCampoDeTexto(foco))
            return false;
        mostrarAviso(m_sesion.pegar());
        return true;
    default:
        return false;
    }
}

bool EditorPresupuesto::escape()
{
    // El menú contextual y los diálogos se cierran solos con Escape (ver eventFilter).
    if (m_sesion.seleccion().multiple()) {
        m_sesion.limpiarSeleccion();
        return true;
    }
    if (!m_busqueda->text().isEmpty()) {
        m_busqueda->clear();
        return true;
    }
    return false;
}

// ---- Paneles de totales ----

void EditorPresupuesto::cargarPaneles()
{
    const QString alto = comun::ajustes().leer(kClaveAltoPaneles).value_or(QString());
    bool ok = false;
    const int guardado = alto.toInt(&ok);
    m_altoPaneles = ok && guardado > 0 ? guardado : kAltoPanelesInicial;
    const auto plegados = comun::ajustes().leer(kClavePanelesPlegados);
    m_plegadoElegido = plegados.has_value();
    fijarPlegado(plegados.value_or(QString()) == u"1");
}

void EditorPresupuesto::fijarPlegado(bool plegados)
{
    const QSignalBlocker bloqueo(m_plegarPaneles);
    m_plegarPaneles->setChecked(plegados);
    plegarPaneles(plegados);
}

void EditorPresupuesto::plegarPaneles(bool plegados)
{
    m_plegarPaneles->setIcon(
        icono(plegados ? QStringLiteral("chevron-derecha") : QStringLiteral("chevron-abajo"),
              coloresActuales().textoSuave));
    m_plegarPaneles->setToolTip(plegados ? QStringLiteral("Mostrar los totales")
                                         : QStringLiteral("Plegar los totales a una línea"));
    QWidget *inferior = m_divisor->widget(1);
    if (plegados && m_cuerpoPaneles->isVisible())
        m_altoPaneles = m_divisor->sizes().value(1, m_altoPaneles);
    m_cuerpoPaneles->setVisible(!plegados);
    inferior->setMaximumHeight(plegados ? m_plegarPaneles->sizeHint().height() : QWIDGETSIZE_MAX);
    repartirAlto();
}

void EditorPresupuesto::repartirAlto()
{
    const int total = m_divisor->height() - m_divisor->handleWidth();
    if (total <= 0)
        return;
    // Sin una elección guardada, los paneles empiezan plegados si desplegados dejarían a la
    // grilla con menos de quince líneas: la grilla es lo primero.
    if (!m_plegadoElegido) {
        const int grilla = m_tabla->horizontalHeader()->height()
                           + 15 * m_tabla->verticalHeader()->defaultSectionSize()
                           + 2 * m_tabla->frameWidth();
        const bool plegar = total - grilla < kAltoPanelesInicial;
        if (plegar != m_plegarPaneles->isChecked()) {
            const QSignalBlocker bloqueo(m_plegarPaneles);
            m_plegarPaneles->setChecked(plegar);
            m_cuerpoPaneles->setVisible(!plegar);
            m_divisor->widget(1)->setMaximumHeight(plegar ? m_plegarPaneles->sizeHint().height()
                                                          : QWIDGETSIZE_MAX);
            m_plegarPaneles->setIcon(
                icono(plegar ? QStringLiteral("chevron-derecha") : QStringLiteral("chevron-abajo"),
                      coloresActuales().textoSuave));
        }
    }
    const int paneles = m_plegarPaneles->isChecked()
                            ? m_plegarPaneles->sizeHint().height()
                            : std::min(m_altoPaneles, std::max(0, total - 120));
    m_divisor->setSizes({total - paneles, paneles});
}

// ---- Anchos de columna ----

void EditorPresupuesto::cargarAnchos()
{
    m_ajustandoAnchos = true;
    QHeaderView *h = m_tabla->horizontalHeader();
    h->setMinimumSectionSize(48);
    const auto guardado = comun::ajustes().leerJson(kClaveAnchos);
    m_anchosAutomaticos = !(guardado && guardado->isObject());
    const QJsonObject o = guardado ? guardado->toObject() : QJsonObject();
    for (const auto &d : kColumnas) {
        const QJsonValue v = o.value(ModeloItemizado::clave(d.col));
        const int ancho = v.isDouble() ? std::max(d.minimo, int(v.toDouble())) : d.porDefecto;
        h->resizeSection(d.col, ancho);
        if (d.col == ModeloItemizado::ColDescripcion)
            m_descripcionElegida = ancho;
    }
    h->resizeSection(ModeloItemizado::ColBotones, kAnchoBotones);
    h->setSectionResizeMode(ModeloItemizado::ColBotones, QHeaderView::Fixed);
    m_ajustandoAnchos = false;
    ajustarDescripcion();
}

void EditorPresupuesto::ajustarDescripcion()
{
    QHeaderView *h = m_tabla->horizontalHeader();
    if (m_anchosAutomaticos) {
        // En una ventana angosta (el mínimo, 1080 px) las columnas de cifras ceden un poco de
        // su ancho por defecto antes que aparezca una barra horizontal; los montos siguen
        // cabiendo.
        struct Cede
        {
            ModeloItemizado::Columna col;
            int piso;
        };
        constexpr Cede kCeden[] = {{ModeloItemizado::ColTotal, 108},
                                   {ModeloItemizado::ColPrecio, 104},
                                   {ModeloItemizado::ColCantidad, 86},
                                   {ModeloItemizado::ColUnidad, 64}};
        int fijas = kAnchoBotones;
        for (const auto &d : kColumnas)
            if (d.col != ModeloItemizado::ColDescripcion)
                fijas += d.porDefecto;
        int falta = 220 - (m_tabla->viewport()->width() - fijas);
        m_ajustandoAnchos = true;
        for (const auto &d : kColumnas) {
            int ancho = d.porDefecto;
            for (const Cede &c : kCeden)
                if (c.col == d.col && falta > 0) {
                    const int cede = std::min(falta, d.porDefecto - c.piso);
                    ancho -= cede;
                    falta -= cede;
                }
            if (d.col != ModeloItemizado::ColDescripcion)
                h->resizeSection(d.col, ancho);
        }
        m_ajustandoAnchos = false;
    }
    int otras = kAnchoBotones;
    for (const auto &d : kColumnas)
        if (d.col != ModeloItemizado::ColDescripcion)
            otras += h->sectionSize(d.col);
    const int disponible = m_tabla->viewport()->width();
    m_ajustandoAnchos = true;
    // Con anchos elegidos por el usuario, la descripción nunca baja del suyo pero sigue
    // llenando una ventana más ancha (sin un hueco a la derecha de la grilla).
    const int piso = m_anchosAutomaticos ? 220 : m_descripcionElegida;
    h->resizeSection(ModeloItemizado::ColDescripcion, std::max(piso, disponible - otras));
    m_ajustandoAnchos = false;
}

void EditorPresupuesto::resizeEvent(QResizeEvent *e)
{
    VistaModulo::resizeEvent(e);
    ajustarDescripcion();
    // Al cambiar el alto de la ventana, los paneles conservan su alto y la grilla cambia.
    repartirAlto();
}

void EditorPresupuesto::anchoCambiado(int seccion, int, int nuevo)
{
    if (m_ajustandoAnchos || seccion == ModeloItemizado::ColBotones)
        return;
    QHeaderView *h = m_tabla->horizontalHeader();
    if (nuevo < minimoDe(seccion)) {
        m_ajustandoAnchos = true;
        h->resizeSection(seccion, minimoDe(seccion));
        m_ajustandoAnchos = false;
    }
    // El primer arrastre apaga el ajuste automático para siempre; desde ahí se guarda.
    if (m_anchosAutomaticos || seccion == ModeloItemizado::ColDescripcion)
        m_descripcionElegida = h->sectionSize(ModeloItemizado::ColDescripcion);
    m_anchosAutomaticos = false;
    QJsonObject o;
    for (const auto &d : kColumnas)
        o.insert(ModeloItemizado::clave(d.col), d.col == ModeloItemizado::ColDescripcion
                                                    ? m_descripcionElegida
                                                    : h->sectionSize(d.col));
    comun::ajustes().escribirJson(kClaveAnchos, o);
    ajustarDescripcion();
}

} // namespace zarvo::ui
