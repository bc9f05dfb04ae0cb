// Comando leer-planilla: el proceso lector aparte. Lee una planilla de la entrada estándar y
// entrega sus celdas en binario por la salida estándar; lo lanzan el programa y el comando
// importar para que un archivo dañado no los tumbe a ellos.

#include "budget/importacion/lector_aparte.h"
#include "comandos.h"

#include <QFile>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace zarvo::cli {

namespace {

// Un lector desbocado choca contra este techo y muere solo, sin arrastrar la máquina. Con
// AddressSanitizer no se pone: reserva mucha más memoria virtual de la que usa.
void limitarMemoria()
{
#if defined(Q_OS_UNIX) && !defined(__SANITIZE_ADDRESS__)
    constexpr rlim_t kTecho = rlim_t(2) << 30;
    rlimit limite{kTecho, kTecho};
    setrlimit(RLIMIT_AS, &limite);
#endif
}

} // namespace

int comandoLeerPlanilla(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "leer-planilla"))
        return *fin;
    if (!args.isEmpty())
        return fallar(QStringLiteral("Uso: zarvo-cli leer-planilla < ARCHIVO.xlsx|xls"));
    limitarMemoria();
    QFile entrada;
    QFile salida;
    if (!entrada.open(stdin, QIODevice::ReadOnly) || !salida.open(stdout, QIODevice::WriteOnly))
        return fallar(QStringLiteral("No se pudo abrir la entrada o la salida estándar."));
    QString error;
    const int codigo = budget::servirLecturaHojas(entrada, salida, &error);
    salida.flush();
    if (codigo != 0)
        fallar(error);
    return codigo;
}

} // namespace zarvo::cli
