/*
 * Holds the table that describes the zarvo-cli commands, and the output helpers they share.
 * Command lookup, usage errors and both kinds of help read this table, so what a user is told
 * about a command comes from its entry here. Results go to stdout through escribirSalida and
 * errors to stderr through fallar or fallarTrabajo, which keeps messages out of JSON that is piped
 * elsewhere. Both error helpers also supply the exit code that the command returns.
 */
#include "cli/comandos.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// Un comando que dibuja documentos solo corre en zarvo-cli-documentos; en zarvo-cli su
// entrada no tiene función y main lo pasa a aquel ejecutable.
#ifdef ZARVO_CLI_DOCUMENTOS
#define ZARVO_GRAFICO(funcion) &funcion
#else
// The argument is dropped, so the function is never referenced and this build links without the
// drawing code. The entry keeps its usage and help but has a null ejecutar: check the pointer
// before calling it.
#define ZARVO_GRAFICO(funcion) nullptr
#endif

namespace zarvo::cli {

// The list is built on the first call and is not modified afterwards, so the pointers that
// buscarComando returns into it stay valid until the program exits.
const QList<Comando> &comandos()
{
    // Entries follow the field order of Comando; grafico is false when left out. buscarComando
    // reads nombre as Latin-1 and takes the first match, so names should be plain ASCII and
    // unique, while uso and ayuda are read as UTF-8 and may carry accents. analizarArgumentos
    // looks the command up again by the literal its function passes, which must therefore equal
    // nombre. The general help pads uso to 40 characters: "ejemplo" has 7 and gets 33 spaces,
    // while a longer uso is not cut and pushes its description to the right.
    static const QList<Comando> tabla{
        {"ejemplo", "ejemplo", "Escribe el proyecto de ejemplo como JSON", &comandoEjemplo},
        {"calcular", "calcular ARCHIVO.json",
         "Calcula códigos, subtotales y totales de un presupuesto", &comandoCalcular},
        {"proyectos", "proyectos", "Lista los proyectos guardados como JSON", &comandoProyectos},
        {"guardar", "guardar ARCHIVO.json|-", "Guarda un presupuesto como proyecto nuevo",
         &comandoGuardar},
        {"exportar",
         "exportar ARCHIVO.json --reporte TIPO --formato pdf|excel [--fecha TEXTO] [--ahora ISO] "
         "[-o SALIDA]",
         "Escribe un documento del presupuesto (itemizado, apt, ...) en PDF o Excel",
         ZARVO_GRAFICO(comandoExportar), true},
        {"recursos", "recursos BUSQUEDA [--familia F] [--mano-obra]",
         "Busca en el catálogo de recursos (hasta 150) y lo muestra como JSON", &comandoRecursos},
        {"partidas", "partidas BUSQUEDA",
         "Busca en la biblioteca de partidas modelo (hasta 120) y la muestra como JSON",
         &comandoPartidas},
        {"importar", "importar ARCHIVO.xlsx|xls [--hoja N] [--fila-encabezado N] [--guardar]",
         "Lee una planilla y muestra las líneas que se importarían, como JSON", &comandoImportar},
        {"leer-planilla", "leer-planilla < ARCHIVO", "Lector aparte de planillas (uso interno)",
         &comandoLeerPlanilla},
        {"precios-a-planilla",
         "precios-a-planilla ARCHIVO.json ORIGINAL.xlsx -o SALIDA.xlsx [--precio "
         "directo|integrado]",
         "Escribe los precios en una copia de la planilla del mandante de la que se importó",
         &comandoPreciosAPlanilla},
        {"avance", "avance ARCHIVO.json --ahora ISO [--muestras N] [--escenarios N]",
         "Avance, curva S, SPI, simulación y recomendaciones al corte, como JSON", &comandoAvance},
        {"pagos", "pagos ARCHIVO.json [--ahora ISO] [--nuevo-ep | --nueva-oc -o SALIDA]",
         "Contrato, cadena de estados de pago y resumen financiero, o agrega un EP u OC",
         &comandoPagos},
        {"liquidacion", "liquidacion ARCHIVO.json --ahora ISO",
         "Liquidación final de la obra (saldo, retención, multa, anticipo, IVA), como JSON",
         &comandoLiquidacion},
        {"cartera", "cartera --ahora ISO",
         "Resumen de avance y certificación de todos los proyectos guardados, como JSON",
         &comandoCartera},
        {"calidad", "calidad ARCHIVO.json [--ahora ISO]",
         "Indicadores, tendencia y derivados del registro de calidad, como JSON", &comandoCalidad},
        {"calidad-plantilla", "calidad-plantilla TIPO ARCHIVO.json -o SALIDA.json",
         "Reemplaza el registro de calidad por la plantilla de un tipo de obra",
         &comandoCalidadPlantilla},
        {"documento", "documento NOMBRE ARCHIVO.json [--id ID] [--fecha TEXTO] [-o SALIDA]",
         "Escribe un documento (insumos, mano-obra, pac, pcdc-word, protocolo-excel, ...)",
         ZARVO_GRAFICO(comandoDocumento), true},
        {"recursos-proyecto", "recursos-proyecto ARCHIVO.json",
         "Recursos usados en los APU del presupuesto, con su rango de precios, como JSON",
         &comandoRecursosProyecto},
        {"insumos", "insumos ARCHIVO.json",
         "Insumos consolidados de la obra por grupo y leyes sociales, como JSON", &comandoInsumos},
        {"unificar",
         "unificar ARCHIVO.json (--nombre N [--unidad U] --precio P | --todos-min | --todos-max) "
         "-o SALIDA.json",
         "Da a un recurso un solo precio en todos los APU y escribe el presupuesto",
         &comandoUnificar},
        {"cubicar",
         "cubicar ARCHIVO.json [--enviar ID | --enviar-todas | --derivados ID -o SALIDA.json]",
         "Cubicaciones calculadas como JSON, o envía sus cantidades a las partidas",
         &comandoCubicar},
        {"eett", "eett ARCHIVO.json [--buscar TEXTO]",
         "Partidas con y sin especificaciones técnicas, como JSON", &comandoEett},
        {"certificado", "certificado ARCHIVO.json --ep N [--ahora ISO] [-o SALIDA]",
         "Escribe el certificado en PDF de un estado de pago", ZARVO_GRAFICO(comandoCertificado),
         true},
        {"actualizacion",
         "actualizacion verificar ARCHIVO --firma ARCHIVO.minisig --clave CLAVE.pub",
         "Verifica la firma Minisign de un paquete de actualización; sale con 0 si es válida",
         &comandoActualizacion},
        {"reportes", "reportes ARCHIVO.json",
         "Tarjetas del centro de reportes y cuáles se pueden construir, como JSON",
         ZARVO_GRAFICO(comandoReportes), true},
        {"nube",
         "nube carpeta RUTA | compartir ID | unirse CODIGO | sincronizar ID [--ahora-ms N] | "
         "miembros CODIGO [--ahora-ms N]",
         "Intercambio de proyectos por una carpeta compartida, como JSON", &comandoNube},
        {"responsabilidades", "responsabilidades ARCHIVO.json",
         "Procesos, resumen y bitácora de responsabilidades del proyecto, como JSON",
         &comandoResponsabilidades},
    };
    return tabla;
}

void escribirSalida(const QByteArray &texto)
{
    // Written by length and not as a C string or a format, so a zero byte or a % in the data goes
    // out as it is.
    std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
    // Hands the text over at once instead of leaving it in the stdio buffer until exit.
    std::fflush(stdout);
}

// Returning the code lets a command end with "return fallar(...)". The 2 means the input was not
// accepted; for work that failed on acceptable input use fallarTrabajo.
int fallar(const QString &mensaje)
{
    // The newline is added here, so callers pass their message without one.
    const QByteArray t = mensaje.toUtf8() + '\n';
    std::fwrite(t.constData(), 1, size_t(t.size()), stderr);
    return 2;
}

int fallarTrabajo(const QString &mensaje)
{
    // Called just for the writing: its 2 is discarded in favour of the 1 below.
    fallar(mensaje);
    return 1;
}

QByteArray jsonBonito(const QJsonObject &o)
{
    // Indented output already ends in a newline, so callers pass it to escribirSalida as it comes.
    // QJsonObject keeps its keys sorted, so fields appear by key and not in the order they were
    // inserted.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

} // namespace zarvo::cli
