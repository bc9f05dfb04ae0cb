#include "ui/quantities/vista_eett.h"

#include "budget/numeracion.h"
#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/quantities/dialogo_eett.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace zarvo::quantities;

namespace {

constexpr int kColEett = 3;
constexpr int kRolTieneEett = Qt::UserRole + 1;

// Píldora "Especificada" (verde) o "Sin EETT" (atenuada) y el botón de editar.
class DelegadoEett : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcion,
               const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o = opcion;
        initStyleOption(&o, indice);
        o.text.clear();
        QStyledItemDelegate::paint(p, o, indice);
        const ColoresTema &c = coloresActuales();
        const bool tiene = indice.data(kRolTieneEett).toBool();
        const QColor color = tiene ? c.positivo : c.textoSuave;
        QFont f = opcion.font;
        f.setPixelSize(10);
        f.setWeight(QFont::DemiBold);
        const QString texto = tiene ? u"Especificada"_s : u"Sin EETT"_s;
        const QRect r(opcion.rect.left() + 6, opcion.rect.center().y() - 8, 82, 16);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QColor fondo = color;
        fondo.setAlpha(tiene ? 45 : 30);
        p->setPen(Qt::NoPen);
        p->setBrush(fondo);
        p->drawRoundedRect(r, 8, 8);
        p->setPen(color);
        p->setFont(f);
        p->drawText(r, Qt::AlignCenter, texto);
        const QRect ic(r.right() + 10, opcion.rect.center().y() - 8, 16, 16);
        // El ícono se dibuja una vez por color y escala: pintar el SVG en cada fila es caro.
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        if (m_color != c.acento || m_escala != escala || m_icono.isNull()) {
            m_icono = pixmapIcono(u"portapapeles-check"_s, c.acento, 16, escala);
            m_color = c.acento;
            m_escala = escala;
        }
        p->drawPixmap(ic, m_icono);
        p->restore();
    }

private:
    mutable QPixmap m_icono;
    mutable QColor m_color;
    mutable qreal m_escala = 0;
};

QTableWidgetItem *celda(const QString &texto)
{
    return new QTableWidgetItem(texto);
}

} // namespace

