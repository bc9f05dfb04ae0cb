#include "core/budget/importacion/lector_aparte.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

std::unexpected<QString> fallo(const QString &mensaje)
{
    return std::unexpected(mensaje);
}

} // namespace

QString mensajeLecturaCancelada()
{
    return QStringLiteral("Se canceló la lectura del archivo.");
}

ProgramaLector programaLectorPorOmision()
{
    const QString junto = QCoreApplication::applicationDirPath() + u"/zarvo-cli"_s;
    QString programa = junto;
#ifdef ZARVO_LECTOR_COMPILADO
    // En la carpeta de compilación cada ejecutable vive en la suya.
    if (!QFileInfo(junto).isExecutable())
        programa = QStringLiteral(ZARVO_LECTOR_COMPILADO);
#endif
    return {programa, {u"leer-planilla"_s}};
}

namespace {

std::optional<QString> iniciar(QProcess &p, const ProgramaLector &lector)
{
    p.setProgram(lector.programa);
    p.setArguments(lector.argumentos);
    p.start();
    if (!p.waitForStarted(10'000))
        return QStringLiteral("No se pudo iniciar el lector de planillas («%1»): %2")
            .arg(lector.programa, p.errorString());
    return std::nullopt;
}

// Con la respuesta completa el lector ya está saliendo: se espera que termine, para no dejar
// un proceso sin recoger, y si se demora se lo detiene.
void esperarCierre(QProcess &p)
{
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(2'000)) {
        p.kill();
        p.waitForFinished(5'000);
    }
}

// Entrega los bytes al lector ya iniciado y espera las hojas.
std::expected<QList<Hoja>, QString> leerConProceso(QProcess &p, const QByteArray &bytes,
                                                   const std::atomic<bool> *cancelada,
                                                   const ProgramaLector &lector)
{
    p.write(bytes);
    p.closeWriteChannel();

    const QDeadlineTimer plazo(lector.limiteMs);
    QByteArray respuesta;
    std::optional<qint64> total;
    // Se espera en pasos cortos para atender la cancelación y el plazo; lo que el lector
    // escribe se va sacando para que no se llene la tubería. Cuando llegó todo lo anunciado,
    // no se espera a que el proceso termine de cerrarse.
    for (;;) {
        if (!total)
            total = largoAnunciado(respuesta);
        if (total && respuesta.size() >= *total)
            break;
        if (p.state() == QProcess::NotRunning)
            break;
        p.waitForReadyRead(50);
        respuesta += p.readAllStandardOutput();
        const bool cancelar = cancelada && cancelada->load();
        if (cancelar || plazo.hasExpired() || respuesta.size() > kMaxRespuesta) {
            p.kill();
            p.waitForFinished(5'000);
            if (cancelar)
                return fallo(mensajeLecturaCancelada());
            if (respuesta.size() > kMaxRespuesta)
                return fallo(QStringLiteral("El lector de planillas entregó una respuesta "
                                            "desmesurada; se detuvo."));
            return fallo(QStringLiteral("La lectura tardó más de %1 s y se detuvo: el archivo "
                                        "parece dañado.")
                             .arg(lector.limiteMs / 1000));
        }
    }
    if (total && respuesta.size() >= *total) {
        // Si llegó más de lo anunciado, la respuesta no vale.
        auto hojas = deserializarHojas(respuesta);
        if (!hojas)
            return fallo(QStringLiteral("El lector de planillas entregó una respuesta ilegible."));
        return std::move(*hojas);
    }
    respuesta += p.readAllStandardOutput();
    const QString error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit)
        return fallo(QStringLiteral("El lector de planillas se detuvo de golpe al leer este "
                                    "archivo (probablemente está dañado)."));
    if (p.exitCode() != 0)
        return fallo(error.isEmpty() ? QStringLiteral("El lector de planillas terminó con el "
                                                      "código %1.")
                                           .arg(p.exitCode())
                                     : error);
    auto hojas = deserializarHojas(respuesta);
    if (!hojas)
        return fallo(QStringLiteral("El lector de planillas entregó una respuesta ilegible."));
    return std::move(*hojas);
}

} // namespace

std::expected<QList<Hoja>, QString> leerHojasAparte(const QByteArray &bytes,
                                                    const std::atomic<bool> *cancelada,
                                                    const ProgramaLector &lector)
{
    QProcess p;
    if (const auto error = iniciar(p, lector))
        return fallo(*error);
    auto r = leerConProceso(p, bytes, cancelada, lector);
    esperarCierre(p);
    return r;
}

#ifdef Q_OS_LINUX

bool procesoDeUnHilo()
{
    // Cada hilo es una carpeta en /proc/self/task (entre ellas "." y "..").
    DIR *d = opendir("/proc/self/task");
    if (!d)
        return false;
    int n = 0;
    while (const dirent *e = readdir(d))
        if (e->d_name[0] != '.')
            ++n;
    closedir(d);
    return n == 1;
}

namespace {

bool escribirTodo(int fd, const char *p, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, size_t(n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= w;
    }
    return true;
}

// La copia lectora: lee, escribe la respuesta (o el mensaje de error) en `fd` y sale sin
// volver nunca al código de quien la creó. _Exit no vacía los búferes de stdio heredados, que
// son del proceso principal.
[[noreturn]] void servirEnCopia(int fd, const QByteArray &bytes, const LecturaDirecta &leer)
{
    // Muere con quien la creó, y un libro desbocado choca contra un techo de memoria. Con
    // AddressSanitizer el techo no se pone: reserva mucha más memoria virtual de la que usa.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Una caída termina la copia de inmediato: los manejadores heredados (informes de fallas,
    // volcados) son del proceso principal y escribirían en su salida.
    for (const int senal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT})
        std::signal(senal, SIG_DFL);
#ifndef __SANITIZE_ADDRESS__
    constexpr rlim_t kTecho = rlim_t(2) << 30;
    const rlimit limite{kTecho, kTecho};
    setrlimit(RLIMIT_AS, &limite);
#endif
    int codigo = 2;
    try {
        const auto hojas = leer(bytes);
        if (hojas) {
            const QByteArray datos = serializarHojas(*hojas);
            codigo = escribirTodo(fd, datos.constData(), datos.size()) ? 0 : 2;
        } else {
            const QByteArray mensaje = hojas.error().toUtf8().left(4096);
            codigo = escribirTodo(fd, mensaje.constData(), mensaje.size()) ? 1 : 2;
        }
    } catch (...) {
        codigo = 3;
    }
    std::_Exit(codigo);
}

} // namespace

std::expected<QList<Hoja>, QString> leerHojasEnCopia(const QByteArray &bytes, int limiteMs,
                                                     const LecturaDirecta &leer)
{
    if (!procesoDeUnHilo()) {
        ProgramaLector lector = programaLectorPorOmision();
        lector.limiteMs = limiteMs;
        return leerHojasAparte(bytes, nullptr, lector);
    }
    return detalle::leerEnCopia(bytes, limiteMs, leer);
}

std::expected<QList<Hoja>, QString> detalle::leerEnCopia(const QByteArray &bytes, int limiteMs,
                                                         const LecturaDirecta &leer)
{
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return fallo(QStringLiteral("No se pudo preparar el lector de planillas: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
#ifdef F_SETPIPE_SZ
    // Con 1 MB la respuesta de un libro normal cabe de una vez y la copia sale sin esperar.
    fcntl(tubo[1], F_SETPIPE_SZ, 1 << 20);
#endif
    const pid_t pid = fork();
    if (pid < 0) {
        const int e = errno;
        ::close(tubo[0]);
        ::close(tubo[1]);
        return fallo(QStringLiteral("No se pudo iniciar el lector de planillas: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(e))));
    }
    if (pid == 0) {
        ::close(tubo[0]);
        servirEnCopia(tubo[1], bytes, leer);
    }
    ::close(tubo[1]);

    // Se lee hasta el fin de la tubería (la copia salió o cerró) o hasta el plazo.
    const QDeadlineTimer plazo(limiteMs);
    QByteArray respuesta;
    std::optional<qint64> total;
    bool vencido = false;
    bool desmesurada = false;
    for (;;) {
        if (!total)
            total = largoAnunciado(respuesta);
        if (total && respuesta.size() >= *total)
            break; // llegó todo lo anunciado
        pollfd p{tubo[0], POLLIN, 0};
        const int r = ::poll(&p, 1, int(std::max<qint64>(0, plazo.remainingTime())));
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0) {
            vencido = true;
            break;
        }
        const qsizetype antes = respuesta.size();
        const qsizetype bloque = total ? std::max<qsizetype>(*total - antes, 65536) : 1 << 20;
        respuesta.resize(antes + bloque);
        const ssize_t n = ::read(tubo[0], respuesta.data() + antes, size_t(bloque));
        respuesta.resize(antes + std::max<ssize_t>(n, 0));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (respuesta.size() > kMaxRespuesta) {
            desmesurada = true;
            break;
        }
    }
    ::close(tubo[0]);
    const bool completa = !vencido && !desmesurada && total && respuesta.size() >= *total;
    if (!completa) {
        // Sin respuesta completa no se espera más: la copia se detiene, si sigue viva.
        ::kill(pid, SIGKILL);
    }
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    if (vencido)
        return fallo(QStringLiteral("La lectura tardó más de %1 s y se detuvo: el archivo "
                                    "parece dañado.")
                         .arg(limiteMs / 1000));
    if (desmesurada)
        return fallo(QStringLiteral("El lector de planillas entregó una respuesta desmesurada; "
                                    "se detuvo."));
    if (completa || (WIFEXITED(estado) && WEXITSTATUS(estado) == 0)) {
        auto hojas = deserializarHojas(respuesta);
        if (!hojas)
            return fallo(QStringLiteral("El lector de planillas entregó una respuesta ilegible."));
        return std::move(*hojas);
    }
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 1 && !respuesta.isEmpty())
        return fallo(QString::fromUtf8(respuesta).trimmed());
    if (WIFSIGNALED(estado))
        return fallo(QStringLiteral("El lector de planillas se detuvo de golpe al leer este "
                                    "archivo (probablemente está dañado)."));
    return fallo(QStringLiteral("El lector de planillas terminó con el código %1.")
                     .arg(WIFEXITED(estado) ? WEXITSTATUS(estado) : -1));
}

#else

bool procesoDeUnHilo()
{
    return false;
}

std::expected<QList<Hoja>, QString> detalle::leerEnCopia(const QByteArray &bytes, int limiteMs,
                                                         const LecturaDirecta &)
{
    return leerHojasEnCopia(bytes, limiteMs);
}

std::expected<QList<Hoja>, QString> leerHojasEnCopia(const QByteArray &bytes, int limiteMs,
                                                     const LecturaDirecta &)
{
    ProgramaLector lector = programaLectorPorOmision();
    lector.limiteMs = limiteMs;
    return leerHojasAparte(bytes, nullptr, lector);
}

#endif

// Lo que comparten el objeto y su hilo. El hilo puede seguir vivo un momento después de que el
// objeto entregó el resultado; por eso el estado es compartido.
struct LectorAnticipado::Estado
{
    std::mutex mutex;
    std::condition_variable cambio;
    // Lo que pide el objeto: leer estos bytes, o cerrar sin leer.
    bool pedido = false;
    bool abandonar = false;
    QByteArray bytes;
    const std::atomic<bool> *cancelada = nullptr;
    // Lo que entrega el hilo.
    std::optional<std::expected<QList<Hoja>, QString>> resultado;
};

LectorAnticipado::LectorAnticipado(const ProgramaLector &lector)
    : m_estado(std::make_shared<Estado>())
{
    m_hilo = std::thread([e = m_estado, lector] {
        QProcess p;
        const auto errorInicio = iniciar(p, lector);
        std::unique_lock bloqueo(e->mutex);
        e->cambio.wait(bloqueo, [&e] { return e->pedido || e->abandonar; });
        if (e->abandonar) {
            bloqueo.unlock();
            if (!errorInicio) {
                p.kill();
                p.waitForFinished(5'000);
            }
            return;
        }
        const QByteArray bytes = std::exchange(e->bytes, {});
        const std::atomic<bool> *cancelada = e->cancelada;
        bloqueo.unlock();
        auto r = errorInicio ? std::expected<QList<Hoja>, QString>(fallo(*errorInicio))
                             : leerConProceso(p, bytes, cancelada, lector);
        bloqueo.lock();
        e->resultado = std::move(r);
        e->cambio.notify_all();
        bloqueo.unlock();
        if (!errorInicio)
            esperarCierre(p);
    });
}

LectorAnticipado::~LectorAnticipado()
{
    {
        const std::lock_guard bloqueo(m_estado->mutex);
        if (!m_estado->pedido)
            m_estado->abandonar = true;
    }
    m_estado->cambio.notify_all();
    m_hilo.join();
}

std::expected<QList<Hoja>, QString> LectorAnticipado::leer(const QByteArray &bytes,
                                                           const std::atomic<bool> *cancelada)
{
    std::unique_lock bloqueo(m_estado->mutex);
    if (m_estado->pedido)
        return fallo(QStringLiteral("El lector de planillas ya se usó."));
    m_estado->pedido = true;
    m_estado->bytes = bytes;
    m_estado->cancelada = cancelada;
    m_estado->cambio.notify_all();
    m_estado->cambio.wait(bloqueo, [this] { return m_estado->resultado.has_value(); });
    return std::move(*m_estado->resultado);
}

} // namespace zarvo::budget
