#include "ui/apu/editor_apu.h"

#include "core/comun/formato.h"
#include "ui/apu/iconos_apu.h"
#include "ui/frame/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/confirmacion.h"
#include "ui/widgets/dialogo_modal.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

constexpr int kAltoFila = 34;
constexpr int kAltoLista = 230;

QLabel *etiquetaSuave(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // puede ser texto del usuario
    l->setProperty("clase", u"suave"_s);
    return l;
}

QString dorado()
{
    return coloresActuales().acento.name();
}

} // namespace

// ——— Selector de recursos ———

SelectorRecursos::SelectorRecursos(bool manoObra, const apu::Catalogos &catalogos, QWidget *capa,
                                   QWidget *parent)
    : QWidget(parent)
    , m_manoObra(manoObra)
    , m_catalogos(catalogos)
    , m_capa(capa)
{
    auto *caja = new QHBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    m_campo = new QLineEdit;
    m_campo->setPlaceholderText(manoObra ? u"Buscar mano de obra / subcontrato…"_s
                                         : u"Buscar recurso del maestro…"_s);
    m_campo->addAction(iconoApu(u"lupa"_s, coloresActuales().textoSuave),
                       QLineEdit::LeadingPosition);
    caja->addWidget(m_campo);

    // La lista flota sobre la capa y no toma el foco: así el campo sigue recibiendo el
    // teclado y un clic en un resultado no cierra la lista antes de elegirlo.
    m_lista = new QListWidget(capa);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setStyleSheet(u"QListWidget { background: %1; border: 1px solid %2; "
                           "border-radius: 6px; }"_s.arg(coloresActuales().superficie.name(),
                                                         coloresActuales().linea.name()));
    m_lista->hide();

    connect(m_campo, &QLineEdit::textChanged, this, &SelectorRecursos::buscar);
    connect(m_lista, &QListWidget::itemPressed, this,
            [this](QListWidgetItem *item) { elegir(m_lista->row(item)); });
    m_campo->installEventFilter(this);
    // Mientras la lista está a la vista, Escape la cierra a ella y no al diálogo.
    m_lista->installEventFilter(this);
}

void SelectorRecursos::buscar()
{
    const QString consulta = m_campo->text().trimmed();
    m_resultados.clear();
    m_lista->clear();
    if (consulta.size() >= 2)
        m_resultados = m_catalogos.buscarRecursos(consulta, {}, kResultados, m_manoObra).items;
    if (m_resultados.isEmpty()) {
        m_lista->hide();
        return;
    }
    for (const apu::RecursoCatalogo &r : std::as_const(m_resultados)) {
        auto *item = new QListWidgetItem(m_lista);
        item->setSizeHint(QSize(0, 30));
        auto *fila = new QWidget;
        fila->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *caja = new QHBoxLayout(fila);
        caja->setContentsMargins(8, 0, 8, 0);
        auto *nombre = new QLabel(r.nombre);
        nombre->setTextFormat(Qt::PlainText);
        nombre->setMinimumWidth(0);
        nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        caja->addWidget(nombre, 1);
        auto *precio
            = new QLabel(comun::formatearMonto(r.precio)
                         + u" <small style=\"color:%1\">/ %2</small>"_s.arg(
                             coloresActuales().textoSuave.name(), r.unidad.toHtmlEscaped()));
        precio->setTextFormat(Qt::RichText);
        caja->addWidget(precio);
        m_lista->setItemWidget(item, fila);
    }
    m_lista->setCurrentRow(0);
    ubicarLista();
    m_lista->show();
    m_lista->raise();
}

