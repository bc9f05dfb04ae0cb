// Comando importar: lee una planilla y muestra lo que el diálogo de importación reconocería.

#include "cli/comandos.h"
#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "core/budget/importacion/lector_aparte.h"
#include "core/comun/escritor_json.h"
#include "core/config/config_empresa.h"
#include "core/store/almacen_proyectos.h"

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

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
    QCommandLineParser p;
    const QCommandLineOption opcionHoja(u"hoja"_s, u"Hoja a leer, desde 1 (por omisión 1)."_s,
                                        u"N"_s);
    const QCommandLineOption opcionFila(
        u"fila-encabezado"_s,
        u"Número de la fila de los rótulos en la planilla (por omisión se detecta)."_s, u"N"_s);
    const QCommandLineOption opcionGuardar(u"guardar"_s,
                                           u"Guarda las líneas como proyecto nuevo."_s);
    p.addOptions({opcionHoja, opcionFila, opcionGuardar});
    p.addPositionalArgument(u"ARCHIVO"_s, u"Planilla .xlsx o .xls."_s, u"ARCHIVO.xlsx|xls"_s);
    if (const auto fin = analizarArgumentos(p, "importar", args, 1, 1))
        return *fin;
    const QString archivo = p.positionalArguments().constFirst();
    int hoja = 1;
    std::optional<int> filaEncabezado;
    for (const QCommandLineOption *o : {&opcionHoja, &opcionFila}) {
        if (!p.isSet(*o))
            continue;
        const auto n = leerPosicion(p.value(*o));
        if (!n)
            return fallar(u"--%1 espera un número desde 1. Use zarvo-cli importar --help."_s.arg(
                o->names().constFirst()));
        (o == &opcionHoja ? hoja : filaEncabezado.emplace()) = *n;
    }
    const bool guardar = p.isSet(opcionGuardar);

    // El libro lo interpreta una copia de este proceso: si la biblioteca de planillas se cae
    // con un archivo dañado, cae la copia y el comando da el mensaje.
    const auto bytes = budget::leerArchivoPlanilla(archivo);
    const auto hojas
        = bytes ? budget::leerHojasEnCopia(*bytes)
                : std::expected<QList<budget::Hoja>, QString>(std::unexpected(bytes.error()));
    if (!hojas)
        return fallar(budget::mensajeArchivoIlegible() + u'\n' + hojas.error());
    if (hoja > hojas->size())
        return fallar(u"La hoja %1 no existe: el libro tiene %2."_s.arg(hoja).arg(hojas->size()));

    const budget::Hoja &laHoja = hojas->at(hoja - 1);
    const QList<budget::Fila> &filas = laHoja.filas;
    budget::DeteccionEncabezado d = budget::detectarEncabezado(filas);
    if (filaEncabezado) {
        // Con la fila indicada (su número en la planilla, que cuenta las filas en blanco), las
        // columnas salen de los rótulos de esa fila.
        d.fila = int(budget::indiceDeFila(laHoja, *filaEncabezado));
        d.mapeo = d.fila < filas.size() ? budget::mapearEncabezado(filas.at(d.fila))
                                        : budget::MapeoColumnas{};
    }
    // Sin --guardar las líneas no se juntan: cada una se escribe apenas se arma (abajo).
    const QList<budget::LineaPresupuesto> importadas
        = guardar ? budget::filasALineas(laHoja, d.fila, d.mapeo)
                  : QList<budget::LineaPresupuesto>();
    const QJsonObject origen = budget::planillaOrigen(archivo, laHoja, d.fila, d.mapeo);
    std::optional<QJsonValue> idGuardado;
    if (guardar) {
        // Proyecto nuevo con los porcentajes de la empresa, nombrado como el archivo.
        budget::Presupuesto doc = budget::nuevoPresupuesto(config::leerConfig());
        doc.nombre = QFileInfo(archivo).completeBaseName();
        doc.lineas = importadas;
        doc.extra.insert("planillaOrigen"_L1, origen);
        auto &almacen = store::AlmacenProyectos::instancia();
        if (const auto a = almacen.abrir().result(); !a) {
            fallar(a.error());
            return 1;
        }
        const auto id = almacen.crearProyecto(doc).result();
        if (!id) {
            fallar(id.error());
            return 1;
        }
        // El mismo formato de id que muestra "zarvo-cli proyectos".
        bool numerico = false;
        const qint64 n = id->toLongLong(&numerico);
        idGuardado = numerico ? QJsonValue(n) : QJsonValue(*id);
    }

    // Miles de líneas: se escriben directo al texto, sin armar un árbol JSON, y el texto sale
    // por tramos de 64 KB en vez de juntarse entero. Las claves van en orden ascendente, como
    // siempre salieron.
    constexpr qsizetype kTramo = 64 * 1024;
    json::EscritorJson e(false, kTramo + 8192);
    const auto sacarTramo = [&e] {
        if (e.pendiente().size() < kTramo)
            return;
        escribirSalida(QByteArray::fromRawData(e.pendiente().data(), e.pendiente().size()));
        e.descartarPendiente();
    };
    e.abrirObjeto();
    e.clave("filaEncabezado"_L1);
    e.entero(d.fila);
    e.clave("hojas"_L1);
    e.abrirArreglo();
    for (const auto &h : *hojas)
        e.texto(h.nombre);
    e.cerrarArreglo();
    if (idGuardado) {
        e.clave("id"_L1);
        e.valor(*idGuardado);
    }
    e.clave("lineas"_L1);
    e.abrirArreglo();
    const auto escribirLinea = [&](const budget::LineaPresupuesto &l) {
        budget::escribirLineaJson(e, l);
        sacarTramo();
    };
    if (guardar)
        std::for_each(importadas.cbegin(), importadas.cend(), escribirLinea);
    else
        budget::recorrerLineas(laHoja, d.fila, d.mapeo, escribirLinea);
    e.cerrarArreglo();
    e.clave("mapeo"_L1);
    e.objeto(d.mapeo.aJson());
    e.clave("planillaOrigen"_L1);
    e.objeto(origen);
    e.cerrarObjeto();
    escribirSalida(e.terminar());
    return 0;
}

} // namespace zarvo::cli
