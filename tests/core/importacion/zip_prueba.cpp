/*
 * Builds ZIP bytes in memory for tests with zlib and minizip. One function makes a large entry
 * cheaply: it compresses a single MiB of spaces, repeats that block and works out the size and CRC
 * as it goes. The other writes three fixed package parts plus the caller's sheet to a temporary
 * file and returns its bytes. Entries already compressed are stored raw with the size and CRC they
 * carry, so the caller decides what the ZIP declares.
 */
#include "tests/core/importacion/zip_prueba.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <zip.h>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::pruebas {

namespace {

// Comprime `datos` como deflate crudo. Con Z_FULL_FLUSH el resultado termina alineado y no
// mira hacia atrás: los bloques se pueden pegar uno tras otro.
QByteArray bloqueDeflate(const QByteArray &datos, int vaciado)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // The single deflate call must fit its whole output here; the 64 bytes beyond zlib's bound
    // leave room for the flush marker.
    QByteArray salida(qsizetype(deflateBound(&z, uLong(datos.size())) + 64), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(datos.constData()));
    z.avail_in = uInt(datos.size());
    z.next_out = reinterpret_cast<Bytef *>(salida.data());
    z.avail_out = uInt(salida.size());
    deflate(&z, vaciado);
    salida.resize(salida.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    return salida;
}

quint32 crcDe(const QByteArray &datos)
{
    return quint32(
        crc32(0, reinterpret_cast<const Bytef *>(datos.constData()), uInt(datos.size())));
}

} // namespace

ParteZipPrueba relleno(const QByteArray &nombre, const QByteArray &prefijo, int mebibytes)
{
    const QByteArray mib(1 << 20, ' ');
    const QByteArray bloque = bloqueDeflate(mib, Z_FULL_FLUSH);
    const quint32 crcMib = crcDe(mib);
    ParteZipPrueba p{nombre, bloqueDeflate(prefijo, Z_FULL_FLUSH), true, quint64(prefijo.size()),
                     crcDe(prefijo)};
    p.datos.reserve(p.datos.size() + bloque.size() * mebibytes + 2);
    for (int i = 0; i < mebibytes; ++i) {
        p.datos += bloque;
        // Derives the CRC of the joined data from both CRCs and the second length, without reading
        // the MiB again. A 10-byte prefix with 3 MiB ends with tamano 10 + 3 × 1048576 = 3145738.
        p.crc = quint32(crc32_combine(p.crc, crcMib, z_off_t(mib.size())));
        p.tamano += quint64(mib.size());
    }
    // Flushed blocks are not marked as last, so without this one the deflate stream would have no
    // end.
    p.datos += bloqueDeflate({}, Z_FINISH); // el bloque final, vacío
    return p;
}

QByteArray xlsxDeUnaHoja(const ParteZipPrueba &hoja)
{
    const QList<ParteZipPrueba> partes{
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="H" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        hoja,
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"libro.xlsx"_s);
    zipFile zip = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    bool ok = true;
    for (const auto &p : partes) {
        zip_fileinfo info{};
        // After the first failure the && chain skips the remaining parts.
        ok = ok
             && zipOpenNewFileInZip3_64(zip, p.nombre.constData(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, Z_DEFLATED, 1, p.desinflado ? 1 : 0, -MAX_WBITS, 9,
                                        Z_DEFAULT_STRATEGY, nullptr, 0,
                                        p.tamano > 0xFFFFFFFFu ? 1 : 0)
                    == ZIP_OK
             && zipWriteInFileInZip(zip, p.datos.constData(), unsigned(p.datos.size())) == ZIP_OK
             && (p.desinflado ? zipCloseFileInZipRaw64(zip, p.tamano, p.crc)
                              : zipCloseFileInZip(zip))
                    == ZIP_OK;
    }
    // zipClose stands on the left so that it runs even when a part failed; it also writes the
    // central directory, which must happen before the file is read back.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    QFile f(ruta);
    return ok && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zarvo::pruebas
