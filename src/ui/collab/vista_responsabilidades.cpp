/*
 * Shows the processes of the open document with their person in charge and status, and keeps that
 * matrix in step with edits, the local team and copies received from the shared folder. Data is
 * first prepared from a document (processes, assignments, summary) and then painted into tiles,
 * filters, table and tabs. A cell edit goes from the model to aplicar(), which changes the
 * document and redraws later. A received copy replaces the document at once, but is prepared on a
 * worker and painted only if the revision still matches. Assignments live in the document, whereas
 * the team lives in this computer's settings.
 */
#include "ui/collab/vista_responsabilidades.h"

#include "core/collab/intercambio.h"
#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "core/store/almacen_proyectos.h"
#include "ui/collab/barra_nube.h"
#include "ui/collab/modelo_responsabilidades.h"
#include "ui/collab/pestana_equipo.h"
#include "ui/collab/piezas_colab.h"
#include "ui/collab/servicio_nube.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
constexpr int kToastMs = 1600;

using colab::etiqueta;
using colab::tarjeta;

// Sin responsable en este equipo: se filtra por este valor.
const QString kFueraDelEquipo = u"\x01fuera"_s;
} // namespace

// The order matters: armar() hands the service to the bar and the model to the table, so both must
// exist before it, while the bar's connections need the m_barra that armar() creates.
VistaResponsabilidades::VistaResponsabilidades(QWidget *parent, store::AlmacenProyectos *almacen,
                                               comun::AlmacenAjustes *ajustes)
    : VistaDocumento(parent, almacen)
    , m_ajustes(ajustes ? ajustes : &comun::ajustes())
{
    m_servicio = new ServicioNube(this, soporte()->almacen(), m_ajustes);
    m_modelo = new ModeloResponsabilidades(
        [this](const QString &key, const collab::CambiosAsignacion &c) { aplicar(key, c); }, this);
    armar();
    // Cada carga (no cada redibujo) reinicia la sincronización con la carpeta compartida.
    connect(soporte(), &SoporteDocumento::cargado, this,
            [this] { m_barra->setProyecto(hayDocumento() ? soporte()->idProyecto() : QString()); });
    m_barra->setFuente({
        [this] { return hayDocumento(); },
        [this] {
            // Starting count for recibir(): if it has grown when the copy arrives, a save was
            // requested during the round.
            m_pedidosAlEmpezar = soporte()->guardadosPedidos();
            return soporte()->documento();
        },
        [this] { return soporte()->revision(); },
        [this](const budget::Presupuesto &d, bool editado) { recibir(d, editado); },
    });
}

void VistaResponsabilidades::armar()
{
    QVBoxLayout *v = VistaDocumento::armar({.icono = u"usuarios"_s,
                                            .ladoIcono = 22,
                                            .alineacionIcono = Qt::AlignVCenter,
                                            .titulo = u"Responsabilidades"_s,
                                            .estilo = EstiloTitulo::Seccion,
                                            .subtitulo = false,
                                            .margenesContenido = {24, 20, 24, 20},
                                            .espaciado = 12});
    m_proyecto = etiqueta(QString(), u"suave"_s);
    v->addWidget(m_proyecto);

    m_barra = new BarraNube(m_servicio);
    v->addWidget(m_barra);

    auto *tiles = new QHBoxLayout;
    const QStringList titulos{u"Procesos"_s, u"Con responsable"_s, u"Pendientes"_s, u"Aprobados"_s};
    // The tile order is fixed by the indexes that mostrar() writes: 0 total, 1 assigned, 2
    // pending, 3 approved.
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
    // Page 0 is the notice and page 1 the matrix; mostrar() picks between them by whether the team
    // is empty.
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
        // The activated signal comes only from the user's choice, so refilling the combos in
        // mostrar() does not filter halfway through; mostrar() calls aplicarFiltros() itself at
        // the end.
        connect(c, &QComboBox::activated, this, &VistaResponsabilidades::aplicarFiltros);
    }
    m_cuenta = etiqueta(QString(), u"suave"_s);
    filtros->addWidget(m_cuenta);
    filtros->addStretch(1);
    mv->addLayout(filtros);
    m_tabla = new QTableView;
    m_tabla->setModel(m_modelo);
    m_tabla->setItemDelegate(new DelegadoResponsabilidades(m_tabla));
    // Cells open their editor without a double click, so an editor is normally still open when a
    // change reaches aplicar().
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

    m_pestanaEquipo = new PestanaEquipo;
    connect(m_pestanaEquipo, &PestanaEquipo::agregarPedido, this,
            &VistaResponsabilidades::agregarColega);
    connect(m_pestanaEquipo, &PestanaEquipo::quitarPedido, this, [this](const QString &id) {
        // Only the settings change. Assignments that hold this id stay in the document and from
        // then on match the filter for people outside the team.
        collab::quitarColega(*m_ajustes, id);
        redibujar();
    });
    // mostrar() rewrites this title by position, so the team must remain the second tab, index 1.
    m_pestanas->addTab(m_pestanaEquipo, u"Equipo · 0"_s);
    m_pestanaBitacora = new PestanaBitacora;
    m_pestanas->addTab(m_pestanaBitacora, u"Bitácora"_s);
}

