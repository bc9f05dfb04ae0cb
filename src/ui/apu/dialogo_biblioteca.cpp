/*
 * Shows the library of model entries in a searchable list and lets the user insert, create, edit,
 * reset or remove them, or import more from a spreadsheet, the built-in seed or the central
 * catalogue. Changes go through m_catalogos and then bibliotecaCambiada, which renews the title
 * and repeats the search. The list works with row numbers that point into m_resultado, so both are
 * replaced together. Spreadsheet reading and downloading finish later, and m_ocupado keeps a
 * second import from starting meanwhile. Chosen entries leave through partidaElegida while the
 * dialog stays open.
 */
#include "ui/apu/dialogo_biblioteca.h"

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/importacion/libro_partidas.h"
#include "core/comun/formato.h"
#include "ui/apu/editor_apu.h"
#include "ui/apu/iconos_apu.h"
#include "ui/apu/lista_biblioteca.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/confirmacion.h"
#include "ui/widgets/dialogo_modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

QLabel *etiqueta(const QString &texto, const QString &clase = {})
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // puede ser texto del usuario
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

// " · N ya existían" cuando alguna ya estaba.
QString yaExistian(int duplicadas)
{
    return duplicadas > 0 ? u" · %1 ya existían"_s.arg(duplicadas) : QString();
}

// Converts spreadsheet rows to the type the catalogue imports. The price analysis is not filled
// in, so it keeps its default value.
QList<apu::PartidaEntrante> comoEntrantes(const QList<budget::PartidaEntrante> &filas)
{
    QList<apu::PartidaEntrante> r;
    r.reserve(filas.size());
    for (const budget::PartidaEntrante &f : filas) {
        apu::PartidaEntrante e;
        e.codigo = f.codigo;
        e.nombre = f.nombre;
        e.unidad = f.unidad;
        e.precio = f.precio;
        r.append(e);
    }
    return r;
}

} // namespace

// m_catalogos is built from *m_almacen, so m_almacen must stay declared before it in the class:
// members are initialised in declaration order, not in the order written here.
DialogoBiblioteca::DialogoBiblioteca(comun::AlmacenAjustes *almacen, QWidget *parent)
    : QWidget(parent)
    , m_almacen(almacen ? almacen : &comun::ajustes())
    , m_catalogos(*m_almacen)
    , m_red(new QNetworkAccessManager(this))
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(18, 14, 18, 14);
    caja->setSpacing(10);
    caja->addWidget(crearAcciones());

    m_mensaje = new QLabel;
    m_mensaje->setTextFormat(Qt::PlainText);
    m_mensaje->setObjectName(u"mensaje"_s);
    m_mensaje->setWordWrap(true);
    m_mensaje->hide();
    caja->addWidget(m_mensaje);
    m_reloj = new QTimer(this);
    m_reloj->setSingleShot(true);
    connect(m_reloj, &QTimer::timeout, m_mensaje, &QLabel::hide);

    auto *filaBuscar = new QHBoxLayout;
    m_buscar = new QLineEdit;
    m_buscar->setObjectName(u"buscar"_s);
    m_buscar->setPlaceholderText(u"Buscar por nombre o código…"_s);
    m_buscar->addAction(iconoApu(u"lupa"_s, coloresActuales().textoSuave),
                        QLineEdit::LeadingPosition);
    m_buscar->setClearButtonEnabled(true);
    filaBuscar->addWidget(m_buscar, 1);
    m_cuenta = etiqueta({}, u"suave"_s);
    m_cuenta->setObjectName(u"cuenta"_s);
    filaBuscar->addWidget(m_cuenta);
    caja->addLayout(filaBuscar);

    m_lista = new ListaBiblioteca;
    m_lista->setObjectName(u"lista"_s);
    m_lista->setMinimumHeight(320);
    caja->addWidget(m_lista);
    m_pie = etiqueta({}, u"suave"_s);
    m_pie->setObjectName(u"pie"_s);
    m_pie->setWordWrap(true);
    caja->addWidget(m_pie);

    caja->addWidget(crearNueva());

    auto *enBlanco = new QPushButton(u"+ Insertar partida en blanco"_s);
    enBlanco->setObjectName(u"en_blanco"_s);
    enBlanco->setStyleSheet(
        u"QPushButton { border: 1px dashed %1; }"_s.arg(coloresActuales().linea.name()));
    caja->addWidget(enBlanco);

    connect(m_buscar, &QLineEdit::textChanged, this, &DialogoBiblioteca::buscar);
    // The list reports a row number, valid for the search result it was last given. The bounds
    // check in these four handlers ignores a row that no longer exists in m_resultado.
    connect(m_lista, &ListaBiblioteca::insertar, this, [this](int fila) {
        if (fila >= 0 && fila < m_resultado.items.size())
            insertar(m_resultado.items.at(fila));
    });
    connect(m_lista, &ListaBiblioteca::editar, this, [this](int fila) {
        if (fila >= 0 && fila < m_resultado.items.size())
            editarAnalisis(m_resultado.items.at(fila));
    });
    connect(m_lista, &ListaBiblioteca::quitar, this, [this](int fila) {
        if (fila >= 0 && fila < m_resultado.items.size())
            quitar(m_resultado.items.at(fila));
    });
    connect(m_lista, &ListaBiblioteca::restablecer, this, [this](int fila) {
        if (fila >= 0 && fila < m_resultado.items.size())
            restablecer(m_resultado.items.at(fila));
    });
    connect(enBlanco, &QPushButton::clicked, this, &DialogoBiblioteca::insertarEnBlanco);

    refrescar();
    m_buscar->setFocus();
}

