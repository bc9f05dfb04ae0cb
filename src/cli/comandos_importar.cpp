// Comando importar: lee una planilla y muestra lo que el diálogo de importación reconocería.

#include "budget/importacion/hojas.h"
#include "budget/importacion/importacion.h"
#include "budget/importacion/lector_aparte.h"
#include "comandos.h"
#include "store/almacen_proyectos.h"

#include <QFileInfo>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

const QString kUsoImportar
    = u"Uso: zarvo-cli importar ARCHIVO.xlsx|xls [--hoja N] [--fila-encabezado N] [--guardar]"_s;

// Entero desde 1 para una opción; nada si no lo es.
std::optional<int> leerPosicion(const QString &texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n >= 1 ? std::optional(n) : std::nullopt;
}

} // namespace

int comandoImportar(const QStringList &args)
{
    QString archivo;
    int hoja = 1;
    std::optional<int> filaEncabezado;
    bool guardar = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == "--guardar"_L1) {
            guardar = true;
        } else if (a == "--hoja"_L1 || a == "--fila-encabezado"_L1) {
            const auto n = i + 1 < args.size() ? leerPosicion(args[++i]) : std::nullopt;
            if (!n)
                return fallar(u"%1 espera un número desde 1.\n"_s.arg(a) + kUsoImportar);
            if (a == "--hoja"_L1)
                hoja = *n;
            else
                filaEncabezado = *n;
        } else if (a.startsWith(u'-') || !archivo.isEmpty()) {
            return fallar(u"Argumento no reconocido: «%1».\n"_s.arg(a) + kUsoImportar);
        } else {
            archivo = a;
        }
    }
    if (archivo.isEmpty())
        return fallar(kUsoImportar);

    const auto bytes = budget::leerArchivoPlanilla(archivo);
    const auto hojas
        = bytes ? budget::leerHojasAparte(*bytes)
                : std::expected<QList<budget::Hoja>, QString>(std::unexpected(bytes.error()));
    if (!hojas)
        return fallar(budget::mensajeArchivoIlegible() + u'\n' + hojas.error());
    if (hoja > hojas->size())
        return fallar(u"La hoja %1 no existe: el libro tiene %2."_s.arg(hoja).arg(hojas->size()));

    const QList<budget::Fila> &filas = hojas->at(hoja - 1).filas;
    budget::DeteccionEncabezado d = budget::detectarEncabezado(filas);
    if (filaEncabezado) {
        // Con la fila indicada, las columnas salen de los rótulos de esa fila.
        d.fila = *filaEncabezado - 1;
        d.mapeo = d.fila < filas.size() ? budget::mapearEncabezado(filas.at(d.fila))
                                        : budget::MapeoColumnas{};
    }
    QJsonArray nombres, lineas;
    for (const auto &h : *hojas)
        nombres.append(h.nombre);
    const QList<budget::LineaPresupuesto> importadas = budget::filasALineas(filas, d.fila, d.mapeo);
    for (const auto &l : importadas)
        lineas.append(l.aJson());

    QJsonObject salida;
    salida.insert("hojas"_L1, nombres);
    salida.insert("filaEncabezado"_L1, d.fila);
    salida.insert("mapeo"_L1, d.mapeo.aJson());
    salida.insert("lineas"_L1, lineas);
    if (guardar) {
        // Proyecto nuevo con los porcentajes de la empresa, nombrado como el archivo.
        budget::Presupuesto doc = budget::nuevoPresupuesto();
        doc.nombre = QFileInfo(archivo).completeBaseName();
        doc.lineas = importadas;
        auto &almacen = store::AlmacenProyectos::instancia();
        if (const auto a = almacen.abrir().result(); !a) {
            fallar(u"No se pudo abrir la base de datos de proyectos: "_s + a.error());
            return 1;
        }
        const auto id = almacen.crearProyecto(doc).result();
        if (!id) {
            fallar(u"No se pudo guardar el proyecto: "_s + id.error());
            return 1;
        }
        // El mismo formato de id que muestra "zarvo-cli proyectos".
        bool numerico = false;
        const qint64 n = id->toLongLong(&numerico);
        salida.insert("id"_L1, numerico ? QJsonValue(n) : QJsonValue(*id));
    }
    escribirSalida(jsonBonito(salida));
    return 0;
}

} // namespace zarvo::cli
