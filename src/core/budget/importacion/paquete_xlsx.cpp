/*
 * Reads one part of an XLSX package, or rebuilds the package with some parts replaced, taking and
 * returning bytes in memory. Minizip works here on paths, so both operations first write the bytes
 * to a temporary folder that disappears on return. Rebuilding walks the entries in their original
 * order, compressing the replaced ones anew and copying the others still compressed. Failures come
 * back as a message and no partial package is returned.
 */
#include "core/budget/importacion/paquete_xlsx.h"

#include "core/budget/importacion/hojas.h"

#include <QFile>
#include <QTemporaryDir>

#include <unzip.h>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget::detalle {

namespace {

using Res = std::expected<QByteArray, QString>;

} // namespace

QString mensajeIlegible()
{
    return u"El archivo no es un libro XLSX legible (¿está dañado o protegido con "
           "contraseña?). No se escribió nada."_s;
}

// The keys of cambiadas must match the entry names exactly, including case. Parts can be replaced
// but not added: a key with no matching entry makes the whole operation fail.
Res reescribirZip(const QByteArray &original, const QHash<QString, QByteArray> &cambiadas)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::unexpected(
            u"No se pudo crear una carpeta temporal: %1"_s.arg(dir.errorString()));
    const QString rutaOriginal = dir.filePath(u"original.xlsx"_s);
    const QString rutaCopia = dir.filePath(u"copia.xlsx"_s);
    {
        // The inner scope closes the file, which puts all its bytes on disk before minizip opens
        // it.
        QFile f(rutaOriginal);
        if (!f.open(QIODevice::WriteOnly) || f.write(original) != original.size())
            return std::unexpected(u"No se pudo preparar la copia: %1"_s.arg(f.errorString()));
    }
    unzFile uz = unzOpen64(QFile::encodeName(rutaOriginal).constData());
    if (!uz)
        return std::unexpected(mensajeIlegible());
    zipFile zf = zipOpen64(QFile::encodeName(rutaCopia).constData(), APPEND_STATUS_CREATE);
    if (!zf) {
        unzClose(uz);
        return std::unexpected(u"No se pudo escribir la copia en una carpeta temporal."_s);
    }
    // Holds the first failure. Errors inside the loop are stored here instead of returned, so
    // control still reaches the calls that close both archives.
    QString error;
    QSet<QString> escritas;
    char nombre[4096];
    QByteArray bloque(1 << 16, Qt::Uninitialized);
    for (int r = unzGoToFirstFile(uz); r == UNZ_OK && error.isEmpty(); r = unzGoToNextFile(uz)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uz, &info, nombre, sizeof nombre, nullptr, 0, nullptr, 0)
            != UNZ_OK) {
            error = mensajeIlegible();
            break;
        }
        // Bit 0 of the zip flags marks an encrypted entry.
        if (info.flag & 1) {
            error = u"El libro tiene partes cifradas; no se puede escribir en él."_s;
            break;
        }
        zip_fileinfo zi{};
        // Carries the entry's date and attributes over to the copy, for replaced parts too.
        zi.dosDate = info.dosDate;
        zi.internal_fa = info.internal_fa;
        zi.external_fa = info.external_fa;
        const QString parte = QString::fromUtf8(nombre);
        // Sizes from 0xffffffff upwards do not fit the 32-bit zip fields and need the zip64 form.
        const bool zip64 = info.uncompressed_size >= 0xffffffffULL;
        const auto cambiada = cambiadas.constFind(parte);
        if (cambiada != cambiadas.constEnd()) {
            escritas.insert(parte);
            if (zipOpenNewFileInZip64(zf, nombre, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, cambiada->size() >= 0xffffffffLL)
                    != ZIP_OK
                || zipWriteInFileInZip(zf, cambiada->constData(), unsigned(cambiada->size()))
                       != ZIP_OK
                || zipCloseFileInZip(zf) != ZIP_OK)
                error = u"No se pudo escribir la parte «%1» de la copia."_s.arg(parte);
            continue;
        }
        int metodo = 0, nivel = 0;
        // The final 1 asks for raw mode: reads return the compressed bytes as stored, and metodo
        // and nivel receive the values the new entry must declare.
        if (unzOpenCurrentFile2(uz, &metodo, &nivel, 1) != UNZ_OK) {
            error = mensajeIlegible();
            break;
        }
        if (zipOpenNewFileInZip2_64(zf, nombre, &zi, nullptr, 0, nullptr, 0, nullptr, metodo, nivel,
                                    1, zip64)
            != ZIP_OK) {
            error = u"No se pudo escribir la parte «%1» de la copia."_s.arg(parte);
        } else {
            for (;;) {
                const int n = unzReadCurrentFile(uz, bloque.data(), unsigned(bloque.size()));
                if (n < 0) {
                    error = mensajeIlegible();
                    break;
                }
                if (n == 0)
                    break;
                if (zipWriteInFileInZip(zf, bloque.constData(), unsigned(n)) != ZIP_OK) {
                    error = u"No se pudo escribir la parte «%1» de la copia."_s.arg(parte);
                    break;
                }
            }
            // With raw data minizip cannot work out the uncompressed size or the CRC, so both are
            // taken from the original entry. The close runs even after a failed copy, and the
            // isEmpty test keeps the earlier message.
            if (zipCloseFileInZipRaw64(zf, info.uncompressed_size, info.crc) != ZIP_OK
                && error.isEmpty())
                error = u"No se pudo escribir la parte «%1» de la copia."_s.arg(parte);
        }
        unzCloseCurrentFile(uz);
    }
    unzClose(uz);
    // Writes the central directory, without which the copy is not a readable zip; it also releases
    // the handle, so it runs after errors as well.
    if (zipClose(zf, nullptr) != ZIP_OK && error.isEmpty())
        error = u"No se pudo terminar la copia del libro."_s;
    // With two parts requested and only one found in the package, the sizes are 1 and 2 and the
    // copy is rejected.
    if (error.isEmpty() && escritas.size() != cambiadas.size())
        error = mensajeIlegible();
    if (!error.isEmpty())
        return std::unexpected(error);
    QFile copia(rutaCopia);
    if (!copia.open(QIODevice::ReadOnly))
        return std::unexpected(u"No se pudo leer la copia: %1"_s.arg(copia.errorString()));
    return copia.readAll();
}

