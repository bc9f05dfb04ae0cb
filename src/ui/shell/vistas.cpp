/*
 * Holds two tables keyed by the same text id: the ordered navigation entries and the factories
 * that build the widget for an entry. registrarVistas() fills the second, and fabricaVista() hands
 * a factory back, so a view is built only when that factory is invoked. Nothing but the id joins
 * the tables, so a different spelling in either one leaves the entry without its view. The factory
 * table starts empty, so registration has to come before lookup.
 */
#include "ui/shell/vistas.h"

#include "ui/apu/vista_apu.h"
#include "ui/apu/vista_recursos.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/collab/vista_responsabilidades.h"
#include "ui/config/vista_configuracion.h"
#include "ui/control/vista_cierre.h"
#include "ui/control/vista_control.h"
#include "ui/control/vista_dashboard.h"
#include "ui/control/vista_estados_pago.h"
#include "ui/frame/vista_modulo.h"
#include "ui/proyectos/vista_proyectos.h"
#include "ui/quality/vista_calidad.h"
#include "ui/quantities/vista_cubicaciones.h"
#include "ui/quantities/vista_eett.h"
#include "ui/reports/vista_reportes.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

const QList<EntradaNavegacion> &vistasNavegacion()
{
    static const QList<EntradaNavegacion> lista{
        {u"dashboard"_s, u"Dashboard"_s, u"dashboard"_s},
        {u"proyectos"_s, u"Proyectos"_s, u"carpeta-abierta"_s},
        {u"presupuestos"_s, u"Presupuestos"_s, u"portapapeles-lista"_s},
        {u"apu"_s, u"APU"_s, u"tabla"_s},
        {u"eett"_s, u"EETT"_s, u"portapapeles-check"_s},
        {u"recursos"_s, u"Recursos"_s, u"paquete"_s},
        {u"cubicaciones"_s, u"Cubicaciones"_s, u"regla"_s},
        {u"control"_s, u"Control de obra"_s, u"grafico-linea"_s},
        {u"estadospago"_s, u"Estados de pago"_s, u"recibo"_s},
        {u"calidad"_s, u"Calidad"_s, u"escudo-check"_s},
        {u"responsabilidades"_s, u"Responsabilidades"_s, u"usuarios"_s},
        {u"reportes"_s, u"Reportes"_s, u"grafico-columnas"_s},
        {u"cierre"_s, u"Cierre de obra"_s, u"documento-check"_s},
        {u"configuracion"_s, u"Configuración"_s, u"engranaje"_s},
    };
    return lista;
}

QString etiquetaVista(const QString &id)
{
    // Ids are compared exactly, case included: "apu" gives "APU", while "Apu" gives an empty
    // string.
    for (const auto &e : vistasNavegacion())
        if (e.id == id)
            return e.etiqueta;
    return QString();
}

namespace {
// The table is created on the first call, so registering a view does not depend on the
// initialization order of globals in other source files.
QHash<QString, FabricaVista> &registro()
{
    static QHash<QString, FabricaVista> r;
    return r;
}
} // namespace

void registrarVista(const QString &id, FabricaVista fabrica)
{
    registro().insert(id, std::move(fabrica));
}

FabricaVista fabricaVista(const QString &id)
{
    // value() does not insert an entry for an unknown id; it returns an empty std::function. Test
    // the result before calling it, because invoking an empty one throws std::bad_function_call.
    return registro().value(id);
}

// Each lambda passes its argument on as the Qt parent, which then owns the new view. A new module
// needs its include above, a line here and an entry with the same id in vistasNavegacion().
void registrarVistas()
{
    // Una línea por vista terminada.
    registrarVista(u"presupuestos"_s, [](QWidget *p) { return new EditorPresupuesto(p); });
    registrarVista(u"proyectos"_s, [](QWidget *p) { return new VistaProyectos(p); });
    registrarVista(u"dashboard"_s, [](QWidget *p) { return new VistaDashboard(p); });
    registrarVista(u"recursos"_s, [](QWidget *p) { return new VistaRecursos(p); });
    registrarVista(u"apu"_s, [](QWidget *p) { return new VistaApu(p); });
    registrarVista(u"cubicaciones"_s, [](QWidget *p) { return new VistaCubicaciones(p); });
    registrarVista(u"eett"_s, [](QWidget *p) { return new VistaEett(p); });
    registrarVista(u"cierre"_s, [](QWidget *p) { return new VistaCierre(p); });
    registrarVista(u"estadospago"_s, [](QWidget *p) { return new VistaEstadosPago(p); });
    registrarVista(u"calidad"_s, [](QWidget *p) { return new VistaCalidad(p); });
    registrarVista(u"reportes"_s, [](QWidget *p) { return new VistaReportes(p); });
    registrarVista(u"responsabilidades"_s,
                   [](QWidget *p) { return new VistaResponsabilidades(p); });
    registrarVista(u"configuracion"_s, [](QWidget *p) { return new VistaConfiguracion(p); });
    registrarVista(u"control"_s, [](QWidget *p) { return new VistaControl(p); });
}

} // namespace zarvo::ui
