/*
 * Keeps the column widths of the budget grid, either as factory defaults or as widths the user
 * dragged, which are stored as JSON in the settings. Loading applies the widths, and each viewport
 * resize or drag ends in the same step that gives the description the leftover space. Resizes made
 * by this code raise the same header signal as a drag, so `m_ajustando` marks them and they are
 * neither saved nor taken as a user choice. `m_automaticos` separates the two modes: once a drag
 * clears it, the defaults are no longer reapplied.
 */
#include "ui/budget/anchos_itemizado.h"

#include "core/comun/almacen_ajustes.h"
#include "ui/budget/delegado_itemizado.h"
#include "ui/budget/modelo_itemizado.h"

#include <QEvent>
#include <QHeaderView>
#include <QJsonObject>
#include <QTableView>

#include <algorithm>

namespace zarvo::ui {

namespace {

const QString kClaveAnchos = QStringLiteral("quelt_anchos_itemizado_v2");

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

// Falls back to the button column's width for a section that has no entry in the table.
int minimoDe(int seccion)
{
    for (const auto &d : kColumnas)
        if (d.col == seccion)
            return d.minimo;
    return kAnchoBotones;
}

} // namespace

AnchosItemizado::AnchosItemizado(QTableView *tabla)
    : QObject(tabla)
    , m_tabla(tabla)
{
    connect(tabla->horizontalHeader(), &QHeaderView::sectionResized, this,
            &AnchosItemizado::anchoCambiado);
    // El ancho automático de la descripción sigue al área visible de la grilla.
    tabla->viewport()->installEventFilter(this);
}

bool AnchosItemizado::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only viewport resizes matter here; returning false lets the viewport handle the event as
    // usual.
    if (evento->type() == QEvent::Resize && objeto == m_tabla->viewport())
        ajustarDescripcion();
    return false;
}

void AnchosItemizado::cargar()
{
    // Without this flag the first `resizeSection` below would look like a drag, switch off
    // automatic mode and overwrite the saved widths.
    m_ajustando = true;
    QHeaderView *h = m_tabla->horizontalHeader();
    h->setMinimumSectionSize(48);
    const auto guardado = comun::ajustes().leerJson(kClaveAnchos);
    m_automaticos = !(guardado && guardado->isObject());
    const QJsonObject o = guardado ? guardado->toObject() : QJsonObject();
    for (const auto &d : kColumnas) {
        const QJsonValue v = o.value(ModeloItemizado::clave(d.col));
        // A missing or non-numeric entry falls back to the default, and a stored one is raised to
        // the column minimum: 30 saved for the quantity loads as 48.
        const int ancho = v.isDouble() ? std::max(d.minimo, int(v.toDouble())) : d.porDefecto;
        h->resizeSection(d.col, ancho);
        if (d.col == ModeloItemizado::ColDescripcion)
            m_descripcionElegida = ancho;
    }
    h->resizeSection(ModeloItemizado::ColBotones, kAnchoBotones);
    h->setSectionResizeMode(ModeloItemizado::ColBotones, QHeaderView::Fixed);
    m_ajustando = false;
    ajustarDescripcion();
}

void AnchosItemizado::ajustarDescripcion()
{
    QHeaderView *h = m_tabla->horizontalHeader();
    if (m_automaticos) {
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
        // Pixels missing for the description to reach 220; zero or less means the defaults fit and
        // no column yields.
        int falta = 220 - (m_tabla->viewport()->width() - fijas);
        m_ajustando = true;
        for (const auto &d : kColumnas) {
            int ancho = d.porDefecto;
            for (const Cede &c : kCeden)
                if (c.col == d.col && falta > 0) {
                    // Columns yield in `kColumnas` order, not in `kCeden` order, and none goes
                    // below its floor. With 30 px missing, the unit gives 12 (76 to 64), the
                    // quantity 10 (96 to 86) and the price the last 8 (124 to 116), so the total
                    // keeps 138.
                    const int cede = std::min(falta, d.porDefecto - c.piso);
                    ancho -= cede;
                    falta -= cede;
                }
            if (d.col != ModeloItemizado::ColDescripcion)
                h->resizeSection(d.col, ancho);
        }
        m_ajustando = false;
    }
    int otras = kAnchoBotones;
    for (const auto &d : kColumnas)
        if (d.col != ModeloItemizado::ColDescripcion)
            otras += h->sectionSize(d.col);
    const int disponible = m_tabla->viewport()->width();
    m_ajustando = true;
    // Con anchos elegidos por el usuario, la descripción nunca baja del suyo pero sigue
    // llenando una ventana más ancha (sin un hueco a la derecha de la grilla).
    const int piso = m_automaticos ? 220 : m_descripcionElegida;
    // With 1000 px visible and 700 taken by the others, the description gets 300, unless its floor
    // is larger; then the columns exceed the viewport.
    h->resizeSection(ModeloItemizado::ColDescripcion, std::max(piso, disponible - otras));
    m_ajustando = false;
}

void AnchosItemizado::anchoCambiado(int seccion, int, int nuevo)
{
    if (m_ajustando || seccion == ModeloItemizado::ColBotones)
        return;
    QHeaderView *h = m_tabla->horizontalHeader();
    // The header itself stops at 48 px for every column, so the larger minimum of the description
    // is enforced here: dragged to 100, it returns to 220.
    if (nuevo < minimoDe(seccion)) {
        m_ajustando = true;
        h->resizeSection(seccion, minimoDe(seccion));
        m_ajustando = false;
    }
    // El primer arrastre apaga el ajuste automático para siempre; desde ahí se guarda.
    if (m_automaticos || seccion == ModeloItemizado::ColDescripcion)
        m_descripcionElegida = h->sectionSize(ModeloItemizado::ColDescripcion);
    m_automaticos = false;
    QJsonObject o;
    // The description is saved as the chosen width, not the one on screen, which may be stretched
    // to fill a wide window.
    for (const auto &d : kColumnas)
        o.insert(ModeloItemizado::clave(d.col), d.col == ModeloItemizado::ColDescripcion
                                                    ? m_descripcionElegida
                                                    : h->sectionSize(d.col));
    comun::ajustes().escribirJson(kClaveAnchos, o);
    ajustarDescripcion();
}

} // namespace zarvo::ui
