// Comando leer-planilla: el proceso lector aparte. Lee una planilla de la entrada estándar y
// entrega sus celdas en binario por la salida estándar; lo lanza el programa para que un
// archivo dañado no lo tumbe a él. El comando importar, que corre en un solo hilo, usa en su
// lugar una copia de sí mismo (leerHojasEnCopia).

#include "cli/comandos.h"
#include "core/budget/importacion/lector_aparte.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>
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

// Cuando el programa lanza el lector por adelantado, el archivo todavía no llega: la espera
// se aprovecha para tocar la memoria que usará la lectura. Cada página nueva cuesta una falta
// de página, y así se paga antes de que el usuario elija el archivo y no mientras espera. El
// bloque vuelve al montón al liberarlo (main pide que el montón no se devuelva al sistema).
void prepararMemoriaSiHayEspera()
{
#ifdef Q_OS_UNIX
    pollfd entrada{STDIN_FILENO, POLLIN, 0};
    if (poll(&entrada, 1, 0) != 0)
        return; // ya hay datos (o la entrada se cerró): a leer
    constexpr std::size_t kBytes = std::size_t(16) << 20;
    if (auto *bloque = static_cast<char *>(std::malloc(kBytes))) {
        volatile char *pagina = bloque;
        for (std::size_t i = 0; i < kBytes; i += 4096)
            pagina[i] = 0;
        std::free(bloque);
    }
#endif
}

// Con una tubería de 1 MB (la de omisión es de 64 KB) las celdas de un libro normal salen de
// una vez, sin esperar a que el programa vacíe la tubería en cada tramo.
void agrandarTuberiaDeSalida()
{
#ifdef F_SETPIPE_SZ
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20); // si no se puede, sigue con la de omisión
#endif
}

} // namespace

int comandoLeerPlanilla(const QStringList &args)
{
    QCommandLineParser p;
    if (const auto fin = analizarArgumentos(p, "leer-planilla", args, 0, 0))
        return *fin;
    limitarMemoria();
    agrandarTuberiaDeSalida();
    prepararMemoriaSiHayEspera();
    QFile entrada;
    QFile salida;
    if (!entrada.open(stdin, QIODevice::ReadOnly) || !salida.open(stdout, QIODevice::WriteOnly))
        return fallar(QStringLiteral("No se pudo abrir la entrada o la salida estándar."));
    QString error;
    const int codigo = budget::servirLecturaHojas(entrada, salida, &error);
    salida.flush();
    if (codigo != 0) {
        fallar(error);
        return codigo;
    }
    // Entregadas las celdas, desarmar la aplicación y el montón solo haría esperar a quien
    // lanzó el lector: se sale de inmediato.
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace zarvo::cli
