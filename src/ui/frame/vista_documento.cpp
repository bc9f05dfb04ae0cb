/*
 * Ties one project document to a page. A SoporteDocumento loads and saves the document, and its
 * signals decide when the page is drawn again or gives way to the waiting text. A subclass calls
 * armar() once to build its page and from then on receives the document through mostrar(). Edits
 * travel the other way: a copy is changed, compared with the current document and, if different,
 * handed back through entregar() or guardarCambio().
 */
#include "ui/frame/vista_documento.h"

#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

QString claseTitulo(int estilo)
{
    // Indexed by the numeric value of EstiloTitulo, so the order here must match that enum: Fuerte
    // is 2 and gives "tituloVistaFuerte". A new style needs its entry at the same position.
    static const QString clases[]
        = {u"tituloVista"_s, u"tituloVistaGrande"_s, u"tituloVistaFuerte"_s, u"titulo"_s};
    return clases[estilo];
}

QLabel *etiqueta(const QString &texto, const QString &clase)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // textos del usuario: nunca marcado
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

} // namespace

VistaDocumento::VistaDocumento(QWidget *parent, store::AlmacenProyectos *almacen,
                               std::function<QDateTime()> ahora)
    : VistaDocumento(parent, almacen, std::move(ahora), Opciones())
{}

// An empty `ahora` is replaced by the system clock here, so m_ahora can be called later without a
// check.
VistaDocumento::VistaDocumento(QWidget *parent, store::AlmacenProyectos *almacen,
                               std::function<QDateTime()> ahora, const Opciones &opciones)
    : VistaModulo(parent)
    , m_soporte(new SoporteDocumento(almacen, this))
    , m_ahora(ahora ? std::move(ahora) : [] { return QDateTime::currentDateTime(); })
    , m_opciones(opciones)
{
    m_soporte->setGuardarAlCargar(opciones.guardarAlCargar);
    // A load with a document raises both signals. alCargar() and alReemplazar() each look at
    // Opciones::redibujo, so just one of them draws and the page isn't drawn twice.
    connect(m_soporte, &SoporteDocumento::cargado, this, &VistaDocumento::alCargar);
    connect(m_soporte, &SoporteDocumento::documentoReemplazado, this,
            &VistaDocumento::alReemplazar);
    if (opciones.anunciarGuardados) {
        connect(m_soporte, &SoporteDocumento::guardado, this, &VistaModulo::proyectoGuardado);
        connect(m_soporte, &SoporteDocumento::guardadoFallido, this,
                [this](const QString &error) { alFallarGuardado(error); });
    }
}

QVBoxLayout *VistaDocumento::armar(const Forma &forma)
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(forma.margenes);
    auto *contenido = new QWidget;
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(forma.margenesContenido);
    v->setSpacing(forma.espaciado);
    if (forma.conEspera) {
        // The order of insertion fixes the page numbers: the waiting label is 0 and the content,
        // added at the end, is 1. mostrarEspera() and redibujar() switch by those numbers.
        m_pila = new QStackedWidget;
        raiz->addWidget(m_pila);
        m_espera = etiqueta(QString(), u"suave"_s);
        m_espera->setObjectName(u"cargandoProyecto"_s);
        m_espera->setAlignment(Qt::AlignCenter);
        m_pila->addWidget(m_espera);
        // This virtual call happens inside the subclass constructor, so its override runs before
        // whatever that constructor sets after armar().
        actualizarEspera(m_espera);
    }

    if (!forma.titulo.isEmpty()) {
        m_cabecera = new QHBoxLayout;
        if (!forma.icono.isEmpty()) {
            auto *simbolo = new QLabel;
            simbolo->setPixmap(pixmapIcono(forma.icono, coloresActuales().acento, forma.ladoIcono,
                                           devicePixelRatioF()));
            m_cabecera->addWidget(simbolo, 0, forma.alineacionIcono);
        }
        auto *textos = new QVBoxLayout;
        if (forma.espacioTextos >= 0)
            textos->setSpacing(forma.espacioTextos);
        textos->addWidget(etiqueta(forma.titulo, claseTitulo(int(forma.estilo))));
        // A widget given in bajoTitulo takes the place of the subtitle. m_nombre then stays null
        // and redibujar() skips it.
        if (forma.bajoTitulo) {
            textos->addWidget(forma.bajoTitulo);
        } else if (forma.subtitulo) {
            m_nombre = etiqueta(QString(), u"suave"_s);
            m_nombre->setObjectName(forma.nombreSubtitulo.isEmpty() ? u"nombreProyecto"_s
                                                                    : forma.nombreSubtitulo);
            textos->addWidget(m_nombre);
        }
        m_cabecera->addLayout(textos, 1);
        v->addLayout(m_cabecera);
    }

    QWidget *pagina = contenido;
    if (forma.desplazable) {
        auto *desplazable = new QScrollArea;
        if (!forma.nombreDesplazable.isEmpty())
            desplazable->setObjectName(forma.nombreDesplazable);
        desplazable->setWidgetResizable(true);
        desplazable->setFrameShape(QFrame::NoFrame);
        desplazable->setWidget(contenido);
        pagina = desplazable;
    }
    if (m_pila)
        m_pila->addWidget(pagina);
    else
        raiz->addWidget(pagina);
    return v;
}

