#include "core/collab/nube.h"

#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::collab {

namespace {
constexpr char kAlfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr char kClaveHuella[] = "kv_huella_dispositivo";

QString aleatorio(int n)
{
    static constexpr char kDigitos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(QLatin1Char(kDigitos[QRandomGenerator::system()->bounded(36)]));
    return s;
}
} // namespace

QString generarCodigo()
{
    // Cinco bytes de la fuente del sistema (criptográfica); cada uno módulo 32.
    quint8 bytes[5];
    for (quint8 &b : bytes)
        b = quint8(QRandomGenerator::system()->generate() & 0xFF);
    QString codigo = u"ZARVO-"_s;
    for (quint8 b : bytes)
        codigo.append(QLatin1Char(kAlfabeto[b % 32]));
    return codigo;
}

std::optional<QString> normalizarCodigo(const QString &escrito)
{
    static const QRegularExpression forma(u"^ZARVO-[A-Z0-9]{5}$"_s);
    const QString c = escrito.trimmed().toUpper();
    if (!forma.match(c).hasMatch())
        return std::nullopt;
    return c;
}

QString nuevaRevision()
{
    return aleatorio(12);
}

QString hashTextoJson(const QByteArray &json)
{
    // djb2 sobre las unidades UTF-16 del texto, decodificando el UTF-8 al vuelo (sin armar
    // un QString del doble de tamaño). Un byte inválido cuenta como U+FFFD, igual que fromUtf8.
    quint32 h = 5381;
    const auto *p = reinterpret_cast<const unsigned char *>(json.constData());
    const auto *fin = p + json.size();
    // Ocho bytes ASCII seguidos entran de una vez: h·33⁸ + Σ bᵢ·33⁷⁻ⁱ (todo módulo 2³²) da lo
    // mismo que ocho pasos, sin que cada byte espere al anterior.
    constexpr auto potencia = [](int n) {
        quint32 r = 1;
        while (n-- > 0)
            r *= 33u;
        return r;
    };
    constexpr quint32 k33[9] = {potencia(0), potencia(1), potencia(2), potencia(3), potencia(4),
                                potencia(5), potencia(6), potencia(7), potencia(8)};
    while (p < fin) {
        quint64 ocho;
        if (fin - p >= 8 && (std::memcpy(&ocho, p, 8), (ocho & 0x8080808080808080ull) == 0)) {
            h = h * k33[8] + p[0] * k33[7] + p[1] * k33[6] + p[2] * k33[5] + p[3] * k33[4]
                + p[4] * k33[3] + p[5] * k33[2] + p[6] * k33[1] + p[7];
            p += 8;
            continue;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            h = h * 33u + b;
            ++p;
            continue;
        }
        const int largo = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (largo == 0 || fin - p < largo) {
            h = h * 33u + 0xFFFDu;
            ++p;
            continue;
        }
        char32_t cp = b & (0x7F >> largo);
        bool valido = true;
        for (int i = 1; i < largo; ++i) {
            valido = valido && (p[i] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!valido) {
            // Lo mismo que hace el decodificador de Qt: se repite desde el byte siguiente.
            const QString t = QString::fromUtf8(reinterpret_cast<const char *>(p), fin - p);
            for (const QChar c : t)
                h = h * 33u + c.unicode();
            break;
        }
        p += largo;
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            h = h * 33u + (0xD800u + (cp >> 10));
            h = h * 33u + (0xDC00u + (cp & 0x3FF));
        } else {
            h = h * 33u + cp;
        }
    }
    return QString::number(h);
}

QString hashProyecto(const budget::Presupuesto &doc)
{
    return hashTextoJson(budget::presupuestoATexto(doc, true));
}

QString tiempoRelativo(qint64 msDesde)
{
    const qint64 s = std::max<qint64>(0, std::llround(double(msDesde) / 1000.0));
    if (s < 5)
        return u"recién"_s;
    if (s < 60)
        return u"hace %1 s"_s.arg(s);
    if (s < 3600)
        return u"hace %1 min"_s.arg(std::llround(double(s) / 60.0));
    return u"hace %1 h"_s.arg(std::llround(double(s) / 3600.0));
}

QString isoUtc(qint64 msEpoca)
{
    return QDateTime::fromMSecsSinceEpoch(msEpoca, Qt::UTC).toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
}

IdentidadColaborador identidadActual(comun::AlmacenAjustes &ajustes)
{
    IdentidadColaborador yo;
    yo.nombre = config::nombreUsuario(config::leerPerfil(&ajustes));
    yo.email = config::leerPerfil(&ajustes).extra.value("email"_L1).toString().trimmed().toLower();
    const auto guardada = ajustes.leer(QLatin1StringView(kClaveHuella));
    static const QRegularExpression valida(u"^[a-z0-9]{8,32}$"_s);
    if (guardada && valida.match(*guardada).hasMatch()) {
        yo.huella = *guardada;
    } else {
        const QString nueva = aleatorio(16);
        ajustes.escribir(QLatin1StringView(kClaveHuella), nueva);
        // Si el almacén no pudo guardarla, la presencia usa "local".
        yo.huella = ajustes.leer(QLatin1StringView(kClaveHuella)).value_or(u"local"_s);
    }
    return yo;
}

} // namespace zarvo::collab