void SelectorRecursos::ubicarLista()
{
    // La lista nunca queda cortada por el borde de la capa: va bajo el campo si cabe, si no
    // sobre él, y si tampoco cabe entera, del lado con más espacio y con barra.
    // La capa puede ir dentro de un área desplazable: cuenta solo la parte que se ve.
    QRect visible = m_capa->rect();
    for (QWidget *w = m_capa->parentWidget(); w; w = w->parentWidget()) {
        visible &= QRect(m_capa->mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow())
            break;
    }
    constexpr int separacion = 2;
    const QPoint arriba = m_campo->mapTo(m_capa, QPoint(0, 0));
    const int yAbajo = arriba.y() + m_campo->height() + separacion;
    const int espacioAbajo = visible.bottom() + 1 - yAbajo;
    const int espacioArriba = arriba.y() - separacion - visible.top();
    const int deseado = std::min(kAltoLista, int(m_resultados.size()) * 30 + 4);
    const bool sobre = deseado > espacioAbajo && espacioArriba > espacioAbajo;
    const int alto = std::max(0, std::min(deseado, sobre ? espacioArriba : espacioAbajo));
    m_lista->setGeometry(arriba.x(), sobre ? arriba.y() - separacion - alto : yAbajo,
                         m_campo->width(), alto);
}

void SelectorRecursos::elegir(int fila)
{
    if (fila < 0 || fila >= m_resultados.size())
        return;
    const apu::RecursoCatalogo r = m_resultados.at(fila);
    m_campo->clear(); // también cierra la lista
    emit elegido(r);
}

bool SelectorRecursos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_lista && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide))
        m_campo->setProperty("escapePropio", evento->type() == QEvent::Show);
    if (objeto == m_campo && evento->type() == QEvent::FocusOut)
        m_lista->hide();
    if (objeto == m_campo && evento->type() == QEvent::KeyPress && m_lista->isVisible()) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const int actual = m_lista->currentRow();
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
            const int paso = tecla == Qt::Key_Down ? 1 : -1;
            m_lista->setCurrentRow(std::clamp(actual + paso, 0, m_lista->count() - 1));
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            elegir(actual);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            m_lista->hide();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ——— Editor ———

EditorApu::EditorApu(const QString &nombre, const QString &unidad,
                     const std::optional<apu::AnalisisPrecioUnitario> &apu,
                     comun::AlmacenAjustes *almacen, QWidget *parent)
    : QWidget(parent)
    , m_catalogos(almacen ? *almacen : comun::ajustes())
    , m_apu(apu ? *apu : apu::crearApuVacio())
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(18, 14, 18, 14);
    caja->setSpacing(14);
    caja->addWidget(crearEncabezado());
    caja->addWidget(crearResumen());
    for (apu::GrupoApu g : apu::kGruposApu)
        caja->addWidget(crearSeccion(g));
    m_nombre->setText(nombre);
    m_unidad->setText(unidad);
    actualizarResumen();
    m_original = resultado();
}

bool EditorApu::hayCambios() const
{
    const ResultadoEditorApu r = resultado();
    return r.nombre != m_original.nombre || r.unidad != m_original.unidad
           || r.apu != m_original.apu;
}

QWidget *EditorApu::crearEncabezado()
{
    auto *w = new QWidget;
    auto *grilla = new QGridLayout(w);
    grilla->setContentsMargins(0, 0, 0, 0);
    grilla->addWidget(etiquetaSuave(u"Nombre de la partida"_s), 0, 0);
    grilla->addWidget(etiquetaSuave(u"Unidad"_s), 0, 1);
    m_nombre = new QLineEdit;
    m_nombre->setObjectName(u"nombre"_s);
    m_unidad = new QLineEdit;
    m_unidad->setObjectName(u"unidad"_s);
    m_unidad->setFixedWidth(90);
    grilla->addWidget(m_nombre, 1, 0);
    grilla->addWidget(m_unidad, 1, 1);
    grilla->setColumnStretch(0, 1);
    return w;
}