// Needs a Forma with a title, since armar() creates m_cabecera just in that case.
void VistaDocumento::agregarAcciones(const QList<QWidget *> &acciones, Qt::Alignment alineacion)
{
    for (QWidget *accion : acciones)
        m_cabecera->addWidget(accion, 0, alineacion);
}

bool VistaDocumento::hayDocumento() const
{
    return m_soporte->estado() == SoporteDocumento::Estado::Cargado;
}

void VistaDocumento::proyectoCambiado(const QString &idProyecto)
{
    // The hook runs while documento() is still the one of the previous project; after cargar()
    // that is no longer assured.
    antesDeCargar();
    m_soporte->cargar(idProyecto);
    if (!hayDocumento()) {
        mostrarEspera();
        // Lo del proyecto anterior ya no se muestra; la carga sin documento ya lo dijo.
        if (m_soporte->estado() == SoporteDocumento::Estado::Cargando)
            mostrarSinDocumento();
    }
}

bool VistaDocumento::confirmarSalida()
{
    // An edit still open in a cell must reach the support object first, or it wouldn't count among
    // the pending changes that are saved next.
    antesDeSalir();
    return m_soporte->confirmarSalida(this);
}

void VistaDocumento::alSalir()
{
    antesDeSalir();
    m_soporte->guardarYEsperar();
}

void VistaDocumento::alCargar()
{
    // Applies to both redraw modes: a load that ends without a document doesn't raise
    // documentoReemplazado(), so this is where the page learns of it.
    if (!hayDocumento()) {
        mostrarEspera();
        mostrarSinDocumento();
        return;
    }
    if (m_opciones.redibujo == Redibujo::AlCargar)
        redibujar();
}

void VistaDocumento::alReemplazar()
{
    if (m_opciones.redibujo == Redibujo::AlReemplazar)
        redibujar();
}

void VistaDocumento::mostrarEspera()
{
    if (!m_pila)
        return;
    actualizarEspera(m_espera);
    m_pila->setCurrentIndex(0);
}

void VistaDocumento::redibujar()
{
    if (!hayDocumento())
        return;
    if (m_pila)
        m_pila->setCurrentIndex(1);
    const budget::Presupuesto &doc = m_soporte->documento();
    if (m_nombre)
        m_nombre->setText(doc.nombre + u" · "_s + doc.archivo);
    // The signal goes out after mostrar(), so listeners find the page already filled.
    mostrar(doc);
    emit documentoMostrado();
}

// With Redibujo::AlCargar an edit doesn't redraw by itself, because alReemplazar() ignores it; the
// view calls redibujar() or updates its own widgets.
bool VistaDocumento::editar(const std::function<void(budget::Presupuesto &)> &cambio)
{
    if (!hayDocumento())
        return false;
    budget::Presupuesto nuevo = m_soporte->documento();
    cambio(nuevo);
    if (nuevo == m_soporte->documento())
        return false;
    entregar(nuevo);
    return true;
}

void VistaDocumento::editarYGrabar(const std::function<bool(budget::Presupuesto &)> &cambio,
                                   std::function<void(const QString &)> alTerminar)
{
    // Leaves without calling alTerminar, as when `cambio` returns false, so the caller can't count
    // on an answer in these two cases.
    if (!hayDocumento())
        return;
    budget::Presupuesto nuevo = m_soporte->documento();
    if (!cambio(nuevo))
        return;
    if (nuevo == m_soporte->documento()) {
        if (alTerminar)
            alTerminar(QString());
        return;
    }
    // Goes straight to the support object and not through entregar(), so an undo history kept
    // there doesn't see this change.
    m_soporte->guardarCambio(nuevo, std::move(alTerminar));
}

void VistaDocumento::entregar(const budget::Presupuesto &doc)
{
    m_soporte->cambiar(doc);
}

void VistaDocumento::actualizarEspera(QLabel *aviso)
{
    aviso->setText(u"Cargando proyecto…"_s);
}

void VistaDocumento::alFallarGuardado(const QString &error)
{
    mostrarToast(window(), mensajeGuardadoFallido(error), TipoToast::Falla);
}

QString VistaDocumento::textoEstado() const
{
    switch (m_soporte->estado()) {
    case SoporteDocumento::Estado::SinProyecto:
        return u"No hay un proyecto abierto."_s;
    case SoporteDocumento::Estado::NoEncontrado:
    case SoporteDocumento::Estado::Ilegible:
        return u"No se pudo abrir el proyecto. "_s + m_soporte->error();
    case SoporteDocumento::Estado::Cargando:
    case SoporteDocumento::Estado::Cargado:
        break;
    }
    return u"Cargando proyecto…"_s;
}

} // namespace zarvo::ui
