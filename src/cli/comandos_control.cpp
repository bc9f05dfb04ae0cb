// Comandos del control de obra: avance al corte, pagos, liquidación y cartera, como JSON.
// Todo lo que depende de la hora recibe --ahora, para que las cifras se puedan repetir.

#include "cli/comandos.h"
#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/comun/fechas.h"
#include "core/control/avance.h"
#include "core/control/cartera.h"
#include "core/control/cierre.h"
#include "core/control/pagos.h"
#include "core/host/comandos_host.h"
#include "core/store/almacen_proyectos.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <expected>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

using namespace zarvo::control;

// Un número, o null cuando es infinito (JSON no tiene infinitos).
QJsonValue numero(double x)
{
    // isfinite also rejects NaN, so 0.0/0.0 gives null just like 1.0/0.0, while 1.25 passes
    // unchanged. Both branches are built as QJsonValue because a bare x next to the Null
    // enumerator would turn the enumerator into a number.
    return std::isfinite(x) ? QJsonValue(x) : QJsonValue(QJsonValue::Null);
}

// Instante ISO 8601 con su desfase horario local ("2025-03-07T00:00:00.000-03:00").
QJsonValue instanteJson(const std::optional<QDateTime> &t)
{
    // The optional is tested before it is dereferenced. An absent instant and an invalid one both
    // become null, so the reader of the JSON cannot tell them apart.
    if (!t || !t->isValid())
        return QJsonValue::Null;
    // Qt prints a local time without any offset. Converting it to a fixed offset equal to its own
    // keeps the instant and the clock reading, and makes toString add the "-03:00" part.
    return t->toOffsetFromUtc(t->offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Gives the document, or a message ready for fallar. Reading, JSON syntax and the top-level type
// fail separately, each with its own text, and both input sources share the parsing below.
std::expected<budget::Presupuesto, QString> leerDocumento(const QString &ruta)
{
    QByteArray texto;
    // A lone "-" means standard input, which is read until its end, so the command waits while the
    // other side of a pipe stays open.
    if (ruta == u"-") {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly))
            return std::unexpected(u"No se pudo leer la entrada estándar: "_s
                                   + entrada.errorString());
        texto = entrada.readAll();
    } else {
        // A relative path is resolved against the working directory before reading, while the
        // messages keep the path as it was typed.
        const auto leido = host::read_text_file(QFileInfo(ruta).absoluteFilePath());
        if (!leido)
            return std::unexpected(u"No se pudo leer el archivo %1: %2"_s.arg(ruta, leido.error()));
        // The file arrives as a QString, but fromJson takes UTF-8 bytes, so the text is encoded
        // again to meet the standard input branch.
        texto = leido->toUtf8();
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(texto, &error);
    // Syntax is checked before the type so that the message fits the cause: an empty file stops
    // here, while "[1,2]" is valid JSON and stops at the isObject test.
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(
            u"El archivo %1 no es JSON válido: %2"_s.arg(ruta, error.errorString()));
    if (!json.isObject())
        return std::unexpected(
            u"El archivo %1 no contiene un presupuesto (se esperaba un objeto JSON)."_s.arg(ruta));
    return budget::Presupuesto::desdeJson(json.object());
}

// "2025-03-07" es la medianoche local de ese día; con hora, el instante indicado.
std::optional<QDateTime> leerAhora(const QString &texto)
{
    // Length alone picks the route: "2025-03-07" has 10 characters and goes to leerFecha,
    // "2025-03-07T08:30:00" has 19 and is read as an instant. Any other 10-character text also
    // goes to leerFecha.
    if (texto.size() == 10)
        return comun::leerFecha(texto);
    // A text without an offset is taken as local time; one that ends in "Z" or "-03:00" keeps the
    // offset it names.
    const QDateTime t = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Analiza las opciones comunes; devuelve el mensaje de error si la entrada no sirve.
struct Entrada
{
    // Kept as typed, so it can be "-"; leerDocumento is the one that interprets it.
    QString archivo;
    // Holds the system clock unless --ahora replaced it, and is only meaningful after leerEntrada
    // returned without a message.
    QDateTime ahora;
};

// An empty result means success and a text means failure, the reverse of the readers above. The
// call adds the shared argument and option to p and parses at once, so a command must register its
// own options before calling it. Afterwards p can be queried for their values.
std::optional<QString> leerEntrada(QCommandLineParser &p, const QStringList &args,
                                   const QString &uso, Entrada &e)
{
    p.addPositionalArgument(u"archivo"_s, u"Presupuesto JSON (o - para la entrada estándar)"_s);
    p.addOption({u"ahora"_s, u"Instante actual (yyyy-MM-dd o ISO 8601)"_s, u"ISO"_s});
    // parse() skips the first element as the program name, so one is put in front; without it the
    // first real argument would be lost. It reports errors by returning false and does not end the
    // process.
    if (!p.parse(QStringList{u"zarvo-cli"_s} + args))
        return p.errorText() + u"\nUso: zarvo-cli "_s + uso;
    // Exactly one file is accepted; with none, or with two, the usage text is returned.
    if (p.positionalArguments().size() != 1)
        return u"Uso: zarvo-cli "_s + uso;
    e.archivo = p.positionalArguments().first();
    e.ahora = QDateTime::currentDateTime();
    // A --ahora that cannot be read is an error and never falls back to the clock, since figures
    // for another date would look valid.
    if (p.isSet(u"ahora"_s)) {
        const auto t = leerAhora(p.value(u"ahora"_s));
        if (!t)
            return u"--ahora no es una fecha válida: «%1» (use yyyy-MM-dd o ISO 8601)."_s.arg(
                p.value(u"ahora"_s));
        e.ahora = *t;
    }
    return std::nullopt;
}

// Returns the default when the option is absent. On a bad value it returns nothing and fills
// error, which otherwise stays untouched, so the caller can show error as soon as a result is
// empty.
std::optional<int> enteroPositivo(const QCommandLineParser &p, const QString &opcion, int defecto,
                                  QString &error)
{
    if (!p.isSet(opcion))
        return defecto;
    bool ok = false;
    const int n = p.value(opcion).toInt(&ok);
    // "abc" and numbers too large for an int fail through ok, whereas "0" and "1000001" convert
    // well and fail the range. Both 1 and 1000000 are accepted.
    if (!ok || n < 1 || n > 1'000'000) {
        error = u"--%1 debe ser un número entero entre 1 y 1000000."_s.arg(opcion);
        return std::nullopt;
    }
    return n;
}

// The key corte is present even without a cut date, because instanteJson then gives null.
QJsonObject aJson(const ResumenAvance &r)
{
    return {{"cd"_L1, r.cd},
            {"montoEjec"_L1, r.montoEjec},
            {"saldo"_L1, r.saldo},
            {"realPct"_L1, r.realPct},
            {"progPct"_L1, r.progPct},
            {"desviacion"_L1, r.desviacion},
            {"plazo"_L1, r.plazo},
            {"transcurrido"_L1, r.transcurrido},
            {"restante"_L1, r.restante},
            {"transcurridoFrac"_L1, r.transcurridoFrac},
            {"corte"_L1, instanteJson(r.corte)},
            {"tieneFechas"_L1, r.tieneFechas}};
}

// ini and fin turn into null when the item has no such date, and the keys remain.
QJsonObject aJson(const AvancePartida &a)
{
    return {{"id"_L1, a.id},
            {"total"_L1, a.total},
            {"ejec"_L1, a.ejec},
            {"pctReal"_L1, a.pctReal},
            {"pctProg"_L1, a.pctProg},
            {"montoTotal"_L1, a.montoTotal},
            {"montoEjec"_L1, a.montoEjec},
            {"ini"_L1, instanteJson(a.ini)},
            {"fin"_L1, instanteJson(a.fin)}};
}

QJsonObject aJson(const AvanceCapitulo &c)
{
    return {{"id"_L1, c.id},
            {"codigo"_L1, c.codigo},
            {"nombre"_L1, c.nombre},
            {"montoTotal"_L1, c.montoTotal},
            {"montoEjec"_L1, c.montoEjec},
            {"montoProg"_L1, c.montoProg},
            {"pctReal"_L1, c.pctReal},
            {"pctProg"_L1, c.pctProg},
            {"desviacion"_L1, c.desviacion}};
}

// The points keep the order of the list, and an empty curve gives an empty array, not null.
QJsonArray aJson(const QList<PuntoCurva> &puntos)
{
    QJsonArray a;
    for (const PuntoCurva &p : puntos)
        a.append(QJsonObject{{"frac"_L1, p.frac}, {"pct"_L1, p.pct}});
    return a;
}

QJsonObject aJson(const CurvaS &c)
{
    return {{"puntos"_L1, aJson(c.puntos)},
            {"corteFrac"_L1, c.corteFrac},
            {"realPct"_L1, c.realPct},
            {"progPct"_L1, c.progPct},
            {"tieneRango"_L1, c.tieneRango}};
}

// The four ratios pass through numero, so a reader must expect null in spi, velReal,
// ritmoRequerido and factor. The remaining numbers are inserted directly, and estado is written as
// the text from aTexto.
QJsonObject aJson(const EstadoPlazo &e)
{
    return {{"spi"_L1, numero(e.spi)},
            {"velReal"_L1, numero(e.velReal)},
            {"ritmoRequerido"_L1, numero(e.ritmoRequerido)},
            {"factor"_L1, numero(e.factor)},
            {"finProg"_L1, instanteJson(e.finProg)},
            {"fechaProyectada"_L1, instanteJson(e.fechaProyectada)},
            {"atrasoDias"_L1, e.atrasoDias},
            {"diasRestantesProg"_L1, e.diasRestantesProg},
            {"estado"_L1, aTexto(e.estado)},
            {"realPct"_L1, e.realPct},
            {"progPct"_L1, e.progPct}};
}

// Returns a QJsonValue and not an object so that a missing simulation can be null while the caller
// still writes its key.
QJsonValue aJson(const std::optional<SimulacionTermino> &s)
{
    if (!s)
        return QJsonValue::Null;
    return QJsonObject{{"probCumplir"_L1, s->probCumplir},       {"p10"_L1, instanteJson(s->p10)},
                       {"p50"_L1, instanteJson(s->p50)},         {"p90"_L1, instanteJson(s->p90)},
                       {"finProg"_L1, instanteJson(s->finProg)}, {"n"_L1, s->n}};
}

// Flattens two levels: id, numero and fecha come from the stored payment in c.ep, the amounts from
// the calculation around it.
QJsonObject aJson(const CalculoEstadoPago &c)
{
    return {{"id"_L1, c.ep.id},
            {"numero"_L1, c.ep.numero},
            {"fecha"_L1, c.ep.fecha},
            {"ventaAcum"_L1, c.ventaAcum},
            {"ventaAnterior"_L1, c.ventaAnterior},
            {"ventaBase"_L1, c.ventaBase},
            {"ventaOC"_L1, c.ventaOC},
            {"bruto"_L1, c.bruto},
            {"retencion"_L1, c.retencion},
            {"amortiza"_L1, c.amortiza},
            {"subtotal"_L1, c.subtotal},
            {"iva"_L1, c.iva},
            {"neto"_L1, c.neto},
            {"acumPct"_L1, c.acumPct}};
}

QJsonObject aJson(const ResumenFinanciero &r)
{
    return {{"total"_L1, r.total},
            {"contratoBase"_L1, r.contratoBase},
            {"montoOC"_L1, r.montoOC},
            {"certificadoAcum"_L1, r.certificadoAcum},
            {"certificadoPct"_L1, r.certificadoPct},
            {"brutoUltimo"_L1, r.brutoUltimo},
            {"retencionAcum"_L1, r.retencionAcum},
            {"netoAcum"_L1, r.netoAcum},
            {"porCertificar"_L1, r.porCertificar},
            {"nEPs"_L1, r.nEPs},
            {"ultimoNumero"_L1, r.ultimoNumero},
            {"ultimoFecha"_L1, r.ultimoFecha}};
}

// The certified points carry monto and numero where the programmed ones carry pct, so they need
// their own loop; frac is common to both series.
QJsonObject aJson(const CurvaFinanciera &c)
{
    QJsonArray real;
    for (const PuntoCertificado &p : c.real)
        real.append(
            QJsonObject{{"frac"_L1, p.frac}, {"monto"_L1, p.monto}, {"numero"_L1, p.numero}});
    return {{"prog"_L1, aJson(c.prog)},
            {"real"_L1, real},
            {"total"_L1, c.total},
            {"corteFrac"_L1, c.corteFrac},
            {"tieneRango"_L1, c.tieneRango}};
}

QJsonObject aJson(const ComparativoCapitulo &c)
{
    return {{"id"_L1, c.id},
            {"codigo"_L1, c.codigo},
            {"nombre"_L1, c.nombre},
            {"contrato"_L1, c.contrato},
            {"fisico"_L1, c.fisico},
            {"certificado"_L1, c.certificado},
            {"pctFisico"_L1, c.pctFisico},
            {"pctCert"_L1, c.pctCert},
            {"brecha"_L1, c.brecha}};
}

// The two dates are inserted as the structure holds them, without the instanteJson conversion that
// the progress results use.
QJsonObject aJson(const LiquidacionFinal &l)
{
    return {{"contrato"_L1, l.contrato},
            {"contratoBase"_L1, l.contratoBase},
            {"montoOC"_L1, l.montoOC},
            {"certificado"_L1, l.certificado},
            {"certificadoPct"_L1, l.certificadoPct},
            {"saldoPorCertificar"_L1, l.saldoPorCertificar},
            {"retencionAcum"_L1, l.retencionAcum},
            {"anticipoTotal"_L1, l.anticipoTotal},
            {"anticipoPendiente"_L1, l.anticipoPendiente},
            {"diasAtraso"_L1, l.diasAtraso},
            {"multa"_L1, l.multa},
            {"netoFinal"_L1, l.netoFinal},
            {"iva"_L1, l.iva},
            {"totalFinal"_L1, l.totalFinal},
            {"fechaTerminoProg"_L1, l.fechaTerminoProg},
            {"fechaRecepcion"_L1, l.fechaRecepcion}};
}

// The conversion is passed as a callable because aJson is a set of overloads and cannot be deduced
// from its bare name. Callers wrap it in a generic lambda, which picks the overload for the
// element type.
template<typename T, typename F>
QJsonArray lista(const QList<T> &elementos, F convertir)
{
    QJsonArray a;
    for (const T &e : elementos)
        a.append(convertir(e));
    return a;
}

} // namespace

// Validates options and document before computing, then gathers the whole analysis in one object.
// A simulation that was not produced appears as null, not as a missing key.
int comandoAvance(const QStringList &args)
{
    // The help request is looked for before parsing, because the parser built below registers no
    // help option and would reject it as unknown.
    if (const auto fin = ayudaSiSePide(args, "avance"))
        return *fin;
    const QString uso = u"avance ARCHIVO.json --ahora ISO [--muestras N] [--escenarios N]"_s;
    QCommandLineParser p;
    p.addOption({u"muestras"_s, u"Tramos de la curva S (24)"_s, u"N"_s});
    p.addOption({u"escenarios"_s, u"Escenarios de la simulación (3000)"_s, u"N"_s});
    Entrada e;
    if (const auto error = leerEntrada(p, args, uso, e))
        return fallar(*error);
    QString error;
    // Both options are read before either is checked, and they share one error text. With
    // "--muestras 0 --escenarios x" the second message replaces the first, so only --escenarios is
    // reported.
    const auto muestras = enteroPositivo(p, u"muestras"_s, 24, error);
    const auto escenarios = enteroPositivo(p, u"escenarios"_s, 3000, error);
    if (!muestras || !escenarios)
        return fallar(error);
    const auto doc = leerDocumento(e.archivo);
    if (!doc)
        return fallar(doc.error());

    // The analysis runs at the cut that fechaDeCorte chooses from the normalised control data and
    // e.ahora, so --ahora is an input to that choice and not necessarily the cut itself.
    const QDateTime corte = fechaDeCorte(normalizarControl(*doc), e.ahora);
    OpcionesAvance op;
    op.muestras = *muestras;
    op.escenarios = *escenarios;
    const AnalisisAvance a = analizarAvance(*doc, corte, op);

    QJsonObject salida;
    // The cut is taken from the analysis result, so the output names the date its figures belong
    // to.
    salida.insert("corte"_L1, instanteJson(a.corte));
    salida.insert("resumen"_L1, aJson(a.resumen));
    salida.insert("partidas"_L1, lista(a.partidas, [](const auto &x) { return aJson(x); }));
    salida.insert("capitulos"_L1, lista(a.capitulos, [](const auto &x) { return aJson(x); }));
    salida.insert("curvaS"_L1, aJson(a.curvaS));
    salida.insert("estadoPlazo"_L1, aJson(a.estadoPlazo));
    salida.insert("simulacion"_L1, aJson(a.simulacion));
    salida.insert("criticas"_L1, lista(a.criticas, [](const PartidaCritica &c) {
                      return QJsonObject{{"id"_L1, c.id},
                                         {"codigo"_L1, c.codigo},
                                         {"nombre"_L1, c.nombre},
                                         {"desvPts"_L1, c.desvPts},
                                         {"arrastre"_L1, c.arrastre}};
                  }));
    salida.insert("recomendaciones"_L1, lista(a.recomendaciones, [](const Recomendacion &r) {
                      return QJsonObject{{"titulo"_L1, r.titulo}, {"detalle"_L1, r.detalle}};
                  }));
    escribirSalida(jsonBonito(salida));
    return 0;
}

// Has two modes. Without a change option it prints the financial report; with --nuevo-ep or
// --nueva-oc it adds one record, writes the whole document to SALIDA and prints only a message.
int comandoPagos(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "pagos"))
        return *fin;
    const QString uso
        = u"pagos ARCHIVO.json [--ahora ISO] [--nuevo-ep | --nueva-oc -o SALIDA.json]"_s;
    QCommandLineParser p;
    p.addOption({u"nuevo-ep"_s, u"Agrega un estado de pago nuevo"_s});
    p.addOption({u"nueva-oc"_s, u"Agrega una orden de cambio nueva"_s});
    // "o" and "salida" name the same option, so asking isSet or value for "o" also covers
    // --salida.
    p.addOption(
        {{u"o"_s, u"salida"_s}, u"Archivo donde escribir el documento cambiado"_s, u"SALIDA"_s});
    Entrada e;
    if (const auto error = leerEntrada(p, args, uso, e))
        return fallar(*error);
    const bool nuevoEp = p.isSet(u"nuevo-ep"_s), nuevaOc = p.isSet(u"nueva-oc"_s);
    if (nuevoEp && nuevaOc)
        return fallar(u"Use --nuevo-ep o --nueva-oc, no ambos.\nUso: zarvo-cli "_s + uso);
    // Both sides must agree: a change without -o would be lost, and -o without a change would have
    // nothing to write. With --nuevo-ep alone the test is true != false, so the command stops.
    if ((nuevoEp || nuevaOc) != p.isSet(u"o"_s))
        return fallar(
            u"--nuevo-ep y --nueva-oc necesitan -o SALIDA.json (y -o solo sirve con ellos).\nUso: zarvo-cli "_s
            + uso);
    // Not const, unlike in the other commands, because the agregar functions below change the
    // document in place.
    auto doc = leerDocumento(e.archivo);
    if (!doc)
        return fallar(doc.error());

    if (nuevoEp || nuevaOc) {
        // Building the message is what makes the change: the conditional runs only the chosen
        // agregar function, which returns the new record with its number. This has to stay ahead
        // of the write, or the file would lack the record.
        const QString mensaje
            = nuevoEp
                  ? u"Estado de pago N° %1 creado ✓"_s.arg(agregarEstadoPago(*doc, e.ahora).numero)
                  : u"Orden de cambio N° %1 creada ✓"_s.arg(
                      agregarOrdenCambio(*doc, e.ahora).numero);
        // The input was read completely before this point, so SALIDA may name the same file.
        const QString salida = QFileInfo(p.value(u"o"_s)).absoluteFilePath();
        // fallar is called here only for its message; the exit code is set to 1 explicitly instead
        // of returning what fallar gives.
        if (const auto hecho
            = host::escribir_archivo(salida, budget::presupuestoATexto(*doc, false));
            !hecho) {
            fallar(u"No se pudo escribir %1: %2"_s.arg(p.value(u"o"_s), hecho.error()));
            return 1;
        }
        escribirSalida(jsonBonito({{"mensaje"_L1, mensaje}}));
        return 0;
    }

    // Only curvaFinanciera and comparativo receive the cut. The other figures are computed from
    // the document alone, so changing --ahora does not alter them.
    const QDateTime corte = fechaDeCorte(normalizarControl(*doc), e.ahora);
    QJsonObject salida;
    salida.insert("factorIntegrado"_L1, budget::factorIntegrado(*doc));
    salida.insert("contratoBase"_L1, contratoBase(*doc));
    salida.insert("montoOCAprobadas"_L1, montoOCAprobadas(*doc));
    salida.insert("contratoVigente"_L1, contratoVigente(*doc));
    salida.insert("estados"_L1,
                  lista(calcularEstadosPago(*doc), [](const auto &x) { return aJson(x); }));
    salida.insert("resumen"_L1, aJson(resumenFinanciero(*doc)));
    salida.insert("curvaFinanciera"_L1, aJson(curvaFinanciera(*doc, corte)));
    salida.insert("comparativo"_L1, lista(comparativoFisicoFinanciero(*doc, corte),
                                          [](const auto &x) { return aJson(x); }));
    escribirSalida(jsonBonito(salida));
    return 0;
}