QWidget *DialogoBiblioteca::crearAcciones()
{
    auto *w = new QWidget;
    auto *fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    const QColor color = coloresActuales().acento;
    auto *excel = new QPushButton(iconoApu(u"planilla"_s, color), u" Importar Excel"_s);
    excel->setObjectName(u"importar_excel"_s);
    auto *semilla = new QPushButton(iconoApu(u"semilla"_s, color),
                                    u" Semilla gratuita (%1)"_s.arg(apu::semillaPartidas().size()));
    semilla->setObjectName(u"semilla"_s);
    auto *central = new QPushButton(iconoApu(u"nube"_s, color), u" Catálogo central"_s);
    central->setObjectName(u"catalogo_central"_s);
    // Kept so that fijarOcupado can disable the three import buttons together; a new import button
    // belongs in this list as well.
    m_botones = {excel, semilla, central};
    for (QPushButton *b : std::as_const(m_botones))
        fila->addWidget(b);
    fila->addStretch(1);

    connect(excel, &QPushButton::clicked, this, [this] {
        // El lector arranca mientras el usuario elige el archivo.
        auto lector = std::make_shared<budget::LectorAnticipado>();
        const QString ruta
            = QFileDialog::getOpenFileName(this, u"Importar partidas desde Excel"_s, QString(),
                                           u"Planillas Excel (*.xlsx *.xls)"_s);
        // A cancelled file dialog returns an empty path. The reader started above is then released
        // when this handler ends, as nothing else holds it.
        if (!ruta.isEmpty())
            importarExcel(ruta, std::move(lector));
    });
    connect(semilla, &QPushButton::clicked, this, &DialogoBiblioteca::cargarSemilla);
    connect(central, &QPushButton::clicked, this, &DialogoBiblioteca::descargarCentral);
    return w;
}

