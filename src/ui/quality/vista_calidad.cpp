/*
 * Keeps the quality record of the open document and shows it as four summary tiles, a tab bar and
 * one page at a time. mostrar loads the record into m_reg and its JSON into m_json, and the two
 * must always change together. Pages receive the view as their ContextoCalidad and send changes to
 * editarRegistro, which updates both, writes the JSON to the document, refreshes the tiles and, on
 * request, rebuilds the page. Photo batches belong to the view, so they carry on when the page
 * that started them is replaced; their results come back through fotosProcesadas.
 */
#include "ui/quality/vista_calidad.h"

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "core/comun/ids.h"
#include "core/config/config_empresa.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/iconos_documentos.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/fotos_calidad.h"
#include "ui/quality/pagina_nc.h"
#include "ui/quality/pagina_objetivos.h"
#include "ui/quality/pagina_pac.h"
#include "ui/quality/pagina_pcdc.h"
#include "ui/quality/pagina_procedimientos.h"
#include "ui/quality/pagina_protocolos.h"
#include "ui/quality/pagina_riesgos.h"
#include "ui/quality/pagina_tablero.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/pregunta.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Menú de plantillas: se cierra con un clic fuera de él.
class MenuFlotante : public QFrame
{
public:
    // The filter goes on the application because a press outside the menu is delivered to other
    // widgets and would never reach this one.
    explicit MenuFlotante(QWidget *ventana)
        : QFrame(ventana)
    {
        setProperty("clase", u"tarjeta"_s);
        setObjectName(u"menuPlantillas"_s);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            // Presses can also be delivered to objects that are not widgets, such as the native
            // window; the cast skips those. Presses on the menu's own children are left alone so
            // that their buttons can still complete the click.
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w != this && !isAncestorOf(w)) {
                // The filter is removed at once because deleteLater leaves the object alive until
                // the event loop runs, and another press could arrive before that.
                qApp->removeEventFilter(this);
                deleteLater();
                hide();
            }
        }
        // Nothing is consumed, so the click that closes the menu also acts on whatever was under
        // it.
        return false;
    }
};

} // namespace

// The order must match the tab titles added in construirCabecera, since tabs and ids are paired by
// index: position 4 is both "pcdc" and "PCDC · matriz".
const QStringList &VistaCalidad::idsPestanas()
{
    static const QStringList ids{u"tablero"_s, u"pac"_s,        u"riesgos"_s,        u"objetivos"_s,
                                 u"pcdc"_s,    u"protocolos"_s, u"procedimientos"_s, u"nc"_s};
    return ids;
}

VistaCalidad::VistaCalidad(QWidget *parent, store::AlmacenProyectos *almacen,
                           std::function<QDateTime()> ahora)
    : VistaDocumento(parent, almacen, std::move(ahora))
    , m_fotos(new ProcesadorFotos(this))
{
    cargarIconosDocumentos();
    QVBoxLayout *v = armar({.icono = u"escudo-check"_s,
                            .titulo = u"Control de calidad"_s,
                            .estilo = EstiloTitulo::Grande,
                            .margenes = {20, 16, 20, 20},
                            .desplazable = false,
                            .margenesContenido = {},
                            .espaciado = 12});
    avisoEspera()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    construirCabecera(v);
    m_capaPagina = new QVBoxLayout;
    v->addLayout(m_capaPagina);
    v->addStretch();
    connect(m_fotos, &ProcesadorFotos::avance, this, [this](int hechas, int total) {
        // The label exists only while the current page has registered one; on other pages the
        // batch advances without showing it.
        if (m_avanceFotos)
            m_avanceFotos->setText(u"Procesando fotos… %1 de %2"_s.arg(hechas).arg(total));
    });
    connect(m_fotos, &ProcesadorFotos::terminado, this, &VistaCalidad::fotosProcesadas);
}

VistaCalidad::~VistaCalidad() = default;

void VistaCalidad::antesDeCargar()
{
    // The selection holds record ids, such as the open nonconformity, which mean nothing in
    // another document.
    m_seleccion = {};
}

bool VistaCalidad::procesandoFotos() const
{
    return m_fotos->ocupado();
}

