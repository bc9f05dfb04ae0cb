/*
 * Decides whether a manifest offers something newer for a platform, and computes download
 * progress. Versions are split into numeric components, compared position by position, and only a
 * newer one leads to looking up the package under the platform key. That key has the
 * "system-architecture" form built by objetivoActual.
 */
#include "core/update/manifiesto_version.h"

#include <QList>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::update {

namespace {

// Turns "v1.2.0-beta" into 1, 2, 0. An empty component, as in "1..2", or a number that overflows
// 64 bits makes the whole version unusable.
std::optional<QList<qulonglong>> componentes(const QString &version)
{
    QString v = version.trimmed();
    if (v.startsWith(u'v'))
        v.remove(0, 1);
    // Lo que sigue a "-" o "+" (prelanzamiento, compilación) no se compara.
    const qsizetype corte = v.indexOf(QRegularExpression(u"[-+]"_s));
    if (corte >= 0)
        v.truncate(corte);
    if (v.isEmpty())
        return std::nullopt;
    QList<qulonglong> r;
    for (const QString &p : v.split(u'.')) {
        bool ok = false;
        const qulonglong n = p.toULongLong(&ok);
        if (!ok || p.isEmpty() || !p.front().isDigit())
            return std::nullopt;
        r.append(n);
    }
    return r;
}

} // namespace

QString objetivoActual()
{
    QString so = QSysInfo::productType() == u"windows"_s ? u"windows"_s
                 : QSysInfo::kernelType() == u"darwin"_s ? u"darwin"_s
                                                         : u"linux"_s;
    QString arq = QSysInfo::currentCpuArchitecture();
    // Different names for one architecture are unified so the key matches the manifest's: "arm64"
    // becomes "aarch64". Other names pass unchanged.
    if (arq == u"x86_64"_s || arq == u"amd64"_s)
        arq = u"x86_64"_s;
    else if (arq == u"arm64"_s)
        arq = u"aarch64"_s;
    return so + u'-' + arq;
}

std::optional<int> compararVersiones(const QString &a, const QString &b)
{
    auto ca = componentes(a);
    auto cb = componentes(b);
    if (!ca || !cb)
        return std::nullopt;
    // "1.2" against "1.2.1" compares 0 with 1 at the third position and gives -1; "1.2.10" beats
    // "1.2.9" because 10 > 9 as numbers.
    const qsizetype n = std::max(ca->size(), cb->size());
    for (qsizetype i = 0; i < n; ++i) {
        const qulonglong x = i < ca->size() ? ca->at(i) : 0;
        const qulonglong y = i < cb->size() ? cb->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::expected<std::optional<InfoActualizacion>, QString>
actualizacionDisponible(const ManifiestoVersion &m, const QString &versionActual,
                        const QString &objetivo)
{
    const auto cmp = compararVersiones(m.version, versionActual);
    if (!cmp)
        return std::unexpected(u"Número de versión no comparable."_s);
    // Checked before the platform, so a missing package is an error only when the version is
    // newer.
    if (*cmp <= 0)
        return std::optional<InfoActualizacion>{};
    const auto it = m.platforms.constFind(objetivo);
    if (it == m.platforms.cend() || it->url.isEmpty() || it->signature.isEmpty())
        return std::unexpected(u"El manifiesto no trae paquete para esta plataforma."_s);
    return std::optional<InfoActualizacion>{InfoActualizacion{m.version, m.notes, m.pubDate, *it}};
}

void ProgresoDescarga::avance(std::optional<qint64> chunkLength)
{
    m_recibido += chunkLength.value_or(0);
    // Skipping an unknown total avoids dividing by zero. The cap covers receiving more than
    // announced: 150 bytes of 100 stay at 100.
    if (m_total > 0)
        m_porcentaje = int(std::min<qint64>(
            100, qint64(std::llround(double(m_recibido) / double(m_total) * 100.0))));
}

} // namespace zarvo::update