void VistaResponsabilidades::antesDeCargar()
{
    // Detaches the bar from the old project before another one loads; the handler of cargado
    // attaches it to the new one.
    m_barra->setProyecto(QString());
}

void VistaResponsabilidades::alSalir()
{
    // The bar lets go of the project before the base class does its own exit work.
    m_barra->setProyecto(QString());
    VistaDocumento::alSalir();
}

void VistaResponsabilidades::alFallarGuardado(const QString &error)
{
    mostrarToast(window(), mensajeGuardadoFallido(error), TipoToast::Falla, 4000);
}

// Valid indexes are 0 to 3, in the order of the tiles; the index is not checked.
QString VistaResponsabilidades::textoIndicador(int i) const
{
    return m_valores[i]->text();
}

int VistaResponsabilidades::filasVisibles() const
{
    // Counts from the table's hidden rows rather than from the text of m_cuenta, so it reflects
    // what the filters really did.
    int n = 0;
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        n += m_tabla->isRowHidden(r) ? 0 : 1;
    return n;
}

// Runs on the interface thread from mostrar() and on a worker from recibir(), so it must depend on
// the document alone and never touch widgets or members.
VistaResponsabilidades::Preparado VistaResponsabilidades::preparar(const budget::Presupuesto &doc)
{
    // The summary starts empty because it is computed from the two fields filled here.
    Preparado p{collab::listarProcesos(doc), collab::Colab::desdeDocumento(doc), {}};
    p.resumen = collab::resumenResponsabilidades(p.procesos, p.colab);
    return p;
}

void VistaResponsabilidades::mostrar(const budget::Presupuesto &doc)
{
    // Direct route: prepares and paints in one go on the calling thread, and refreshes the team
    // tab too.
    mostrar(preparar(doc), true);
}

