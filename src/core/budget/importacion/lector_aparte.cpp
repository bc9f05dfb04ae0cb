#include "budget/importacion/lector_aparte.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <condition_variable>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

// "ZHJ3": con el número de cada fila y en el orden de bytes de la máquina, que copia los
// textos tal cual en vez de invertir cada carácter.
constexpr quint32 kMarca = 0x5A484A33;
enum TipoCelda : quint8 { Vacia, Numero, Texto, Logico };

// Lo más que se acepta del lector: un libro en el tope de celdas cabe con holgura.
constexpr qint64 kMaxRespuesta = 512LL * 1024 * 1024;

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

QByteArray serializarHojas(const QList<Hoja> &hojas)
{
    QByteArray datos;
    QDataStream s(&datos, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << kMarca << quint32(hojas.size());
    for (const Hoja &h : hojas) {
        s << h.nombre << quint32(h.filas.size());
        for (qsizetype i = 0; i < h.filas.size(); ++i) {
            const Fila &f = h.filas.at(i);
            s << qint64(h.numeroFila(i)) << quint32(f.size());
            for (const Celda &c : f) {
                switch (c.typeId()) {
                case QMetaType::Double:
                    s << quint8(Numero) << c.toDouble();
                    break;
                case QMetaType::QString:
                    s << quint8(Texto) << c.toString();
                    break;
                case QMetaType::Bool:
                    s << quint8(Logico) << c.toBool();
                    break;
                default:
                    s << quint8(Vacia);
                }
            }
        }
    }
    return datos;
}

std::optional<QList<Hoja>> deserializarHojas(const QByteArray &datos)
{
    QDataStream s(datos);
    s.setByteOrder(QDataStream::LittleEndian);
    // Cada cuenta se compara con lo que queda por leer antes de reservar memoria: una
    // respuesta dañada no puede pedir más de lo que trae.
    const auto cuenta = [&s](quint32 *n) {
        s >> *n;
        return s.status() == QDataStream::Ok && qint64(*n) <= s.device()->bytesAvailable();
    };
    quint32 marca = 0, nHojas = 0;
    s >> marca;
    if (marca != kMarca || !cuenta(&nHojas))
        return std::nullopt;
    QList<Hoja> hojas;
    hojas.reserve(nHojas);
    for (quint32 i = 0; i < nHojas; ++i) {
        Hoja h;
        quint32 nFilas = 0;
        s >> h.nombre;
        if (!cuenta(&nFilas))
            return std::nullopt;
        h.filas.reserve(nFilas);
        h.numeros.reserve(nFilas);
        for (quint32 j = 0; j < nFilas; ++j) {
            qint64 numero = 0;
            quint32 nCeldas = 0;
            s >> numero;
            if (numero < 1 || !cuenta(&nCeldas))
                return std::nullopt;
            h.numeros.append(numero);
            Fila f;
            f.reserve(nCeldas);
            for (quint32 k = 0; k < nCeldas; ++k) {
                quint8 tipo = Vacia;
                s >> tipo;
                if (tipo == Numero) {
                    double d = 0;
                    s >> d;
                    f.append(d);
                } else if (tipo == Texto) {
                    QString t;
                    s >> t;
                    f.append(t);
                } else if (tipo == Logico) {
                    bool b = false;
                    s >> b;
                    f.append(b);
                } else if (tipo == Vacia) {
                    f.append(Celda());
                } else {
                    return std::nullopt;
                }
            }
            h.filas.append(std::move(f));
        }
        hojas.append(std::move(h));
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return std::nullopt;
    return hojas;
}

int servirLecturaHojas(QIODevice &entrada, QIODevice &salida, QString *error)
{
    QByteArray bytes;
    for (QByteArray bloque; !(bloque = entrada.read(1 << 20)).isEmpty();) {
        bytes += bloque;
        if (bytes.size() > kMaxBytesArchivo) {
            *error = QStringLiteral("El archivo pesa más de %1 MB; no parece una planilla de "
                                    "presupuesto.")
                         .arg(kMaxBytesArchivo >> 20);
            return 1;
        }
    }
    const auto hojas = leerHojas(bytes);
    if (!hojas) {
        *error = hojas.error();
        return 1;
    }
    const QByteArray datos = serializarHojas(*hojas);
    if (salida.write(datos) != datos.size()) {
        *error = QStringLiteral("No se pudo entregar el resultado de la lectura: %1")
                     .arg(salida.errorString());
        return 1;
    }
    return 0;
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

// Entrega los bytes al lector ya iniciado y espera las hojas.
std::expected<QList<Hoja>, QString> leerConProceso(QProcess &p, const QByteArray &bytes,
                                                   const std::atomic<bool> *cancelada,
                                                   const ProgramaLector &lector)
{
    p.write(bytes);
    p.closeWriteChannel();

    const QDeadlineTimer plazo(lector.limiteMs);
    QByteArray respuesta;
    // Se espera en pasos cortos para atender la cancelación y el plazo; lo que el lector
    // escribe se va sacando para que no se llene la tubería.
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(50);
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
    return leerConProceso(p, bytes, cancelada, lector);
}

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
