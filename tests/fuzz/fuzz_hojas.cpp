// Objetivo de libFuzzer para la lectura de planillas y el reconocimiento del itemizado.
//
// Una entrada que empieza como zip o como XLS se lee tal cual. Cualquier otra se toma como
// partes XML separadas por "@" (hoja, textos compartidos, libro, relaciones del libro) y
// se empaqueta en un XLSX sin comprimir: así las mutaciones llegan al XML y no se pierden en
// los datos comprimidos.

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "core/budget/importacion/libro_partidas.h"

#include <QByteArrayList>

#include <cstdint>
#include <zlib.h>

using namespace zarvo::budget;

namespace {

// Builds a workbook from the fuzz input and runs sheet reading, header detection, row conversion
// and item extraction over it. LLVMFuzzerTestOneInput either passes the bytes on or has
// libroDesdePartes split them and zipSinComprimir wrap them in a container. The two little endian
// writers append fields one after another, so the order of the calls is the byte layout of the zip
// records. No state is kept from one input to the next.
void poner16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

// The low half goes first, so 0x04034b50 ends up as the bytes 50 4B 03 04, which is the "PK" mark
// a zip starts with.
void poner32(QByteArray &b, quint32 v)
{
    poner16(b, quint16(v & 0xFFFF));
    poner16(b, quint16(v >> 16));
}

// Zip con las partes guardadas sin comprimir.
QByteArray zipSinComprimir(const QList<std::pair<QByteArray, QByteArray>> &partes)
{
    QByteArray zip, central;
    for (const auto &[nombre, datos] : partes) {
        // The parts are stored as they are, so the checksum runs over the same bytes that are
        // written. A wrong value would let a reader that checks it discard the part before its XML
        // is parsed.
        const quint32 crc = quint32(
            crc32(0, reinterpret_cast<const Bytef *>(datos.constData()), uInt(datos.size())));
        // Taken before the local header is appended, because the central entry must point at the
        // start of that header. The first part gets 0.
        const quint32 desplazamiento = quint32(zip.size());
        poner32(zip, 0x04034b50);
        poner16(zip, 20);
        poner16(zip, 0);
        poner16(zip, 0); // sin comprimir
        poner32(zip, 0);
        poner32(zip, crc);
        // Compressed size and real size are equal because nothing is compressed.
        poner32(zip, quint32(datos.size()));
        poner32(zip, quint32(datos.size()));
        poner16(zip, quint16(nombre.size()));
        poner16(zip, 0);
        zip += nombre + datos;

        // The central entry repeats the checksum, sizes and name length of the local header. Both
        // must agree, so they come from the same variables in the same pass.
        poner32(central, 0x02014b50);
        poner16(central, 20);
        poner16(central, 20);
        poner16(central, 0);
        poner16(central, 0);
        poner32(central, 0);
        poner32(central, crc);
        poner32(central, quint32(datos.size()));
        poner32(central, quint32(datos.size()));
        poner16(central, quint16(nombre.size()));
        poner16(central, 0);
        poner16(central, 0);
        poner16(central, 0);
        poner16(central, 0);
        poner32(central, 0);
        poner32(central, desplazamiento);
        central += nombre;
    }
    // Must be read before the directory is appended, since the end record needs the position where
    // the directory begins.
    const quint32 inicioCentral = quint32(zip.size());
    zip += central;
    poner32(zip, 0x06054b50);
    poner16(zip, 0);
    poner16(zip, 0);
    // Entries on this disk and entries in total, the same number because the archive is a single
    // piece.
    poner16(zip, quint16(partes.size()));
    poner16(zip, quint16(partes.size()));
    poner32(zip, quint32(central.size()));
    poner32(zip, inicioCentral);
    poner16(zip, 0);
    return zip;
}

QByteArray libroDesdePartes(const QByteArray &entrada)
{
    const QByteArrayList p = entrada.split('@');
    const auto parte = [&](qsizetype i, const char *porDefecto) {
        // A part that is absent takes its default, but one that is present and empty stays empty.
        // With "A@@B" the sheet is A, the shared strings are empty, the workbook is B and the
        // relations are the default ones.
        return i < p.size() ? p[i] : QByteArray(porDefecto);
    };
    return zipSinComprimir({
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         parte(
             2,
             R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="H" sheetId="1" r:id="rId1"/></sheets></workbook>)")},
        {"xl/_rels/workbook.xml.rels",
         parte(
             3,
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)")},
        {"xl/worksheets/sheet1.xml", parte(0, "")},
        {"xl/sharedStrings.xml", parte(1, "<sst/>")},
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    // fromRawData does not copy, so the array is valid just while the caller's buffer is, which
    // covers this call.
    const QByteArray entrada
        = QByteArray::fromRawData(reinterpret_cast<const char *>(datos), qsizetype(tam));
    const bool crudo = entrada.startsWith("PK") || entrada.startsWith("\xD0\xCF\x11\xE0");
    const auto hojas = leerHojas(crudo ? entrada : libroDesdePartes(entrada));
    // Rejecting a malformed book is a normal outcome, so it ends the run without a trap.
    if (!hojas)
        return 0;
    for (const Hoja &h : *hojas) {
        const DeteccionEncabezado d = detectarEncabezado(h.filas);
        const auto lineas = filasALineas(h.filas, d.fila, d.mapeo);
        for (const auto &l : lineas)
            if (l.descripcion.isEmpty())
                __builtin_trap(); // una línea sin descripción no debe salir nunca
        // first() needs a list with at least one row, so sheets without rows skip the column
        // letter.
        if (!h.filas.isEmpty())
            (void)letraColumna(int(h.filas.first().size()));
    }
    (void)partidasDeHojas(*hojas);
    return 0;
}