QWidget *EditorApu::crearResumen()
{
    auto *w = new QWidget;
    auto *fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    QStringList titulos;
    for (apu::GrupoApu g : apu::kGruposApu)
        titulos << apu::tituloTarjeta(g);
    titulos << u"Precio unitario"_s;
    const ColoresTema &c = coloresActuales();
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        const bool precio = i == titulos.size() - 1;
        auto *tarjeta = new QFrame;
        tarjeta->setProperty("clase", u"tarjeta"_s);
        if (precio) {
            QColor tinte = c.acento;
            tinte.setAlphaF(0.10f);
            tarjeta->setStyleSheet(
                u"QFrame { border: 1px solid %1; border-radius: 10px; background: %2; }"_s.arg(
                    c.acento.name(), tinte.name(QColor::HexArgb)));
        }
        auto *v = new QVBoxLayout(tarjeta);
        v->setContentsMargins(12, 8, 12, 8);
        auto *titulo = etiquetaSuave(titulos.at(i));
        titulo->setStyleSheet(u"font-size: 11px; border: none; background: transparent;"_s);
        auto *monto = new QLabel;
        monto->setObjectName(precio ? u"tarjeta_precio"_s : u"tarjeta_%1"_s.arg(i));
        monto->setStyleSheet(precio
                                 ? u"font-weight: 700; font-size: 16px; color: %1; border: none; "
                                   "background: transparent;"_s.arg(c.acento.name())
                                 : u"font-weight: 700; border: none; background: transparent;"_s);
        v->addWidget(titulo);
        v->addWidget(monto);
        m_tarjetas << monto;
        fila->addWidget(tarjeta, 1);
    }
    return w;
}