VistaEett::VistaEett(QWidget *parent, store::AlmacenProyectos *proyectos)
    : VistaModulo(parent)
    , m_soporte(new SoporteDocumento(proyectos, this))
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    m_pila = new QStackedWidget;
    raiz->addWidget(m_pila);

    auto *cargando = new QLabel(u"Cargando proyecto…"_s);
    cargando->setObjectName(u"cargandoProyecto"_s);
    cargando->setProperty("clase", u"suave"_s);
    cargando->setAlignment(Qt::AlignCenter);
    m_pila->addWidget(cargando);

    auto *contenido = new QWidget;
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto *cab = new QHBoxLayout;
    auto *textos = new QVBoxLayout;
    auto *titulo = new QLabel(u"Especificaciones técnicas (EETT)"_s);
    QFont ft = titulo->font();
    ft.setPixelSize(18);
    ft.setWeight(QFont::DemiBold);
    titulo->setFont(ft);
    textos->addWidget(titulo);
    m_resumen = new QLabel;
    m_resumen->setObjectName(u"resumenEett"_s);
    // El nombre del proyecto va escapado: el resto son cifras y textos fijos.
    m_resumen->setTextFormat(Qt::RichText);
    m_resumen->setProperty("clase", u"suave"_s);
    textos->addWidget(m_resumen);
    cab->addLayout(textos, 1);
    m_busqueda = new QLineEdit;
    m_busqueda->setObjectName(u"busquedaEett"_s);
    m_busqueda->setPlaceholderText(u"Buscar partida…"_s);
    m_busqueda->setFixedWidth(280);
    m_busqueda->setClearButtonEnabled(true);
    connect(m_busqueda, &QLineEdit::textChanged, this, &VistaEett::filtrar);
    cab->addWidget(m_busqueda, 0, Qt::AlignBottom);
    v->addLayout(cab);

    m_tabla = new QTableWidget(0, 4);
    m_tabla->setObjectName(u"tablaEett"_s);
    m_tabla->setHorizontalHeaderLabels({u"Código"_s, u"Partida"_s, u"Unid"_s, u"EETT"_s});
    for (int c = 0; c < 4; ++c)
        m_tabla->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setDefaultSectionSize(32);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setTextElideMode(Qt::ElideRight);
    m_tabla->setItemDelegateForColumn(kColEett, new DelegadoEett(m_tabla));
    m_tabla->setCursor(Qt::PointingHandCursor);
    auto *h = m_tabla->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    m_tabla->setColumnWidth(0, 70);
    m_tabla->setColumnWidth(2, 56);
    m_tabla->setColumnWidth(3, 120);
    connect(m_tabla, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (fila >= 0 && fila < m_filas.size())
            abrirPartida(m_filas.at(fila));
    });
    m_pilaTabla = new QStackedWidget;
    m_pilaTabla->addWidget(m_tabla);
    m_vacia = new QLabel;
    m_vacia->setObjectName(u"eettVacia"_s);
    m_vacia->setProperty("clase", u"suave"_s);
    m_vacia->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_vacia->setContentsMargins(0, 40, 0, 0);
    m_pilaTabla->addWidget(m_vacia);
    v->addWidget(m_pilaTabla, 1);
    m_pila->addWidget(contenido);

    connect(m_soporte, &SoporteDocumento::cargado, this, [this] {
        if (m_soporte->estado() != SoporteDocumento::Estado::Cargado)
            mostrarDocumento();
    });
    connect(m_soporte, &SoporteDocumento::documentoReemplazado, this, &VistaEett::mostrarDocumento);
}

VistaEett::~VistaEett() = default;

void VistaEett::proyectoCambiado(const QString &idProyecto)
{
    m_soporte->cargar(idProyecto);
    mostrarDocumento();
}

bool VistaEett::confirmarSalida()
{
    return m_soporte->confirmarSalida(this);
}

void VistaEett::alSalir()
{
    m_soporte->guardarYEsperar();
}

void VistaEett::mostrarDocumento()
{
    const bool hay = m_soporte->estado() == SoporteDocumento::Estado::Cargado;
    m_pila->setCurrentIndex(hay ? 1 : 0);
    if (!hay) {
        m_indice.reset();
        return;
    }
    const budget::Presupuesto &doc = m_soporte->documento();
    // Las descripciones se pliegan una vez por documento; cada tecla de la búsqueda compara.
    m_indice = std::make_unique<IndiceBusquedaEett>(doc);
    int conEett = 0;
    for (const auto &l : doc.lineas)
        conEett += l.esPartida() && tieneEett(l.eett) ? 1 : 0;
    m_resumen->setText(u"%1 · <b style=\"color:%2\">%3</b> de %4 partidas con EETT"_s.arg(
        doc.nombre.toHtmlEscaped(), coloresActuales().acento.name(), QString::number(conEett),
        QString::number(m_indice->partidas())));
    llenarTabla();
}

void VistaEett::llenarTabla()
{
    const budget::Presupuesto &doc = m_soporte->documento();
    m_filas = m_indice->buscar(QString());
    const budget::ResultadoNumeracion numeracion = budget::numerarLineas(doc);
    const ColoresTema &c = coloresActuales();
    m_tabla->setUpdatesEnabled(false);
    m_tabla->setRowCount(0);
    m_tabla->setRowCount(int(m_filas.size()));
    QFont chica = m_tabla->font();
    chica.setPixelSize(11);
    QFont media = m_tabla->font();
    media.setWeight(QFont::Medium);
    for (int f = 0; f < m_filas.size(); ++f) {
        const qsizetype i = m_filas.at(f);
        const auto &l = doc.lineas.at(i);
        auto *cod = celda(numeracion.codigo(i));
        cod->setForeground(c.textoSuave);
        cod->setFont(chica);
        m_tabla->setItem(f, 0, cod);
        auto *desc = celda(l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion);
        desc->setFont(media);
        desc->setToolTip(l.descripcion);
        m_tabla->setItem(f, 1, desc);
        m_tabla->setItem(f, 2, celda(l.unidad));
        auto *estado = celda({});
        estado->setData(kRolTieneEett, tieneEett(l.eett));
        estado->setToolTip(u"Editar EETT"_s);
        m_tabla->setItem(f, kColEett, estado);
    }
    m_tabla->setUpdatesEnabled(true);
    filtrar();
}