QWidget *DialogoBiblioteca::crearNueva()
{
    auto *marco = new QFrame;
    marco->setProperty("clase", u"tarjeta"_s);
    auto *caja = new QVBoxLayout(marco);
    caja->setContentsMargins(12, 10, 12, 12);
    auto *titulo = new QLabel(u" Nueva partida (se guarda en la biblioteca)"_s);
    titulo->setStyleSheet(u"font-weight: 600;"_s);
    caja->addWidget(titulo);

    auto *fila = new QHBoxLayout;
    m_nuevoNombre = new QLineEdit;
    m_nuevoNombre->setObjectName(u"nuevo_nombre"_s);
    m_nuevoNombre->setPlaceholderText(u"Nombre de la partida"_s);
    m_nuevaUnidad = new QLineEdit;
    m_nuevaUnidad->setObjectName(u"nueva_unidad"_s);
    m_nuevaUnidad->setPlaceholderText(u"Unidad"_s);
    m_nuevaUnidad->setFixedWidth(90);
    m_nuevoPrecio = new CampoNumero;
    m_nuevoPrecio->setObjectName(u"nuevo_precio"_s);
    m_nuevoPrecio->setPlaceholderText(u"P. unitario"_s);
    m_nuevoPrecio->setFixedWidth(120);
    m_nuevoPrecio->setAlignment(Qt::AlignRight);
    auto *guardar = new QPushButton(u"Guardar e insertar"_s);
    guardar->setObjectName(u"guardar_insertar"_s);
    guardar->setProperty("clase", u"primario"_s);
    fila->addWidget(m_nuevoNombre, 1);
    fila->addWidget(m_nuevaUnidad);
    fila->addWidget(m_nuevoPrecio);
    fila->addWidget(guardar);
    caja->addLayout(fila);
    connect(guardar, &QPushButton::clicked, this, &DialogoBiblioteca::guardarEInsertar);
    return marco;
}

QString DialogoBiblioteca::titulo() const
{
    return u"Biblioteca de partidas modelo · %1"_s.arg(m_catalogos.contarPartidasModelo());
}

void DialogoBiblioteca::buscar(const QString &)
{
    refrescar();
}

// Runs the search with the current text and updates list, count and footer from the same result.
// total counts the matches while items may hold fewer: with 50 items out of 320, the count reads
// "320 resultados" and the footer "Mostrando 50 de 320".
void DialogoBiblioteca::refrescar()
{
    m_resultado = m_catalogos.buscarPartidasModelo(m_buscar->text());
    const qsizetype total = m_resultado.total;
    m_cuenta->setText(u"%1 resultado%2"_s.arg(total).arg(total == 1 ? QString() : u"s"_s));
    m_lista->fijarPartidas(m_resultado.items, m_catalogos.partidasModificadas(m_resultado.items));
    if (m_resultado.items.isEmpty())
        m_pie->setText(u"Sin coincidencias. Puedes crearla como nueva abajo."_s);
    else if (total > m_resultado.items.size())
        m_pie->setText(
            u"Mostrando %1 de %2. Refina la búsqueda para ver más."_s.arg(m_resultado.items.size())
                .arg(total));
    else
        m_pie->clear();
    m_pie->setVisible(!m_pie->text().isEmpty());
}

// To be called after a change to the library made from this dialog; otherwise the count in the
// title and the visible rows would stay as they were before it.
void DialogoBiblioteca::bibliotecaCambiada()
{
    emit tituloCambiado(titulo());
    refrescar();
}

// Sets the flag as well as the buttons because the import methods are public and can be called
// without a click; they check the flag themselves. Whoever sets it to true must set it back on
// success and on failure, or imports stay blocked.
void DialogoBiblioteca::fijarOcupado(bool ocupado)
{
    m_ocupado = ocupado;
    for (QPushButton *b : std::as_const(m_botones))
        b->setEnabled(!ocupado);
}

void DialogoBiblioteca::mostrarMensaje(const QString &texto, bool error)
{
    const ColoresTema &c = coloresActuales();
    m_mensaje->setStyleSheet(u"color: %1;"_s.arg((error ? c.negativo : c.positivo).name()));
    m_mensaje->setText(texto);
    m_mensaje->show();
    // Starting a running timer begins the wait again: a second message shown after 3 seconds stays
    // visible until second 7, instead of vanishing with the first one's deadline.
    m_reloj->start(kMsMensaje);
}