void VistaCalidad::actualizarEspera(QLabel *aviso)
{
    // Sin poder abrir el proyecto el motivo se lee en el color del texto, no atenuado.
    const auto e = soporte()->estado();
    const bool fallo
        = e == SoporteDocumento::Estado::NoEncontrado || e == SoporteDocumento::Estado::Ilegible;
    aviso->setText(textoEstado());
    // An empty "clase" is the failure look, so the style is touched only when the look has to
    // change. On a label with no class and no failure, true != false sets "suave"; the next call
    // finds false != false and does nothing.
    if (aviso->property("clase").toString().isEmpty() != fallo) {
        aviso->setProperty("clase", fallo ? QString() : u"suave"_s);
        // Qt does not re-evaluate style sheet rules when a dynamic property changes, so the label
        // has to be unpolished and polished again.
        aviso->style()->unpolish(aviso);
        aviso->style()->polish(aviso);
    }
}

void VistaCalidad::alFallarGuardado(const QString &error)
{
    // El cambio sigue pendiente y se reintenta.
    mostrarToast(window(), mensajeGuardadoFallido(error), TipoToast::Falla, 4000);
}

void VistaCalidad::mostrar(const budget::Presupuesto &doc)
{
    m_reg = quality::normalizarCalidad(doc);
    // The JSON comes from the normalized record, not from the document, so that it matches m_reg
    // when editarRegistro reuses parts of it. The document is not modified until there is an edit.
    m_json = m_reg.aJson();
    actualizarResumen();
    reconstruir();
}

void VistaCalidad::construirCabecera(QVBoxLayout *v)
{
    const ColoresTema &c = coloresActuales();
    auto *ejemplos = boton(u"Cargar ejemplos por obra"_s, u"chevron-abajo"_s);
    ejemplos->setObjectName(u"cargarEjemplos"_s);
    // Reversed direction places the arrow icon after the text.
    ejemplos->setLayoutDirection(Qt::RightToLeft);
    connect(ejemplos, &QPushButton::clicked, this, &VistaCalidad::mostrarMenuPlantillas);
    auto *guia = boton(u"Guía de llenado (PDF)"_s, u"documento-check"_s, true);
    guia->setObjectName(u"guiaLlenado"_s);
    connect(guia, &QPushButton::clicked, this, [this] {
        // The callback returns the PDF bytes and leaves the file name in the reference argument.
        abrirPdf([this](QString &nombre) {
            auto a = documents::pdfGuiaCalidad(soporte()->documento(), comun::fechaHoy());
            nombre = a.nombre;
            return a.bytes;
        });
    });
    agregarAcciones({ejemplos, guia}, Qt::AlignTop);

    auto *tejas = new QHBoxLayout;
    tejas->setSpacing(12);
    // actualizarResumen fills the tiles by position, so this order and count must match the
    // indexes used there.
    const QStringList nombres{u"Controles PCDC"_s, u"Protocolos aprobados"_s, u"Procedimientos"_s,
                              u"No conformidades abiertas"_s};
    for (const QString &n : nombres) {
        auto *t = new QFrame;
        t->setProperty("clase", u"tarjeta"_s);
        auto *tv = new QVBoxLayout(t);
        tv->setContentsMargins(14, 10, 14, 12);
        tv->addWidget(etiquetaPlana(n, u"suave"_s));
        auto *valor = etiquetaPlana(QString());
        // Numbered before the append, which gives teja0 to teja3.
        valor->setObjectName(u"teja"_s + QString::number(m_tejas.size()));
        QFont fv = valor->font();
        fv.setPixelSize(22);
        fv.setBold(true);
        valor->setFont(fv);
        tv->addWidget(valor);
        m_tejas.append(valor);
        tejas->addWidget(t, 1);
    }
    v->addLayout(tejas);

    m_pestanas = new QTabBar;
    m_pestanas->setObjectName(u"pestanasCalidad"_s);
    m_pestanas->setDrawBase(true);
    m_pestanas->setExpanding(false);
    for (const QString &t :
         {u"Tablero"_s, u"PAC"_s, u"Riesgos"_s, u"Objetivos"_s, u"PCDC · matriz"_s, u"Protocolos"_s,
          u"Procedimientos"_s, u"No conformidades"_s})
        m_pestanas->addTab(t);
    m_pestanas->setStyleSheet(
        u"QTabBar::tab:selected { border-bottom: 2px solid %1; font-weight: 600; }"_s.arg(
            c.acento.name()));
    // Set before the signal is connected, so choosing the initial tab does not reach
    // mostrarPestana.
    m_pestanas->setCurrentIndex(int(idsPestanas().indexOf(m_pestana)));
    // An index outside the list, such as -1, yields an empty id that mostrarPestana discards.
    connect(m_pestanas, &QTabBar::currentChanged, this,
            [this](int i) { mostrarPestana(idsPestanas().value(i)); });
    v->addWidget(m_pestanas);
}

