// Conversión JSON de las responsabilidades: la parte `colab` del documento (asignaciones y
// bitácora) y el equipo de colegas guardado en los ajustes.

#include "core/collab/responsabilidades.h"
#include "core/comun/almacen_ajustes.h"
#include "core/comun/campos_json.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::collab {

namespace {

using json::campo;

const QString kClaveEquipo = u"quelt_equipo"_s;

using Cg = Colega;
// Keys must stay in ascending order, here and in the tables below; campos checks it at compile
// time and a misplaced one breaks the build.
constexpr auto kCamposColega
    = json::campos<Cg>(campo("color", &Cg::color), campo("correo", &Cg::correo),
                       campo("id", &Cg::id), campo("nombre", &Cg::nombre), campo("rol", &Cg::rol));
constexpr auto kEquipo = json::lista(kCamposColega);

// Sin responsable se escribe null; el nombre guardado solo acompaña a un responsable.
using As = Asignacion;
constexpr auto kCamposAsignacion = json::campos<As>(
    campo("actualizado", &As::actualizado), campo("estado", &As::estado), campo("nota", &As::nota),
    campo("responsableId", &As::responsableId, json::Texto{true}).nuloSiFalta(),
    campo("responsableNombre", &As::responsableNombre).soloSi([](const As &a) {
        // When this is false the key is left out altogether, unlike responsableId, which is
        // written as null.
        return a.responsableId && !a.responsableNombre.isEmpty();
    }));

using Eb = EntradaBitacora;
constexpr auto kCamposEntrada = json::campos<Eb>(campo("autor", &Eb::autor), campo("id", &Eb::id),
                                                 campo("texto", &Eb::texto), campo("ts", &Eb::ts));

// Each level, from Colab down to a single assignment or log entry, keeps unknown keys in its own
// extra and writes them back.
constexpr auto kCamposColab = json::campos<Colab>(
    campo("asignaciones", &Colab::asignaciones, json::mapa(json::registro(kCamposAsignacion))),
    campo("bitacora", &Colab::bitacora, json::lista(kCamposEntrada)));

} // namespace

ZARVO_JSON_CON_TABLA(Colega, kCamposColega)

ZARVO_JSON_CON_TABLA(Asignacion, kCamposAsignacion)

ZARVO_JSON_CON_TABLA(EntradaBitacora, kCamposEntrada)

Colab Colab::desdeDocumento(const budget::Presupuesto &doc)
{
    // A document without this part gives an empty Colab, so callers need no separate check.
    if (!doc.colab)
        return {};
    Colab c = kCamposColab.leer(*doc.colab);
    // The limit applies on reading as well as in asignar; with the newest first, the resize keeps
    // the latest 250.
    if (c.bitacora.size() > kMaximoBitacora)
        c.bitacora.resize(kMaximoBitacora);
    return c;
}

budget::Presupuesto Colab::enDocumento(budget::Presupuesto doc) const
{
    // Works on the by-value copy, so the caller must keep the returned document.
    doc.colab = kCamposColab.aJson(*this);
    return doc;
}

QList<Colega> leerEquipo(comun::AlmacenAjustes &ajustes)
{
    const auto v = ajustes.leerJson(kClaveEquipo);
    // An absent key, unreadable JSON and a value the list form cannot convert all end as an empty
    // team.
    return v ? kEquipo.convertir(*v).value_or(QList<Colega>()) : QList<Colega>();
}

void guardarEquipo(comun::AlmacenAjustes &ajustes, const QList<Colega> &equipo)
{
    // Replaces the whole stored list, so callers must pass the full team, as agregarColega and
    // quitarColega do.
    ajustes.escribirJson(kClaveEquipo, kEquipo.aJson(equipo));
}

} // namespace zarvo::collab
