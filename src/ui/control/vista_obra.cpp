/*
 * Gives project views their common frame: a page shown while the document loads, and a scrolling
 * page with header and content. A derived view calls armar() in its constructor, before any
 * project arrives, because alCargar() uses the stack and the name label created there. A project
 * change runs antesDeCargar(), starts the load and ends in alCargar(), which picks the page and,
 * once there is a document, calls the view's mostrar(). Saving is left to m_soporte, whose results
 * are passed on or shown as a toast.
 */
#include "ui/control/vista_obra.h"

#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/widgets/toast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace obra {

// The clase property is set only when given, so labels without one match no style rule that
// depends on it.
QLabel *etiqueta(const QString &texto, const QString &clase)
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

} // namespace obra

// An empty ahora is replaced by the system clock, so ahora() can call m_ahora without checking it.
VistaObra::VistaObra(QWidget *parent, store::AlmacenProyectos *almacen,
                     std::function<QDateTime()> ahora)
    : VistaModulo(parent)
    , m_soporte(new SoporteDocumento(almacen, this))
    , m_ahora(ahora ? std::move(ahora) : [] { return QDateTime::currentDateTime(); })
{
    connect(m_soporte, &SoporteDocumento::cargado, this, &VistaObra::alCargar);
    connect(m_soporte, &SoporteDocumento::guardado, this, &VistaModulo::proyectoGuardado);
    connect(m_soporte, &SoporteDocumento::guardadoFallido, this, [this](const QString &error) {
        mostrarToast(window(), mensajeGuardadoFallido(error), TipoToast::Falla);
    });
}

QVBoxLayout *VistaObra::armar(const QString &icono, const QString &titulo,
                              const QList<QWidget *> &acciones)
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    m_pila = new QStackedWidget;
    raiz->addWidget(m_pila);
    auto *cargando = obra::etiqueta(u"Cargando proyecto…"_s, u"suave"_s);
    cargando->setObjectName(u"cargandoProyecto"_s);
    cargando->setAlignment(Qt::AlignCenter);
    // First page added, so it has index 0; the scroll area added at the end has index 1.
    // alCargar() selects pages by these numbers.
    m_pila->addWidget(cargando);

    auto *contenido = new QWidget;
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(24, 20, 24, 24);
    v->setSpacing(16);
    auto *cab = new QHBoxLayout;
    auto *simbolo = new QLabel;
    simbolo->setPixmap(pixmapIcono(icono, coloresActuales().acento, 26, devicePixelRatioF()));
    cab->addWidget(simbolo, 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *t = obra::etiqueta(titulo);
    QFont ft = t->font();
    ft.setPixelSize(20);
    ft.setWeight(QFont::Bold);
    t->setFont(ft);
    textos->addWidget(t);
    m_nombre = obra::etiqueta(QString(), u"suave"_s); // nombre del usuario: nunca marcado
    m_nombre->setObjectName(u"nombreProyecto"_s);
    textos->addWidget(m_nombre);
    cab->addLayout(textos, 1);
    for (QWidget *accion : acciones)
        cab->addWidget(accion, 0, Qt::AlignVCenter);
    v->addLayout(cab);

    auto *desplazable = new QScrollArea;
    // Lets the content follow the width of the viewport instead of staying at its own size.
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidget(contenido);
    m_pila->addWidget(desplazable);
    return v;
}

// The returned label is the value alone, which the view keeps to update its text. A nombre of
// "tejaTotal" names the frame, and the label becomes "tejaTotalValor".
QLabel *VistaObra::agregarTeja(QBoxLayout *fila, const QString &titulo, const QString &nombre,
                               bool dorado)
{
    auto *teja = obra::tarjeta(nombre);
    auto *capa = new QVBoxLayout(teja);
    capa->setContentsMargins(16, 14, 16, 14);
    capa->setSpacing(4);
    capa->addWidget(obra::etiqueta(titulo, u"suave"_s));
    auto *valor = obra::etiqueta(QString());
    valor->setObjectName(nombre + u"Valor"_s);
    valor->setStyleSheet(u"font-size: 21px; font-weight: 700;%1"_s.arg(
        dorado ? u" color: %1;"_s.arg(coloresActuales().acento.name()) : QString()));
    capa->addWidget(valor);
    fila->addWidget(teja);
    return valor;
}

bool VistaObra::hayDocumento() const
{
    return m_soporte->estado() == SoporteDocumento::Estado::Cargado;
}

// The view forgets its old state before the load starts. The direct alCargar() puts up the loading
// page if the document is not there yet; the cargado signal runs it again later.
void VistaObra::proyectoCambiado(const QString &idProyecto)
{
    antesDeCargar();
    m_soporte->cargar(idProyecto);
    alCargar();
}

bool VistaObra::confirmarSalida()
{
    return m_soporte->confirmarSalida(this);
}

// Waits for the save, so leaving the view does not drop changes still pending.
void VistaObra::alSalir()
{
    m_soporte->guardarYEsperar();
}

// Without a document it stops at the loading page and leaves the content untouched behind it. With
// one, the signal goes out after mostrar(), so listeners find the view already drawn.
void VistaObra::alCargar()
{
    const bool hay = hayDocumento();
    m_pila->setCurrentIndex(hay ? 1 : 0);
    if (!hay)
        return;
    const budget::Presupuesto &doc = m_soporte->documento();
    m_nombre->setText(doc.nombre + u" · "_s + doc.archivo);
    mostrar(doc);
    emit documentoMostrado();
}

} // namespace zarvo::ui