void VistaCalidad::actualizarResumen()
{
    // Without the four labels the fixed indexes below would run out of range.
    if (m_tejas.size() != 4)
        return;
    const quality::ConteosCalidad k = quality::conteosCalidad(m_reg);
    const ColoresTema &c = coloresActuales();
    m_tejas[0]->setText(QString::number(k.controles));
    m_tejas[1]->setText(u"%1/%2"_s.arg(k.protAprobados).arg(k.protocolos));
    m_tejas[1]->setStyleSheet(u"color: %1;"_s.arg(c.acento.name()));
    m_tejas[2]->setText(QString::number(k.procedimientos));
    m_tejas[3]->setText(QString::number(k.ncAbiertas));
    // The empty style matters: it removes the warning colour once the last open nonconformity is
    // closed.
    m_tejas[3]->setStyleSheet(k.ncAbiertas > 0 ? u"color: %1;"_s.arg(c.negativo.name())
                                               : QString());
}

// Serves both the tab bar and direct calls. Unknown ids and the current tab are ignored. With no
// document open the choice is still remembered, and mostrar builds that page later.
void VistaCalidad::mostrarPestana(const QString &id)
{
    if (!idsPestanas().contains(id) || id == m_pestana)
        return;
    m_pestana = id;
    if (m_pestanas) {
        // Signals are blocked so that moving the tab bar from here does not call this method
        // again.
        const QSignalBlocker b(m_pestanas);
        m_pestanas->setCurrentIndex(int(idsPestanas().indexOf(id)));
    }
    reconstruir();
}

// Replaces the whole page with a new one for the current tab, built from the present record.
// Without a document it leaves things as they are.
void VistaCalidad::reconstruir()
{
    if (!hayDocumento())
        return;
    if (m_pagina) {
        m_pagina->hide();
        // The rebuild may have been started by a button inside this very page, so deletion waits
        // for the event loop; hiding it meanwhile frees its place in the layout.
        m_pagina->deleteLater();
    }
    // Must come before the new page is created: its constructor may register a progress label, and
    // clearing afterwards would lose it.
    m_avanceFotos = nullptr;
    ContextoCalidad &ctx = *this;
    QWidget *p = nullptr;
    if (m_pestana == u"tablero"_s)
        p = new PaginaTablero(ctx);
    else if (m_pestana == u"pac"_s)
        p = new PaginaPac(ctx);
    else if (m_pestana == u"riesgos"_s)
        p = new PaginaRiesgos(ctx);
    else if (m_pestana == u"objetivos"_s)
        p = new PaginaObjetivos(ctx);
    else if (m_pestana == u"pcdc"_s)
        p = new PaginaPcdc(ctx);
    else if (m_pestana == u"protocolos"_s)
        p = new PaginaProtocolos(ctx);
    else if (m_pestana == u"procedimientos"_s)
        p = new PaginaProcedimientos(ctx);
    else
        p = new PaginaNc(ctx);
    p->setObjectName(u"pagina_"_s + m_pestana);
    m_pagina = p;
    m_capaPagina->addWidget(p);
}

// Single path for changing the record. f runs immediately on a copy, which is then compared with
// the current record: if they are equal nothing is written, though a requested rebuild still
// happens. Pass rehacer when the widgets no longer reflect the data, as after removing a photo;
// leave it false for typing, since a rebuild would destroy the field in use.
void VistaCalidad::editarRegistro(const std::function<void(quality::RegistroCalidad &)> &f,
                                  bool rehacer)
{
    if (!hayDocumento())
        return;
    quality::RegistroCalidad nuevo = m_reg;
    f(nuevo);
    if (nuevo == m_reg) {
        if (rehacer)
            reconstruir();
        return;
    }
    // Solo se vuelve a escribir lo que cambió: las fotos pesan megabytes.
    m_json = quality::aJsonReutilizando(nuevo, m_reg, m_json);
    // Moved only after the JSON is built, because that step compares the new record with the old
    // m_reg.
    m_reg = std::move(nuevo);
    editar([&](budget::Presupuesto &doc) { doc.calidad = m_json; });
    actualizarResumen();
    if (rehacer)
        reconstruir();
}