// Paints data that is already prepared. With conEquipo false, the team tab is left alone and the
// log is rebuilt only if its entries differ.
void VistaResponsabilidades::mostrar(Preparado preparado, bool conEquipo)
{
    // The prepared data carries no project name, so it is taken from the open document; the caller
    // must make sure that both belong together.
    const budget::Presupuesto &doc = soporte()->documento();
    m_equipo = collab::leerEquipo(*m_ajustes);
    // La bitácora solo se rearma si cambió (250 filas de celdas).
    const bool bitacoraIgual = m_colab.bitacora == preparado.colab.bitacora;
    // Lo anterior (miles de procesos) se suelta en otro hilo cuando el modelo ya no lo usa.
    Preparado anterior{std::exchange(m_procesos, {}), std::exchange(m_colab, {}), {}};
    // The log was compared above, before the old lists were moved out; after that move m_colab is
    // empty and the comparison would mean nothing.
    m_procesos = std::move(preparado.procesos);
    m_colab = std::move(preparado.colab);
    m_proyecto->setText(doc.nombre + u" · asigna responsables y estados por proceso"_s);
    const collab::ResumenResponsabilidades r = preparado.resumen;
    m_valores[0]->setText(QString::number(r.total));
    // With 12 of 40 processes assigned this reads 12/40.
    m_valores[1]->setText(u"%1/%2"_s.arg(r.asignados).arg(r.total));
    m_valores[2]->setText(QString::number(r.pendientes));
    m_valores[3]->setText(QString::number(r.aprobados));
    const ColoresTema &c = coloresActuales();
    m_valores[1]->setStyleSheet(u"color: %1;"_s.arg(c.acento.name()));
    // Red only while something is pending; the empty sheet restores the normal colour when the
    // count drops to 0.
    m_valores[2]->setStyleSheet(r.pendientes > 0 ? u"color: #c2412f;"_s : QString());

    // Filtros: se conserva lo elegido mientras la vista vive.
    const QVariant modulo = m_fModulo->currentData(), resp = m_fResponsable->currentData(),
                   estado = m_fEstado->currentData();
    // Clearing a combo loses its selection, which is why the three values were read first.
    m_fModulo->clear();
    m_fModulo->addItem(u"Todos los módulos"_s, QString());
    QStringList modulos;
    // Modules are listed in order of first appearance in the document, not alphabetically.
    for (const auto &p : std::as_const(m_procesos))
        if (!modulos.contains(p.modulo))
            modulos.append(p.modulo);
    for (const QString &m : modulos)
        m_fModulo->addItem(m, m);
    m_fResponsable->clear();
    m_fResponsable->addItem(u"Cualquier responsable"_s, QString());
    m_fResponsable->addItem(u"Sin asignar"_s, u"\x01sin"_s);
    QList<collab::Colega> porNombre = m_equipo;
    // Sorts a copy using the rules of the user's language; m_equipo keeps the order of the
    // settings, which the model and the team tab receive.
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
    // findData() gives -1 for a value that is gone, such as a module no longer in the document;
    // max() turns that into 0, the entry that does not filter.
    m_fModulo->setCurrentIndex(std::max(0, m_fModulo->findData(modulo)));
    m_fResponsable->setCurrentIndex(std::max(0, m_fResponsable->findData(resp)));
    m_fEstado->setCurrentIndex(std::max(0, m_fEstado->findData(estado)));

    // The new lists must reach the model before the old ones are handed to the worker below.
    m_modelo->setDatos(m_procesos, m_colab, m_equipo);
    (void)QtConcurrent::run([](Preparado viejo) { viejo = {}; }, std::move(anterior));
    m_paginaMatriz->setCurrentIndex(m_equipo.isEmpty() ? 0 : 1);
    // Needed even when the selection is unchanged: the rows may now stand for other processes, so
    // which ones are hidden has to be decided again.
    aplicarFiltros();
    // El equipo es de este computador: lo recibido no lo cambia.
    if (conEquipo) {
        m_pestanas->setTabText(1, u"Equipo · %1"_s.arg(m_equipo.size()));
        m_pestanaEquipo->mostrar(m_equipo);
    }
    if (conEquipo || !bitacoraIgual)
        m_pestanaBitacora->mostrar(m_colab.bitacora);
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
    // Gathered once so that each row checks membership with a hash lookup instead of walking the
    // team.
    QSet<QString> ids;
    for (const auto &c : std::as_const(m_equipo))
        ids.insert(c.id);
    int visibles = 0;
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        // Both values are asked of the model by row, so they match the table row hidden below.
        const auto &p = m_modelo->proceso(r);
        const collab::Asignacion a = m_modelo->asignacion(r);
        bool ver = modulo.isEmpty() || p.modulo == modulo;
        // The two special values are tested before the general comparison because they are not
        // ids. With a team of a1 and b2, a row assigned to x9 passes only the outside filter or
        // its own id, and a row with nobody passes only the unassigned one.
        if (resp == u"\x01sin")
            ver = ver && !a.responsableId;
        else if (resp == kFueraDelEquipo)
            ver = ver && a.responsableId && !ids.contains(*a.responsableId);
        else if (!resp.isEmpty())
            ver = ver && a.responsableId == resp;
        if (!estado.isEmpty())
            ver = ver && a.estado == estado;
        // Written for visible rows too, since an earlier filter may have hidden them.
        m_tabla->setRowHidden(r, !ver);
        visibles += ver ? 1 : 0;
    }
    m_cuenta->setText(u"%1 proceso(s)"_s.arg(visibles));
}

