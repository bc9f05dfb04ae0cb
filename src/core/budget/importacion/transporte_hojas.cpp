// Las hojas leídas, de ida y vuelta entre el proceso lector y quien lo lanzó: el formato de la
// respuesta y el lado del lector (zarvo-cli leer-planilla).

#include "core/budget/importacion/lector_aparte.h"

#include <QIODevice>

#include <cstring>

namespace zarvo::budget {

namespace {

// "ZHJ4": una cabecera con la marca y el largo de lo que sigue, y después los valores tal como
// están en memoria (los dos procesos corren en la misma máquina). Con el largo anunciado, quien
// lee sabe cuándo llegó todo sin esperar a que el lector termine.
constexpr quint32 kMarca = 0x5A484A34;
constexpr qsizetype kCabecera = sizeof(quint32) + sizeof(quint64);
// Un texto que ya viajó (los de la tabla compartida de un XLSX se repiten en muchas celdas)
// va como su número de orden entre los textos enviados, y al llegar comparte los datos.
enum TipoCelda : quint8 { Vacia, Numero, Texto, Logico, TextoRepetido };

class Escritura
{
public:
    explicit Escritura(QByteArray &destino)
        : m_b(destino)
    {}
    template<typename T>
    void valor(T v)
    {
        m_b.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    void texto(const QString &t)
    {
        valor(quint32(t.size()));
        m_b.append(reinterpret_cast<const char *>(t.constData()),
                   t.size() * qsizetype(sizeof(QChar)));
    }

private:
    QByteArray &m_b;
};

// Cada lectura comprueba que quedan bytes; una respuesta dañada o corta deja `ok` en falso y
// nunca pide más memoria de la que trae.
class Lectura
{
public:
    Lectura(const char *inicio, const char *fin)
        : m_p(inicio)
        , m_fin(fin)
    {}
    bool ok() const { return m_ok; }
    bool alFinal() const { return m_p == m_fin; }
    template<typename T>
    T valor()
    {
        T v{};
        if (!m_ok || m_fin - m_p < qsizetype(sizeof v)) {
            m_ok = false;
            return v;
        }
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }
    // Una cuenta de elementos que ocupan al menos `minimo` bytes cada uno.
    quint32 cuenta(qsizetype minimo)
    {
        const auto n = valor<quint32>();
        if (m_ok && qsizetype(n) > (m_fin - m_p) / minimo)
            m_ok = false;
        return m_ok ? n : 0;
    }
    QString texto()
    {
        const quint32 n = cuenta(sizeof(QChar));
        if (!m_ok)
            return {};
        QString t(qsizetype(n), Qt::Uninitialized);
        std::memcpy(t.data(), m_p, std::size_t(n) * sizeof(QChar));
        m_p += qsizetype(n) * qsizetype(sizeof(QChar));
        return t;
    }

private:
    const char *m_p;
    const char *m_fin;
    bool m_ok = true;
};

} // namespace

QByteArray serializarHojas(const QList<Hoja> &hojas)
{
    QByteArray datos;
    qsizetype estimado = kCabecera + 8;
    for (const Hoja &h : hojas)
        estimado += h.filas.size() * 64;
    datos.reserve(estimado);
    Escritura s(datos);
    // Dos celdas con los mismos datos de texto en memoria tienen el mismo texto.
    QHash<std::pair<const QChar *, qsizetype>, quint32> enviados;
    s.valor(kMarca);
    s.valor(quint64(0)); // el largo se completa al final
    s.valor(quint32(hojas.size()));
    for (const Hoja &h : hojas) {
        s.texto(h.nombre);
        s.valor(quint32(h.filas.size()));
        for (qsizetype i = 0; i < h.filas.size(); ++i) {
            const Fila &f = h.filas.at(i);
            s.valor(qint64(h.numeroFila(i)));
            s.valor(quint32(f.size()));
            for (const Celda &c : f) {
                switch (c.typeId()) {
                case QMetaType::Double:
                    s.valor(quint8(Numero));
                    s.valor(c.toDouble());
                    break;
                case QMetaType::QString: {
                    const auto &t = *static_cast<const QString *>(c.constData());
                    const std::pair clave{t.constData(), t.size()};
                    if (const auto it = enviados.constFind(clave); it != enviados.cend()) {
                        s.valor(quint8(TextoRepetido));
                        s.valor(*it);
                    } else {
                        enviados.insert(clave, quint32(enviados.size()));
                        s.valor(quint8(Texto));
                        s.texto(t);
                    }
                    break;
                }
                case QMetaType::Bool:
                    s.valor(quint8(Logico));
                    s.valor(quint8(c.toBool()));
                    break;
                default:
                    s.valor(quint8(Vacia));
                }
            }
        }
    }
    const quint64 largo = quint64(datos.size() - kCabecera);
    std::memcpy(datos.data() + sizeof(quint32), &largo, sizeof largo);
    return datos;
}

std::optional<qint64> largoAnunciado(const QByteArray &inicio)
{
    if (inicio.size() < kCabecera)
        return std::nullopt;
    Lectura s(inicio.constData(), inicio.constData() + kCabecera);
    const auto marca = s.valor<quint32>();
    const auto largo = s.valor<quint64>();
    if (marca != kMarca || largo > quint64(kMaxRespuesta))
        return std::nullopt;
    return kCabecera + qint64(largo);
}

std::optional<QList<Hoja>> deserializarHojas(const QByteArray &datos)
{
    const auto total = largoAnunciado(datos);
    if (!total || *total != datos.size())
        return std::nullopt;
    Lectura s(datos.constData() + kCabecera, datos.constData() + datos.size());
    // Lo mínimo que ocupa en la respuesta una hoja, una fila y una celda.
    const quint32 nHojas = s.cuenta(sizeof(quint32) * 2);
    QList<Hoja> hojas;
    hojas.reserve(nHojas);
    QList<QString> recibidos;
    for (quint32 i = 0; i < nHojas && s.ok(); ++i) {
        Hoja h;
        h.nombre = s.texto();
        const quint32 nFilas = s.cuenta(sizeof(qint64) + sizeof(quint32));
        h.filas.reserve(nFilas);
        h.numeros.reserve(nFilas);
        for (quint32 j = 0; j < nFilas && s.ok(); ++j) {
            const auto numero = s.valor<qint64>();
            if (numero < 1)
                return std::nullopt;
            h.numeros.append(numero);
            const quint32 nCeldas = s.cuenta(sizeof(quint8));
            Fila f;
            f.reserve(nCeldas);
            for (quint32 k = 0; k < nCeldas && s.ok(); ++k) {
                switch (s.valor<quint8>()) {
                case Numero:
                    f.append(s.valor<double>());
                    break;
                case Texto:
                    recibidos.append(s.texto());
                    f.append(recibidos.constLast());
                    break;
                case TextoRepetido: {
                    const auto n = s.valor<quint32>();
                    if (n >= quint32(recibidos.size()))
                        return std::nullopt;
                    f.append(recibidos.at(n));
                    break;
                }
                case Logico:
                    f.append(s.valor<quint8>() != 0);
                    break;
                case Vacia:
                    f.append(Celda());
                    break;
                default:
                    return std::nullopt;
                }
            }
            h.filas.append(std::move(f));
        }
        hojas.append(std::move(h));
    }
    if (!s.ok() || !s.alFinal())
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

} // namespace zarvo::budget