const budget::Presupuesto &VistaCalidad::documento() const
{
    return soporte()->documento();
}

QString VistaCalidad::autor() const
{
    const QString n = config::nombreUsuario(config::leerPerfil()).trimmed();
    // The name was trimmed, so one made only of spaces also falls back to the generic one.
    return n.isEmpty() ? u"Usuario"_s : n;
}

void VistaCalidad::aviso(const QString &texto)
{
    mostrarToast(window(), texto, 1800);
}

void VistaCalidad::mostrarAvanceFotosEn(QLabel *etiqueta)
{
    m_avanceFotos = etiqueta;
}

void VistaCalidad::abrirPdf(const std::function<QByteArray(QString &)> &construir)
{
    QString nombre;
    // Has to run before the viewer opens, since it fills in nombre as well as returning the bytes.
    const QByteArray bytes = construir(nombre);
    // The viewer may call back after this view has been destroyed; the guarded pointer then reads
    // as null and the message is dropped.
    QPointer<VistaCalidad> yo(this);
    if (m_visor)
        m_visor->cerrar();
    m_visor = VisorPdf::abrir(window(), bytes, nombre, {}, [yo](const QString &mensaje) {
        if (yo)
            yo->aviso(mensaje);
    });
}

void VistaCalidad::guardarWordDe(const std::function<QByteArray(QString &)> &construir)
{
    QString nombre;
    const QByteArray bytes = construir(nombre);
    QPointer<VistaCalidad> yo(this);
    guardarWord(window(), bytes, nombre, [yo](const ResultadoGuardado &r) {
        if (!yo)
            return;
        // There are three outcomes: an r that tests false shows the failure, an r holding a value
        // confirms the save, and an r without one stays silent.
        if (!r)
            mostrarToast(yo->window(), u"No se pudo guardar el archivo"_s, TipoToast::Falla);
        else if (r->has_value())
            yo->aviso(u"Word (.doc) guardado ✓"_s);
    });
}

void VistaCalidad::mostrarMenuPlantillas()
{
    if (m_menu) {
        m_menu->deleteLater();
        return;
    }
    // A child of the window rather than of the view, so it can extend beyond the view's edges. Its
    // position is therefore in window coordinates.
    auto *menu = new MenuFlotante(window());
    auto *v = new QVBoxLayout(menu);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(4);
    v->addWidget(etiquetaPlana(u"Elige el tipo de obra de referencia"_s, u"suave"_s));
    for (const quality::PlantillaObra &p : quality::plantillasObra()) {
        auto *b = new QPushButton;
        b->setObjectName(u"plantilla_"_s + p.id);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        auto *bl = new QVBoxLayout(b);
        bl->setContentsMargins(8, 6, 8, 6);
        auto *n = etiquetaPlana(p.nombre);
        QFont f = n->font();
        f.setBold(true);
        n->setFont(f);
        bl->addWidget(n);
        auto *d = etiquetaPlana(p.desc, u"suave"_s);
        d->setWordWrap(true);
        bl->addWidget(d);
        // A QPushButton computes its size from its own text and icon and ignores an inner layout,
        // so without this the labels would be cut off.
        b->setMinimumHeight(bl->sizeHint().height());
        // The template is captured by value because it is used again when the confirmation is
        // answered, long after the loop. The menu is deleted later, not now, since the button
        // emitting this signal is its child.
        connect(b, &QPushButton::clicked, this, [this, menu, p] {
            menu->hide();
            menu->deleteLater();
            preguntarConfirmacion(
                this,
                u"¿Cargar la plantilla de ejemplo «%1»?\n\nReemplazará el contenido "
                "actual del módulo de Calidad (PAC, riesgos, PCDC, protocolos, NC…) "
                "con este ejemplo de referencia."_s.arg(p.nombre),
                [this, p](bool si) {
                    if (si)
                        cargarPlantilla(p.id);
                });
        });
        v->addWidget(b);
    }
    menu->setFixedWidth(320);
    // The width is fixed first so that the height is worked out with the descriptions already
    // wrapped.
    menu->adjustSize();
    if (auto *origen = findChild<QPushButton *>(u"cargarEjemplos"_s)) {
        // Aligns the right edges and leaves a 4 pixel gap below the button. If the button ends at
        // x = 900, the 320 pixel menu starts at 580.
        const QPoint abajo = origen->mapTo(window(), QPoint(origen->width(), origen->height() + 4));
        menu->move(abajo.x() - menu->width(), abajo.y());
    }
    menu->show();
    menu->raise();
    m_menu = menu;
}