// leerEntrada still checks --ahora, so a malformed one stops the command, but e.ahora is not used
// afterwards: the settlement is computed from the document alone.
int comandoLiquidacion(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "liquidacion"))
        return *fin;
    QCommandLineParser p;
    Entrada e;
    if (const auto error = leerEntrada(p, args, u"liquidacion ARCHIVO.json --ahora ISO"_s, e))
        return fallar(*error);
    const auto doc = leerDocumento(e.archivo);
    if (!doc)
        return fallar(doc.error());
    const LiquidacionFinal l = liquidacionFinal(*doc);
    escribirSalida(jsonBonito({{"liquidacion"_L1, aJson(l)}, {"atraso"_L1, textoAtraso(l)}}));
    return 0;
}

// Parses by itself instead of using leerEntrada, which would demand a file; the projects come from
// the store. Argument errors return the code of fallar, and store errors return 1.
int comandoCartera(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "cartera"))
        return *fin;
    const QString uso = u"cartera --ahora ISO"_s;
    QCommandLineParser p;
    p.addOption({u"ahora"_s, u"Instante actual (yyyy-MM-dd o ISO 8601)"_s, u"ISO"_s});
    if (!p.parse(QStringList{u"zarvo-cli"_s} + args))
        return fallar(p.errorText() + u"\nUso: zarvo-cli "_s + uso);
    if (!p.positionalArguments().isEmpty())
        return fallar(u"Uso: zarvo-cli "_s + uso);
    // The clock is only the starting value; as in leerEntrada, a --ahora that cannot be read is an
    // error.
    QDateTime ahora = QDateTime::currentDateTime();
    if (p.isSet(u"ahora"_s)) {
        const auto t = leerAhora(p.value(u"ahora"_s));
        if (!t)
            return fallar(
                u"--ahora no es una fecha válida: «%1» (use yyyy-MM-dd o ISO 8601)."_s.arg(
                    p.value(u"ahora"_s)));
        ahora = *t;
    }
    auto &almacen = store::AlmacenProyectos::instancia();
    // Loading reads from this same store, so it must have opened first.
    if (const auto a = almacen.abrir().result(); !a) {
        fallar(u"No se pudo abrir la base de datos de proyectos: "_s + a.error());
        return 1;
    }
    const ResultadoCartera r = cargarCartera(almacen, ahora).result();
    // This error concerns the listing as a whole. Projects that were left out one by one travel in
    // r.omitidos and do not end the command.
    if (r.error) {
        fallar(u"No se pudo listar los proyectos: "_s + *r.error);
        return 1;
    }
    const TotalesCartera &t = r.totales;
    // Raw amounts go next to ready-made texts, so avanceMedio appears twice: as a number, and
    // through pctTexto as textoAvanceMedio.
    QJsonObject totales{{"proyectos"_L1, t.proyectos},
                        {"conAtraso"_L1, t.conAtraso},
                        {"conControl"_L1, t.conControl},
                        {"montoPresupuestado"_L1, t.montoPresupuestado},
                        {"certificado"_L1, t.certificado},
                        {"contratosNetos"_L1, t.contratosNetos},
                        {"avanceMedio"_L1, t.avanceMedio},
                        {"textoAtrasos"_L1, textoAtrasos(t)},
                        {"textoCertificado"_L1, textoCertificadoCartera(t)},
                        {"textoAvanceMedio"_L1, pctTexto(t.avanceMedio)}};
    QJsonArray filas;
    for (const ResumenProyecto &f : r.filas) {
        // Each row likewise carries its numbers and their display texts. spi may be null as a
        // number, while textos.spi still holds whatever textosFila produced.
        const TextosFila x = textosFila(f);
        filas.append(QJsonObject{{"meta"_L1, f.meta.aJson()},
                                 {"tieneControl"_L1, f.tieneControl},
                                 {"realPct"_L1, f.realPct},
                                 {"progPct"_L1, f.progPct},
                                 {"desviacion"_L1, f.desviacion},
                                 {"spi"_L1, numero(f.spi)},
                                 {"estado"_L1, aTexto(f.estado)},
                                 {"certAcum"_L1, f.certAcum},
                                 {"certPct"_L1, f.certPct},
                                 {"contratoNeto"_L1, f.contratoNeto},
                                 {"textos"_L1, QJsonObject{{"avance"_L1, x.avance},
                                                           {"programado"_L1, x.programado},
                                                           {"spi"_L1, x.spi},
                                                           {"estado"_L1, x.estado},
                                                           {"certificado"_L1, x.certificado}}}});
    }
    // Each omitted project is listed with its reason, and the exit code stays 0, so a script must
    // look at this array to learn that rows are absent.
    QJsonArray omitidos;
    for (const ProyectoOmitido &o : r.omitidos)
        omitidos.append(
            QJsonObject{{"id"_L1, o.id}, {"nombre"_L1, o.nombre}, {"error"_L1, o.error}});
    escribirSalida(
        jsonBonito({{"totales"_L1, totales}, {"filas"_L1, filas}, {"omitidos"_L1, omitidos}}));
    return 0;
}

} // namespace zarvo::cli
