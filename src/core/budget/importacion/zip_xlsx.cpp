/*
 * Lets minizip read an XLSX archive straight from a byte array already in memory, and builds the
 * messages shown when that reading fails. The constructor hands minizip a table of callbacks along
 * with the address of m_memoria, and the read, tell and seek callbacks share the position kept
 * there.
 */
#include "core/budget/importacion/zip_xlsx.h"

#include <cstring>

namespace zarvo::budget::detalle {

QString mensajeDanado()
{
    return QStringLiteral("El archivo XLSX está dañado o incompleto.");
}

QString mensajeGrande()
{
    return QStringLiteral("El archivo XLSX es demasiado grande para importarlo: su contenido "
                          "descomprimido pasa de %1 MB.")
        .arg(kMaxBytesXml >> 20);
}

QString mensajeTextoLargo()
{
    return QStringLiteral("El archivo XLSX tiene un texto de más de %1 MB seguido (en una celda "
                          "o entre celdas); no parece una planilla y no se importará.")
        .arg(kMaxTramoXml >> 20);
}

namespace {

voidpf abrirMemoria(voidpf opaco, const void *, int)
{
    return opaco;
}

uLong leerMemoria(voidpf, voidpf flujo, void *destino, uLong tam)
{
    auto *m = static_cast<MemoriaZip *>(flujo);
    const ZPOS64_T total = ZPOS64_T(m->bytes->size());
    // Copies no more than what is left after the position: with 100 bytes, position 90 and a
    // request of 32, it copies 10. At the end it yields 0.
    const ZPOS64_T n = m->pos >= total ? 0 : std::min<ZPOS64_T>(tam, total - m->pos);
    std::memcpy(destino, m->bytes->constData() + m->pos, size_t(n));
    m->pos += n;
    return uLong(n);
}

uLong escribirMemoria(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T posicionMemoria(voidpf, voidpf flujo)
{
    return static_cast<MemoriaZip *>(flujo)->pos;
}

long moverMemoria(voidpf, voidpf flujo, ZPOS64_T desplazamiento, int origen)
{
    auto *m = static_cast<MemoriaZip *>(flujo);
    const ZPOS64_T total = ZPOS64_T(m->bytes->size());
    ZPOS64_T base = 0;
    if (origen == ZLIB_FILEFUNC_SEEK_CUR)
        base = m->pos;
    else if (origen == ZLIB_FILEFUNC_SEEK_END)
        base = total;
    // The first test keeps the unsigned sum from wrapping round, and a rejected seek leaves the
    // position where it was.
    if (desplazamiento > total || base + desplazamiento > total)
        return -1;
    m->pos = base + desplazamiento;
    return 0;
}

int cerrarMemoria(voidpf, voidpf)
{
    return 0;
}

int errorMemoria(voidpf, voidpf)
{
    return 0;
}

} // namespace

// Keeps a pointer to `bytes`, so that array must outlive the object and stay unchanged while parts
// are read.
LibroXlsx::LibroXlsx(const QByteArray &bytes)
    : m_memoria{&bytes, 0}
{
    zlib_filefunc64_def funciones{abrirMemoria, leerMemoria,   escribirMemoria, posicionMemoria,
                                  moverMemoria, cerrarMemoria, errorMemoria,    &m_memoria};
    m_zip = unzOpen2_64("", &funciones);
}

} // namespace zarvo::budget::detalle