void VistaCalidad::cargarPlantilla(const QString &tipoObra)
{
    // The id stands in for the name if no template matches.
    QString nombre = tipoObra;
    for (const auto &p : quality::plantillasObra())
        if (p.id == tipoObra)
            nombre = p.nombre;
    // Cleared before the edit because that edit rebuilds the page, which would otherwise start
    // with a selection from the replaced content.
    m_seleccion = {};
    const QDateTime t = ahora();
    editarRegistro([&](quality::RegistroCalidad &r) { quality::aplicarPlantilla(r, tipoObra, t); },
                   true);
    aviso(u"Ejemplo de %1 cargado ✓"_s.arg(nombre));
}

void VistaCalidad::alternarEvidencias(const QString &idNc)
{
    // At most one nonconformity is open: the same id closes it and a different id takes its place.
    // Only the page is rebuilt; the document is not touched.
    m_seleccion.ncAbierta = m_seleccion.ncAbierta == idNc ? QString() : idNc;
    reconstruir();
}

void VistaCalidad::agregarFotos(const QString &idNc, const QStringList &rutas)
{
    // One batch at a time: m_ncFotos has room for a single target, so a request made while busy is
    // dropped.
    if (rutas.isEmpty() || m_fotos->ocupado())
        return;
    // The finished signal carries only the photos, so the nonconformity they belong to is
    // remembered here.
    m_ncFotos = idNc;
    m_fotos->procesar(rutas, ahora().date());
}

// Turns the finished batch into evidence for the nonconformity noted in agregarFotos. Of five
// files where one is not an image and one image has no data, three are added in a single edit, one
// is named in the failure message and the other is skipped without notice.
void VistaCalidad::fotosProcesadas(const QList<FotoProcesada> &fotos)
{
    const QString idNc = m_ncFotos;
    m_ncFotos.clear();
    // Cleared by hand because a batch that adds nothing does not rebuild the page, and the old
    // progress text would remain.
    if (m_avanceFotos)
        m_avanceFotos->clear();
    QStringList fallidas;
    QList<quality::Evidencia> nuevas;
    const QString hoy = comun::hoyISO(ahora());
    QString fechaNc;
    for (const auto &nc : std::as_const(m_reg.noConformidades))
        if (nc.id == idNc)
            fechaNc = nc.fecha;
    for (const FotoProcesada &f : fotos) {
        if (!f.esImagen)
            continue;
        if (f.dataUrl.isEmpty()) {
            fallidas << f.nombre;
            continue;
        }
        quality::Evidencia e;
        e.id = comun::generarId();
        e.img = f.dataUrl;
        e.nombre = f.nombre;
        e.fechaFoto = f.fechaFoto;
        // The finding takes the date of its nonconformity, not that of the photo; today is used
        // when that date is empty or the id is no longer in the record.
        e.fechaHallazgo = fechaNc.isEmpty() ? hoy : fechaNc;
        nuevas << e;
    }
    // Las legibles se agregan todas en un solo cambio; las que no, se nombran.
    if (!nuevas.isEmpty())
        editarRegistro(
            [&](quality::RegistroCalidad &r) { r = quality::agregarEvidencias(r, idNc, nuevas); },
            true);
    if (!fallidas.isEmpty())
        mostrarToast(window(), u"No se pudieron leer: "_s + fallidas.join(u", "_s),
                     TipoToast::Falla, 3000);
    // Emitted at the end of each batch, even when no photo was added.
    emit fotosAgregadas();
}

} // namespace zarvo::ui