QWidget *EditorApu::crearSeccion(apu::GrupoApu grupo)
{
    const QString clave = QString(apu::claveGrupo(grupo));
    auto *w = new QWidget;
    auto *caja = new QVBoxLayout(w);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(6);

    auto *titulo = new QLabel(apu::tituloSeccion(grupo));
    titulo->setStyleSheet(u"font-size: 12px; font-weight: 600; color: %1;"_s.arg(dorado()));
    caja->addWidget(titulo);

    Seccion s;
    s.grupo = grupo;
    s.tabla = new QTableWidget(0, 7);
    s.tabla->setObjectName(u"tabla_"_s + clave);
    s.tabla->setHorizontalHeaderLabels({u"#"_s, u"Descripción del ítem"_s, u"Unidad"_s,
                                        u"Cantidad"_s, u"P. Unitario"_s, u"Total"_s, QString()});
    s.tabla->verticalHeader()->hide();
    s.tabla->setSelectionMode(QAbstractItemView::NoSelection);
    s.tabla->setFocusPolicy(Qt::NoFocus);
    s.tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.tabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.tabla->setWordWrap(false);
    QHeaderView *h = s.tabla->horizontalHeader();
    h->setMinimumSectionSize(20);
    const int anchos[] = {26, 0, 60, 88, 100, 100, 30};
    for (int i = 0; i < 7; ++i) {
        h->setSectionResizeMode(i, anchos[i] ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (anchos[i])
            h->resizeSection(i, anchos[i]);
    }
    for (int i : {3, 4, 5})
        s.tabla->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caja->addWidget(s.tabla);

    if (grupo == apu::GrupoApu::ManoObra)
        caja->addWidget(crearLeyesSociales());

    auto *pie = new QHBoxLayout;
    s.selector = new SelectorRecursos(grupo == apu::GrupoApu::ManoObra, m_catalogos, this);
    s.selector->setObjectName(u"buscar_"_s + clave);
    pie->addWidget(s.selector, 1);
    auto *agregar
        = new QPushButton(iconoApu(u"agregar"_s, coloresActuales().acento), u"Agregar ítem"_s);
    agregar->setObjectName(u"agregar_"_s + clave);
    agregar->setStyleSheet(u"QPushButton { border: 1px dashed %1; }"_s.arg(dorado()));
    pie->addWidget(agregar);
    caja->addLayout(pie);

    connect(agregar, &QPushButton::clicked, this, [this, grupo] { agregarItem(grupo); });
    connect(s.selector, &SelectorRecursos::elegido, this,
            [this, grupo](const apu::RecursoCatalogo &r) { agregarRecurso(grupo, r); });

    m_secciones.append(s);
    llenarTabla(m_secciones.last());
    return w;
}

QWidget *EditorApu::crearLeyesSociales()
{
    auto *barra = new QFrame;
    barra->setObjectName(u"barra_leyes"_s);
    barra->setStyleSheet(
        u"#barra_leyes { border-top: 1px dashed %1; }"_s.arg(coloresActuales().linea.name()));
    auto *fila = new QHBoxLayout(barra);
    fila->setContentsMargins(0, 6, 0, 0);
    fila->addStretch(1);
    fila->addWidget(new QLabel(u"Leyes sociales"_s));
    m_leyesPct = new CampoNumero;
    m_leyesPct->setObjectName(u"leyes_pct"_s);
    m_leyesPct->setMinimo(0);
    m_leyesPct->setFixedWidth(56);
    m_leyesPct->setAlignment(Qt::AlignRight);
    m_leyesPct->setValor(m_apu.leyesSocialesPct);
    fila->addWidget(m_leyesPct);
    fila->addWidget(new QLabel(u"%"_s));
    m_leyesMonto = new QLabel;
    m_leyesMonto->setObjectName(u"leyes_monto"_s);
    m_leyesMonto->setStyleSheet(u"font-weight: 600;"_s);
    fila->addWidget(m_leyesMonto);
    connect(m_leyesPct, &CampoNumero::valorCambiado, this, [this](double v) {
        m_apu.leyesSocialesPct = v;
        actualizarResumen();
    });
    return barra;
}

EditorApu::Seccion &EditorApu::seccion(apu::GrupoApu grupo)
{
    for (Seccion &s : m_secciones)
        if (s.grupo == grupo)
            return s;
    Q_UNREACHABLE();
}

void EditorApu::llenarTabla(Seccion &s)
{
    QTableWidget *t = s.tabla;
    const QList<apu::ItemApu> &items = m_apu.grupo(s.grupo);
    t->clearSpans();
    t->setRowCount(0);
    const QColor suave = coloresActuales().textoSuave;
    if (items.isEmpty()) {
        t->setRowCount(1);
        t->setSpan(0, 0, 1, 7);
        auto *vacio = new QTableWidgetItem(u"Sin ítems — agrega uno abajo."_s);
        vacio->setTextAlignment(Qt::AlignCenter);
        vacio->setForeground(suave);
        vacio->setFlags(Qt::ItemIsEnabled);
        t->setItem(0, 0, vacio);
    }
    t->setRowCount(std::max<int>(1, items.size()));
    const apu::GrupoApu grupo = s.grupo;
    for (int i = 0; i < items.size(); ++i) {
        const apu::ItemApu &it = items.at(i);
        auto *numero = new QTableWidgetItem(QString::number(i + 1));
        numero->setTextAlignment(Qt::AlignCenter);
        numero->setForeground(suave);
        numero->setFlags(Qt::ItemIsEnabled);
        t->setItem(i, 0, numero);

        auto *desc = new QLineEdit(it.descripcion);
        desc->setPlaceholderText(u"Descripción del ítem"_s);
        desc->setFrame(false);
        connect(desc, &QLineEdit::textEdited, this, [this, grupo, i](const QString &x) {
            editarItem(grupo, i, [&x](apu::ItemApu &item) { item.descripcion = x; });
        });
        t->setCellWidget(i, 1, desc);

        auto *unidad = new QLineEdit(it.unidad);
        unidad->setPlaceholderText(u"un"_s);
        unidad->setFrame(false);
        connect(unidad, &QLineEdit::textEdited, this, [this, grupo, i](const QString &x) {
            editarItem(grupo, i, [&x](apu::ItemApu &item) { item.unidad = x; });
        });
        t->setCellWidget(i, 2, unidad);

        for (int col : {3, 4}) {
            auto *campo = new CampoNumero;
            campo->setMinimo(0);
            campo->setFrame(false);
            campo->setAlignment(Qt::AlignRight);
            campo->setValor(col == 3 ? it.cantidad : it.precioUnitario);
            connect(campo, &CampoNumero::valorCambiado, this, [this, grupo, i, col](double v) {
                editarItem(grupo, i, [col, v](apu::ItemApu &item) {
                    (col == 3 ? item.cantidad : item.precioUnitario) = v;
                });
            });
            t->setCellWidget(i, col, campo);
        }

        auto *total = new QTableWidgetItem(comun::formatearMonto(apu::totalItemApu(it)));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFlags(Qt::ItemIsEnabled);
        t->setItem(i, 5, total);

        auto *quitar = new QToolButton;
        quitar->setIcon(iconoApu(u"basura"_s, coloresActuales().negativo));
        quitar->setToolTip(u"Quitar ítem"_s);
        quitar->setAutoRaise(true);
        connect(quitar, &QToolButton::clicked, this, [this, grupo, i] { quitarItem(grupo, i); });
        t->setCellWidget(i, 6, quitar);
    }
    for (int r = 0; r < t->rowCount(); ++r)
        t->setRowHeight(r, kAltoFila);
    // La tabla mide lo que sus filas: el desplazamiento es el del diálogo entero.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + t->rowCount() * kAltoFila
                      + 2 * t->frameWidth());
}

