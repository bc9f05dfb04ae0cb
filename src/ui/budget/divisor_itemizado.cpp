/*
 * Splits the editor vertically between the budget grid and a foldable area with the totals panels,
 * and remembers the fold state and panel height in the settings. User toggles and restored state
 * both go through plegar(), which adjusts the lower area and ends in repartirAlto(), where the
 * heights are shared out. m_plegadoElegido separates a stored or user-made choice from the
 * automatic one, which applies only while no choice exists.
 */
#include "ui/budget/divisor_itemizado.h"

#include "core/comun/almacen_ajustes.h"
#include "ui/budget/paneles_resumen.h"
#include "ui/budget/tabla_itemizado.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zarvo::ui {

namespace {

// Renaming either key makes cargar() miss the values already stored and fall back to its defaults.
const QString kClavePanelesPlegados = QStringLiteral("zarvo_editor_paneles_plegados");
const QString kClaveAltoPaneles = QStringLiteral("zarvo_editor_alto_paneles");
// Alto de los paneles de totales la primera vez: la grilla se queda con el resto.
constexpr int kAltoPanelesInicial = 170;

} // namespace

DivisorItemizado::DivisorItemizado(TablaItemizado *tabla, QWidget *parent)
    : QSplitter(Qt::Vertical, parent)
    , m_tabla(tabla)
{
    setObjectName(QStringLiteral("divisorEditor"));
    setChildrenCollapsible(false);
    addWidget(m_tabla);
    auto *inferior = new QWidget;
    auto *vi = new QVBoxLayout(inferior);
    vi->setContentsMargins(0, 0, 0, 0);
    vi->setSpacing(4);
    m_plegar = new QToolButton;
    m_plegar->setObjectName(QStringLiteral("plegarPaneles"));
    m_plegar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_plegar->setText(QStringLiteral("Totales por capítulo · Resumen económico"));
    m_plegar->setCursor(Qt::PointingHandCursor);
    m_plegar->setCheckable(true);
    // The choice is marked before plegar() runs because repartirAlto() reads that flag; otherwise,
    // in a short window, the automatic rule would fold the panels again as soon as the user opened
    // them.
    connect(m_plegar, &QToolButton::toggled, this, [this](bool plegados) {
        m_plegadoElegido = true;
        plegar(plegados);
        comun::ajustes().escribir(kClavePanelesPlegados,
                                  plegados ? QStringLiteral("1") : QStringLiteral("0"));
    });
    vi->addWidget(m_plegar, 0, Qt::AlignLeft);
    m_cuerpo = new QWidget;
    auto *hi = new QHBoxLayout(m_cuerpo);
    hi->setContentsMargins(0, 0, 0, 0);
    hi->setSpacing(12);
    m_capitulos = new PanelTotalesCapitulo;
    m_resumen = new PanelResumenEconomico;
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
    vi->addWidget(m_cuerpo, 1);
    addWidget(inferior);
    // Extra height gained on a resize goes to the grid, while the panels tend to keep theirs.
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // QSplitter emits this when a handle is dragged, not on setSizes(), so automatic layouts are
    // not saved. While folded, the one-line height must not replace the remembered one.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        if (m_plegar->isChecked())
            return;
        m_altoPaneles = sizes().value(1);
        comun::ajustes().escribir(kClaveAltoPaneles, QString::number(m_altoPaneles));
    });
    // Must come last: loading already folds the panels, which needs the button, the body and the
    // second splitter widget.
    cargar();
}

void DivisorItemizado::cargar()
{
    const QString alto = comun::ajustes().leer(kClaveAltoPaneles).value_or(QString());
    bool ok = false;
    const int guardado = alto.toInt(&ok);
    // A stored "240" gives 240; a missing, non-numeric, zero or negative value gives 170.
    m_altoPaneles = ok && guardado > 0 ? guardado : kAltoPanelesInicial;
    const auto plegados = comun::ajustes().leer(kClavePanelesPlegados);
    // Any stored value counts as a choice, even "0", and so turns off the automatic folding.
    m_plegadoElegido = plegados.has_value();
    fijarPlegado(plegados.value_or(QString()) == u"1");
}

void DivisorItemizado::fijarPlegado(bool plegados)
{
    // With signals blocked, the toggled handler does not run, so restoring a state neither writes
    // the setting nor marks it as chosen. That is why plegar() is called directly below.
    const QSignalBlocker bloqueo(m_plegar);
    m_plegar->setChecked(plegados);
    plegar(plegados);
}

void DivisorItemizado::plegar(bool plegados)
{
    m_plegar->setIcon(
        icono(plegados ? QStringLiteral("chevron-derecha") : QStringLiteral("chevron-abajo"),
              coloresActuales().textoSuave));
    m_plegar->setToolTip(plegados ? QStringLiteral("Mostrar los totales")
                                  : QStringLiteral("Plegar los totales a una línea"));
    QWidget *inferior = widget(1);
    // The height is taken before the body is hidden, so unfolding can restore it. While the
    // splitter is not yet on screen the body is not visible, and the height read from the settings
    // is kept.
    if (plegados && m_cuerpo->isVisible())
        m_altoPaneles = sizes().value(1, m_altoPaneles);
    m_cuerpo->setVisible(!plegados);
    // Folded, the lower area is capped at the button's height; unfolded, the cap is lifted. This
    // precedes repartirAlto() because setSizes() respects these limits.
    inferior->setMaximumHeight(plegados ? m_plegar->sizeHint().height() : QWIDGETSIZE_MAX);
    repartirAlto();
}

void DivisorItemizado::repartirAlto()
{
    const int total = height() - handleWidth();
    if (total <= 0)
        return;
    // Sin una elección guardada, los paneles empiezan plegados si desplegados dejarían a la
    // grilla con menos de quince líneas: la grilla es lo primero.
    if (!m_plegadoElegido) {
        // With a 30 px header, 30 px rows and a 1 px frame, the grid needs 30 + 450 + 2 = 482. A
        // total of 600 leaves 118, under 170, so the panels fold; 700 leaves 218 and they stay
        // open.
        const int grilla = m_tabla->horizontalHeader()->height()
                           + 15 * m_tabla->verticalHeader()->defaultSectionSize()
                           + 2 * m_tabla->frameWidth();
        const bool plegar = total - grilla < kAltoPanelesInicial;
        if (plegar != m_plegar->isChecked()) {
            // Without the blocker the handler would save this automatic state as the user's
            // choice. The fold steps are repeated here because calling plegar() would re-enter
            // this method.
            const QSignalBlocker bloqueo(m_plegar);
            m_plegar->setChecked(plegar);
            m_cuerpo->setVisible(!plegar);
            widget(1)->setMaximumHeight(plegar ? m_plegar->sizeHint().height() : QWIDGETSIZE_MAX);
            m_plegar->setIcon(
                icono(plegar ? QStringLiteral("chevron-derecha") : QStringLiteral("chevron-abajo"),
                      coloresActuales().textoSuave));
        }
    }
    // Open panels get their remembered height as long as 120 px remain for the grid: with 240
    // remembered, a total of 600 gives 240 and a total of 300 gives 180. Below 120 the request is
    // 0, never negative.
    const int paneles = m_plegar->isChecked() ? m_plegar->sizeHint().height()
                                              : std::min(m_altoPaneles, std::max(0, total - 120));
    setSizes({total - paneles, paneles});
}

} // namespace zarvo::ui