void VistaEett::filtrar()
{
    if (!m_indice)
        return;
    // Las descripciones ya están plegadas: cada tecla compara y oculta o muestra filas, sin
    // volver a armar ninguna.
    m_mostradas = m_indice->buscar(m_busqueda->text());
    QList<bool> visible(m_filas.size(), false);
    qsizetype k = 0;
    for (qsizetype f = 0; f < m_filas.size() && k < m_mostradas.size(); ++f)
        if (m_filas.at(f) == m_mostradas.at(k)) {
            visible[f] = true;
            ++k;
        }
    m_tabla->setUpdatesEnabled(false);
    for (int f = 0; f < m_filas.size(); ++f)
        if (m_tabla->isRowHidden(f) == visible.at(f))
            m_tabla->setRowHidden(f, !visible.at(f));
    m_tabla->setUpdatesEnabled(true);
    if (m_mostradas.isEmpty())
        m_vacia->setText(m_filas.isEmpty()
                             ? u"El proyecto no tiene partidas. Agrégalas en el itemizado."_s
                             : u"Sin coincidencias."_s);
    m_pilaTabla->setCurrentIndex(m_mostradas.isEmpty() ? 1 : 0);
}

DialogoModal *VistaEett::abrirDialogo(int posicion)
{
    if (posicion < 0 || posicion >= m_mostradas.size())
        return nullptr;
    return abrirPartida(m_mostradas.at(posicion));
}

DialogoModal *VistaEett::abrirPartida(qsizetype i)
{
    const budget::Presupuesto &doc = m_soporte->documento();
    const auto &l = doc.lineas.at(i);
    const QString etiqueta = budget::numerarLineas(doc).codigo(i) + u"  "_s + l.descripcion;
    std::optional<EspecificacionTecnica> eett;
    if (l.eett)
        eett = EspecificacionTecnica::desdeJson(*l.eett);
    const QString id = l.id;
    return DialogoEett::abrir(this, etiqueta, eett,
                              [this, id](const EspecificacionTecnica &e, DialogoModal *modal) {
                                  grabar(id, e, modal);
                              });
}

void VistaEett::grabar(const QString &idLinea, const EspecificacionTecnica &e, DialogoModal *modal)
{
    budget::Presupuesto copia = m_soporte->documento();
    if (!fijarEett(copia, idLinea, e))
        return;
    QPointer<DialogoModal> dialogo(modal);
    m_soporte->guardarCambio(copia, [this, dialogo](const QString &error) {
        if (!error.isEmpty()) {
            // Lo no guardado no se muestra como especificado: la vista sigue con lo del
            // almacén y el diálogo queda abierto con lo escrito.
            if (dialogo)
                if (auto *cuerpo = qobject_cast<DialogoEett *>(dialogo->cuerpo()))
                    cuerpo->mostrarError(mensajeGuardadoFallido(error));
            return;
        }
        if (dialogo)
            dialogo->cerrar();
        mostrarToast(window(), u"EETT guardadas ✓"_s);
        emit avisoMostrado(u"EETT guardadas ✓"_s);
        emit proyectoGuardado(m_soporte->idProyecto());
    });
}

} // namespace zarvo::ui