void VistaResponsabilidades::aplicar(const QString &key, const collab::CambiosAsignacion &cambios)
{
    if (!hayDocumento())
        return;
    // Stays empty if the key is not among the processes on display.
    QString nombreProceso;
    for (const auto &p : std::as_const(m_procesos))
        if (p.key == key)
            nombreProceso = p.nombre;
    QString responsable;
    // Two levels of optional: the outer one says whether this change touches the person in charge,
    // the inner one whether there is somebody or the post is cleared. The name is looked up only
    // when both hold a value.
    if (cambios.responsableId && *cambios.responsableId) {
        for (const auto &c : std::as_const(m_equipo))
            if (c.id == **cambios.responsableId)
                responsable = c.nombre;
        // The id is not in the local team, so the name is taken from the assignment as it stood
        // before this change.
        if (responsable.isEmpty())
            responsable = collab::nombreResponsable(m_colab.asignacion(key), m_equipo);
    }
    editar([&](budget::Presupuesto &doc) {
        // Starts from the document being edited and not from m_colab, which is only the copy last
        // painted.
        collab::Colab colab = collab::Colab::desdeDocumento(doc);
        collab::asignar(colab, key, nombreProceso, cambios,
                        config::nombreUsuario(config::leerPerfil(m_ajustes)), responsable,
                        QDateTime::currentMSecsSinceEpoch());
        // The assignments were changed in a separate object; without this line the edit would
        // leave the document as it was.
        doc = colab.enDocumento(doc);
    });
    // Se redibuja después: la edición que llamó todavía tiene su editor abierto.
    QTimer::singleShot(0, this, [this] { redibujar(); });
}

void VistaResponsabilidades::agregarColega(const QString &nombre, const QString &rol,
                                           const QString &correo)
{
    // A name made only of blanks is ignored and the form keeps what was typed.
    if (nombre.trimmed().isEmpty())
        return;
    collab::agregarColega(*m_ajustes, nombre, rol, correo);
    m_pestanaEquipo->limpiarFormulario();
    mostrarToast(window(), u"Colega agregado ✓"_s, kToastMs);
    redibujar();
}

void VistaResponsabilidades::recibir(const budget::Presupuesto &data, bool editadoDurante)
{
    if (editadoDurante) {
        // Lo editado mientras corría la vuelta no está en la copia recibida: queda aparte.
        budget::Presupuesto mio = soporte()->documento();
        // Renamed before saving, so the stored project and the notice show the same name. The copy
        // has to be taken before reemplazarGuardado(), after which documento() is the received
        // one.
        mio.nombre = collab::nombreMisCambios(mio.nombre, QDateTime::currentMSecsSinceEpoch());
        soporte()->almacen()->guardarProyecto(QString(), mio);
        mostrarToast(window(),
                     u"Tus últimos cambios quedaron guardados como «%1»."_s.arg(mio.nombre),
                     TipoToast::Falla, 5000);
    }
    // Un guardado pedido durante la vuelta pudo llegar al almacén después del recibido.
    const bool reescribir = editadoDurante || soporte()->guardadosPedidos() != m_pedidosAlEmpezar;
    // El documento anterior se suelta en otro hilo: liberar un documento grande toma más que
    // un cuadro de pantalla.
    budget::Presupuesto anterior = soporte()->documento();
    // Rewriting is asked for if there were edits or if the count of saves moved: 7 at the start
    // and 8 now means that one was requested in between.
    soporte()->reemplazarGuardado(data, reescribir);
    // Read after the replacement so that it identifies the received document; the continuation
    // compares against it.
    const quint64 revision = soporte()->revision();
    // A counter and not a flag, since nothing here stops a second copy from arriving while the
    // first is still being prepared.
    ++m_preparando;
    QtConcurrent::run(
        [](const budget::Presupuesto &recibido, budget::Presupuesto viejo) {
            // Releases the old document before preparing the new one, so the worker does not hold
            // both during the calculation.
            viejo = {};
            return preparar(recibido);
        },
        data, std::move(anterior))
        .then(this, [this, revision](Preparado p) {
            // Lowered before the early return, so the count balances even if the document was
            // closed meanwhile.
            --m_preparando;
            // Si el documento cambió entretanto, lo que se preparó ya no corresponde.
            if (!hayDocumento())
                return;
            // If the revision was 12 on reception and an edit made it 13, the prepared data is
            // dropped and the view is redrawn instead.
            if (soporte()->revision() == revision)
                mostrar(std::move(p), false);
            else
                redibujar();
            // Emitted after either route, but not when no document is left.
            emit recibidoMostrado();
        });
}

} // namespace zarvo::ui
