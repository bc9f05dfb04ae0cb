#pragma once
// Partes de un libro XLSX leídas del zip en memoria con minizip, en flujo y con topes: lo
// descomprimido no pasa de lo que el zip declara ni de kMaxBytesXml para el libro entero, y un
// texto desmesurado se corta antes de que el lector XML lo junte en memoria.

#include "core/budget/importacion/hojas.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <expected>
#include <memory>
#include <unzip.h>

namespace zarvo::budget::detalle {

// Tope de bytes seguidos sin '<' ni '>': un texto o un espacio entre marcas. El lector XML
// junta un texto entero antes de entregarlo, así que sin este tope una sola celda o un relleno
// de espacios ocupa toda la memoria. Una celda real (hasta 32.767 caracteres, aun escapados)
// queda muy por debajo.
inline constexpr qint64 kMaxTramoXml = 1 << 20;

// Mensajes de por qué no se pudo leer el libro.
QString mensajeDanado();
QString mensajeGrande();
QString mensajeTextoLargo();

// Por qué se dejó de leer una parte.
enum class FallaParte { Ninguna, Danada, Grande, TextoLargo };

// Una parte del zip abierta para leerla en flujo. Cuenta lo descomprimido mientras se infla:
// no puede pasar lo que el zip declara para la parte ni lo que le queda al libro entero, y
// corta un texto desmesurado antes de que el lector XML lo junte en memoria.
class ParteZip : public QIODevice
{
public:
    ParteZip(unzFile zip, qint64 declarado, qint64 *restanteLibro)
        : m_zip(zip)
        , m_declarado(declarado)
        , m_restante(restanteLibro)
    {
        open(QIODevice::ReadOnly);
    }
    ~ParteZip() override { unzCloseCurrentFile(m_zip); }

    bool isSequential() const override { return true; }
    bool fallo() const { return m_falla != FallaParte::Ninguna; }
    QString mensajeFalla() const
    {
        switch (m_falla) {
        case FallaParte::Grande:
            return mensajeGrande();
        case FallaParte::TextoLargo:
            return mensajeTextoLargo();
        default:
            return mensajeDanado();
        }
    }
    // Cierra la parte y dice si llegó entera y con su suma de control correcta.
    bool terminarBien()
    {
        // La suma de control solo se comprueba leyendo hasta el final.
        char resto[65536];
        for (qint64 n; !fallo() && (n = readData(resto, sizeof resto)) != 0;)
            if (n < 0)
                return false;
        if (fallo())
            return false;
        if (unzCloseCurrentFile(m_zip) != UNZ_OK) {
            m_falla = FallaParte::Danada;
            return false;
        }
        return true;
    }

protected:
    qint64 readData(char *datos, qint64 max) override
    {
        if (fallo())
            return -1;
        const int n = unzReadCurrentFile(m_zip, datos, unsigned(std::min<qint64>(max, 1 << 16)));
        if (n < 0)
            return fallar(FallaParte::Danada);
        m_leidos += n;
        *m_restante -= n;
        // Más bytes que los declarados: el zip miente sobre su contenido.
        if (m_leidos > m_declarado)
            return fallar(FallaParte::Danada);
        if (*m_restante < 0)
            return fallar(FallaParte::Grande);
        for (int i = 0; i < n; ++i) {
            if (datos[i] == '<' || datos[i] == '>')
                m_tramo = 0;
            else if (++m_tramo > kMaxTramoXml)
                return fallar(FallaParte::TextoLargo);
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 fallar(FallaParte falla)
    {
        m_falla = falla;
        return -1;
    }

    unzFile m_zip;
    qint64 m_declarado;
    qint64 *m_restante;
    qint64 m_leidos = 0;
    qint64 m_tramo = 0;
    FallaParte m_falla = FallaParte::Ninguna;
};

// Acceso de minizip a los bytes en memoria: el archivo nunca se vuelve a leer del disco.
struct MemoriaZip
{
    const QByteArray *bytes = nullptr;
    ZPOS64_T pos = 0;
};

class LibroXlsx
{
public:
    explicit LibroXlsx(const QByteArray &bytes);
    ~LibroXlsx()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    LibroXlsx(const LibroXlsx &) = delete;
    LibroXlsx &operator=(const LibroXlsx &) = delete;

    bool abierto() const { return m_zip != nullptr; }

    // Abre una parte para leerla; error vacío si no existe, o el motivo si no se puede leer.
    // Una parte que declara más de lo que le queda al libro se rechaza sin inflarla. Las
    // partes se nombran sin distinguir mayúsculas, como en el formato.
    std::expected<std::unique_ptr<ParteZip>, QString> abrirParte(const QString &parte)
    {
        unz_file_info64 info{};
        if (unzLocateFile(m_zip, parte.toUtf8().constData(), 2) != UNZ_OK
            || unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::unexpected(QString());
        if (info.uncompressed_size > ZPOS64_T(m_restante))
            return std::unexpected(mensajeGrande());
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return std::unexpected(mensajeDanado());
        return std::make_unique<ParteZip>(m_zip, qint64(info.uncompressed_size), &m_restante);
    }

    // Una parte pequeña entera (relaciones, libro). Error vacío si la parte no existe.
    std::expected<QByteArray, QString> leerParte(const QString &parte)
    {
        auto abierta = abrirParte(parte);
        if (!abierta)
            return std::unexpected(abierta.error());
        ParteZip *f = abierta->get();
        QByteArray datos;
        char bloque[65536];
        for (;;) {
            const qint64 n = f->read(bloque, sizeof bloque);
            if (n < 0)
                return std::unexpected(f->mensajeFalla());
            if (n == 0)
                break;
            datos.append(bloque, n);
        }
        if (!f->terminarBien())
            return std::unexpected(f->mensajeFalla());
        return datos;
    }

private:
    MemoriaZip m_memoria;
    unzFile m_zip = nullptr;
    qint64 m_restante = kMaxBytesXml; // lo que aún se puede descomprimir en todo el libro
};

} // namespace zarvo::budget::detalle
