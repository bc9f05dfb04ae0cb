// Comando importar: lee una planilla y muestra lo que el diálogo de importación reconocería.

#include "budget/importacion/hojas.h"
#include "budget/importacion/importacion.h"
#include "comandos.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

const QString kUsoImportar
    = u"Uso: zarvo-cli importar ARCHIVO.xlsx|xls [--hoja N] [--fila-encabezado N]"_s;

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
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == "--hoja"_L1 || a == "--fila-encabezado"_L1) {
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
        = bytes ? budget::leerHojas(*bytes)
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
    for (const auto &l : budget::filasALineas(filas, d.fila, d.mapeo))
        lineas.append(l.aJson());

    QJsonObject salida;
    salida.insert("hojas"_L1, nombres);
    salida.insert("filaEncabezado"_L1, d.fila);
    salida.insert("mapeo"_L1, d.mapeo.aJson());
    salida.insert("lineas"_L1, lineas);
    escribirSalida(jsonBonito(salida));
    return 0;
}

} // namespace zarvo::cli