void EditorApu::editarItem(apu::GrupoApu grupo, int fila,
                           const std::function<void(apu::ItemApu &)> &f)
{
    QList<apu::ItemApu> &items = m_apu.grupo(grupo);
    if (fila < 0 || fila >= items.size())
        return;
    f(items[fila]);
    if (QTableWidgetItem *total = seccion(grupo).tabla->item(fila, 5))
        total->setText(comun::formatearMonto(apu::totalItemApu(items.at(fila))));
    actualizarResumen();
}

void EditorApu::agregarItem(apu::GrupoApu grupo)
{
    m_apu.grupo(grupo).append(apu::crearItemApu());
    llenarTabla(seccion(grupo));
    actualizarResumen();
}

void EditorApu::agregarRecurso(apu::GrupoApu grupo, const apu::RecursoCatalogo &recurso)
{
    apu::ItemApu item = apu::crearItemApu();
    item.descripcion = recurso.nombre;
    item.unidad = recurso.unidad;
    item.cantidad = 1;
    item.precioUnitario = recurso.precio;
    m_apu.grupo(grupo).append(item);
    llenarTabla(seccion(grupo));
    actualizarResumen();
}

void EditorApu::quitarItem(apu::GrupoApu grupo, int fila)
{
    QList<apu::ItemApu> &items = m_apu.grupo(grupo);
    if (fila < 0 || fila >= items.size())
        return;
    items.removeAt(fila);
    // El botón que pidió quitar vive en la tabla: se rehace después de que termine su clic.
    QMetaObject::invokeMethod(
        this, [this, grupo] { llenarTabla(seccion(grupo)); }, Qt::QueuedConnection);
    actualizarResumen();
}

void EditorApu::actualizarResumen()
{
    const apu::ResultadoApu r = apu::calcularApu(m_apu);
    const double valores[] = {r.materiales, r.equipos, r.manoObra, r.varios, r.precioUnitario};
    for (int i = 0; i < m_tarjetas.size(); ++i)
        m_tarjetas.at(i)->setText(comun::formatearMonto(valores[i]));
    if (m_leyesMonto)
        m_leyesMonto->setText(comun::formatearMonto(r.leyes));
    emit analisisCambiado();
}

ResultadoEditorApu EditorApu::resultado() const
{
    return {m_nombre->text(), m_unidad->text(), apu::calcularApu(m_apu).precioUnitario, m_apu};
}

EditorApu *EditorApu::abrir(QWidget *sobre, const QString &nombre, const QString &unidad,
                            const std::optional<apu::AnalisisPrecioUnitario> &apu,
                            std::function<void(const ResultadoEditorApu &)> alGrabar,
                            std::function<void()> alCerrar, comun::AlmacenAjustes *almacen)
{
    auto *cuerpo = new EditorApu(nombre, unidad, apu, almacen);
    auto *modal = new DialogoModal(sobre, u"Partida modelo — análisis de precio unitario (APU)"_s);
    modal->setCuerpo(cuerpo);
    modal->setAncho(920);
    modal->setAceptar(u"Grabar"_s);
    QObject::connect(modal, &DialogoModal::aceptado, modal, [modal, cuerpo, alGrabar] {
        if (alGrabar)
            alGrabar(cuerpo->resultado());
        modal->cerrar();
    });
    if (alCerrar)
        QObject::connect(modal, &DialogoModal::cerrado, modal, alCerrar);
    // Lo editado no se pierde de un Escape o un clic fuera sin preguntar.
    modal->setAntesDeCerrar([cuerpo] {
        return !cuerpo->hayCambios()
               || confirmarDescarte(cuerpo, u"Análisis sin grabar"_s,
                                    u"El análisis tiene cambios sin grabar. ¿Descartarlos?"_s);
    });
    modal->abrir();
    return cuerpo;
}

} // namespace zarvo::ui