// Extracts a single part whole. Unlike reescribirZip, the lookup ignores case, which is what the 2
// passed to unzLocateFile means. A missing part, one over kMaxBytesXml and a damaged one all give
// the same message.
Res leerParte(const QByteArray &original, const QString &parte)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"original.xlsx"_s);
    {
        QFile f(ruta);
        if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(original) != original.size())
            return std::unexpected(u"No se pudo preparar la lectura del libro."_s);
    }
    unzFile uz = unzOpen64(QFile::encodeName(ruta).constData());
    if (!uz)
        return std::unexpected(mensajeIlegible());
    unz_file_info64 info{};
    QByteArray datos;
    const bool ok
        = unzLocateFile(uz, parte.toUtf8().constData(), 2) == UNZ_OK
          && unzGetCurrentFileInfo64(uz, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK
          && info.uncompressed_size <= ZPOS64_T(kMaxBytesXml) && unzOpenCurrentFile(uz) == UNZ_OK;
    if (ok) {
        datos.resize(qsizetype(info.uncompressed_size));
        const int n = unzReadCurrentFile(uz, datos.data(), unsigned(datos.size()));
        char resto;
        // The part must fill the buffer exactly, and one further read must report the end of the
        // data.
        const bool completo = n == datos.size() && unzReadCurrentFile(uz, &resto, 1) == 0;
        // Minizip compares the CRC on closing, and only once the entry has been read to its end,
        // so this has to follow the reads.
        const bool crc = unzCloseCurrentFile(uz) == UNZ_OK;
        if (!completo || !crc)
            datos = QByteArray();
        else if (datos.isNull())
            datos = QByteArray(""); // parte vacía, pero presente
    }
    unzClose(uz);
    // A null array stands for failure and an empty one for a part with no content, so the test
    // must be isNull and not isEmpty.
    if (!ok || datos.isNull())
        return std::unexpected(mensajeIlegible());
    return datos;
}

} // namespace zarvo::budget::detalle