// Reads the file and recognises its entries in a worker thread, then hands the result to the
// interface thread, where the catalogue and the widgets are touched. A call made while another
// import is running is ignored.
void DialogoBiblioteca::importarExcel(const QString &ruta,
                                      std::shared_ptr<budget::LectorAnticipado> lector)
{
    if (m_ocupado)
        return;
    fijarOcupado(true);
    // Leer y reconocer una planilla grande toma su tiempo: se hace fuera de la interfaz.
    QPointer<DialogoBiblioteca> yo(this);
    // The thread's function takes over the reader, keeping it alive while the file is read. The
    // QPointer is merely carried along here and is not examined until execution is back on the
    // interface thread.
    QThread *hilo = QThread::create([yo, ruta, lector = std::move(lector)] {
        // A failure at either step travels on inside the expected value and skips the steps after
        // it, so the interface has one result to check.
        const auto bytes = budget::leerArchivoPlanilla(ruta);
        // Un archivo dañado tumba al proceso lector, no al programa.
        const auto hojas
            = bytes ? (lector ? lector->leer(*bytes) : budget::leerHojasAparte(*bytes))
                    : std::expected<QList<budget::Hoja>, QString>(std::unexpected(bytes.error()));
        auto libro
            = hojas ? std::expected<budget::LibroPartidas, QString>(budget::partidasDeHojas(*hojas))
                    : std::unexpected(hojas.error());
        // Posted to qApp, not to the dialog, because the dialog may be destroyed while the file is
        // being read. The call runs on the interface thread, the one that destroys widgets, so the
        // dialog cannot vanish between the check of yo and its use.
        QMetaObject::invokeMethod(qApp, [yo, libro = std::move(libro)] {
            if (!yo)
                return;
            yo->fijarOcupado(false);
            if (!libro) {
                yo->mostrarMensaje(u"No se pudo leer el Excel."_s, true);
            } else if (libro->partidas.isEmpty()) {
                yo->mostrarMensaje(u"No se encontraron partidas en el Excel."_s, true);
            } else {
                const auto r
                    = yo->m_catalogos.importarPartidasModelo(comoEntrantes(libro->partidas));
                yo->mostrarMensaje(u"Importadas %1 partida(s) desde «%2»%3."_s.arg(r.agregadas)
                                       .arg(libro->hoja, yaExistian(r.duplicadas)));
                yo->bibliotecaCambiada();
            }
            // Emitted for failure, empty result and success alike, after the busy flag is cleared,
            // so a listener can start another import straight away.
            emit yo->accionTerminada();
        });
    });
    // QThread::create returns a thread with no parent; this connection is what frees it once its
    // function has ended.
    connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    hilo->start();
}

// Imports the built-in entries directly on the interface thread. It finishes before returning, so
// it does not set the busy flag, though it does respect one set by another import.
void DialogoBiblioteca::cargarSemilla()
{
    if (m_ocupado)
        return;
    QList<apu::PartidaEntrante> entrantes;
    for (const apu::PartidaSemilla &s : apu::semillaPartidas())
        entrantes.append(s.comoEntrante());
    const auto r = m_catalogos.importarPartidasModelo(entrantes);
    // Nothing added means the entries were already there, so the message gives the number of
    // duplicates instead of announcing "Cargadas 0".
    if (r.agregadas > 0)
        mostrarMensaje(u"Cargadas %1 partidas de la semilla gratuita."_s.arg(r.agregadas));
    else
        mostrarMensaje(u"La semilla ya está cargada (%1 partidas)."_s.arg(r.duplicadas));
    bibliotecaCambiada();
    emit accionTerminada();
}

// The address is worked out on each call, so a changed setting applies to the next download
// without reopening the dialog. The callback holds a QPointer and does nothing if the dialog is
// gone.
void DialogoBiblioteca::descargarCentral()
{
    if (m_ocupado)
        return;
    fijarOcupado(true);
    QPointer<DialogoBiblioteca> yo(this);
    descargarCatalogoCentral(
        *m_red, QUrl(urlCatalogoCentral(*m_almacen)),
        [yo](const ResultadoDescarga &r) {
            if (!yo)
                return;
            yo->fijarOcupado(false);
            if (!r) {
                yo->mostrarMensaje(
                    u"No se pudo descargar el catálogo central (revisa el servidor)."_s, true);
            } else if (r->isEmpty()) {
                // An empty catalogue is a valid answer, not an error: it gets the normal message
                // colour, and the list is not refreshed because nothing changed.
                yo->mostrarMensaje(u"El catálogo central no tiene partidas todavía."_s);
            } else {
                const auto im = yo->m_catalogos.importarPartidasModelo(*r);
                yo->mostrarMensaje(u"Catálogo central: %1 partida(s) nuevas%2."_s.arg(im.agregadas)
                                       .arg(yaExistian(im.duplicadas)));
                yo->bibliotecaCambiada();
            }
            emit yo->accionTerminada();
        },
        m_limites);
}

