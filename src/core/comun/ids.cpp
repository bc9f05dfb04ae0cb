/*
 * Builds short random record ids; uniqueness rests on chance over 36^8, about 2.8 trillion,
 * combinations.
 */
#include "core/comun/ids.h"

#include <QRandomGenerator>

namespace zarvo::comun {

QString generarId()
{
    static constexpr char kDigitos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    char16_t id[8];
    auto *azar = QRandomGenerator::global();
    // bounded(36) excludes 36 itself, so the array's closing null character is never picked.
    for (auto &c : id)
        c = char16_t(kDigitos[azar->bounded(36)]);
    return QString(reinterpret_cast<const QChar *>(id), 8);
}

} // namespace zarvo::comun
