#include "collab/nube.h"

#include "config/config_empresa.h"
#include "store/almacen_ajustes.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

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
    // djb2 sobre las unidades UTF-16 del texto.
    quint32 h = 5381;
    const QString texto = QString::fromUtf8(json);
    for (const QChar c : texto)
        h = h * 33u + c.unicode();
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
    return QDateTime::fromMSecsSinceEpoch(msEpoca, Qt::UTC)
        .toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
}

IdentidadColaborador identidadActual(store::AlmacenAjustes &ajustes)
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