void DialogoBiblioteca::insertar(const apu::PartidaModelo &p)
{
    emit partidaElegida({p.nombre, p.unidad, p.precio, p.apu});
}

// The callback captures p by value, since the list it came from may be replaced before the editor
// delivers its result. That copy tells the catalogue which entry is being changed, next to the new
// name, unit, price and analysis.
void DialogoBiblioteca::editarAnalisis(const apu::PartidaModelo &p)
{
    QPointer<DialogoBiblioteca> yo(this);
    EditorApu::abrir(
        this, p.nombre, p.unidad, p.apu,
        [yo, p](const ResultadoEditorApu &r) {
            if (!yo)
                return;
            yo->m_catalogos.guardarPartidaModelo(p, r.nombre, r.unidad, r.precio, r.apu);
            yo->bibliotecaCambiada();
        },
        {}, m_almacen);
}

void DialogoBiblioteca::restablecer(const apu::PartidaModelo &p)
{
    // Resetting discards the user's changes, so nothing is touched unless the question is
    // confirmed.
    if (!confirmarDescarte(this, u"Restablecer partida"_s,
                           u"«%1» vuelve a su nombre, unidad, precio y análisis originales; se "
                           "pierden los cambios que le hiciste."_s.arg(p.nombre),
                           u"Restablecer"_s))
        return;
    m_catalogos.restablecerPartidaModelo(p);
    bibliotecaCambiada();
}

void DialogoBiblioteca::quitar(const apu::PartidaModelo &p)
{
    // Entries not created by the user cannot be removed; the request is ignored even if the list
    // sends it.
    if (!p.user)
        return;
    // When called from the list, p refers to an element of m_resultado. bibliotecaCambiada
    // replaces that result, so p must not be read after it.
    m_catalogos.quitarPartidaModelo(p.id);
    bibliotecaCambiada();
}

// Adds the entry to the library, inserts it and empties the form for the next one. A name of
// nothing but spaces does nothing, while unit and price may be left blank.
void DialogoBiblioteca::guardarEInsertar()
{
    const QString nombre = m_nuevoNombre->text().trimmed();
    if (nombre.isEmpty())
        return;
    const QString unidad = m_nuevaUnidad->text().trimmed();
    const double precio = m_nuevoPrecio->valor();
    m_catalogos.agregarPartidaModelo(nombre, unidad, precio);
    // An entry typed in here has no price analysis yet, hence nullopt.
    emit partidaElegida({nombre, unidad, precio, std::nullopt});
    m_nuevoNombre->clear();
    m_nuevaUnidad->clear();
    m_nuevoPrecio->setValor(0);
    // Clearing comes after setValor(0) so that the box ends up empty and shows its placeholder
    // instead of a zero.
    m_nuevoPrecio->clear();
    bibliotecaCambiada();
}

void DialogoBiblioteca::insertarEnBlanco()
{
    // A default PartidaInsertada: empty name and unit, price 0 and no analysis. Nothing is saved
    // in the library.
    emit partidaElegida({});
}

// The body is created before the modal because the initial title comes from it. Using modal as the
// context of the alInsertar connection means the callback is no longer called once the modal is
// destroyed.
DialogoBiblioteca *
DialogoBiblioteca::abrir(QWidget *sobre, std::function<void(const PartidaInsertada &)> alInsertar,
                         comun::AlmacenAjustes *almacen)
{
    auto *cuerpo = new DialogoBiblioteca(almacen);
    auto *modal = new DialogoModal(sobre, cuerpo->titulo());
    modal->setCuerpo(cuerpo);
    modal->setAncho(720);
    QObject::connect(cuerpo, &DialogoBiblioteca::tituloCambiado, modal, &DialogoModal::setTitulo);
    if (alInsertar)
        QObject::connect(cuerpo, &DialogoBiblioteca::partidaElegida, modal, alInsertar);
    modal->abrir();
    // The constructor asked for the focus before the body was inside a window, so it is requested
    // again now that the modal is open.
    cuerpo->m_buscar->setFocus();
    return cuerpo;
}

} // namespace zarvo::ui
