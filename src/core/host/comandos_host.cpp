#include "host/comandos_host.h"

#include "host/aplicacion.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zarvo::host {

namespace {

QString textoError(const std::error_code &ec)
{
    return QString::fromLocal8Bit(ec.message()) + u" (error " + QString::number(ec.value())
           + u')';
}

QString textoErrno(int numero)
{
    return textoError(std::error_code(numero, std::generic_category()));
}

fs::path rutaFs(const QString &p)
{
#ifdef _WIN32
    return fs::path(p.toStdWString());
#else
    return fs::path(QFile::encodeName(p).toStdString());
#endif
}

std::FILE *abrir(const QString &path, const char *modo)
{
#ifdef _WIN32
    const std::wstring m(modo, modo + std::strlen(modo));
    return ::_wfopen(path.toStdWString().c_str(), m.c_str());
#else
    return std::fopen(QFile::encodeName(path).constData(), modo);
#endif
}

Hecho escribirBytes(const QString &path, const char *datos, qsizetype n)
{
    errno = 0;
    std::FILE *f = abrir(path, "wb");
    if (!f)
        return std::unexpected(textoErrno(errno ? errno : EIO));
    if (n > 0 && std::fwrite(datos, 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
        const int e = errno ? errno : EIO;
        std::fclose(f);
        return std::unexpected(textoErrno(e));
    }
    if (std::fclose(f) != 0)
        return std::unexpected(textoErrno(errno ? errno : EIO));
    return {};
}

} // namespace

Hecho escribir_archivo(const QString &path, const QByteArray &datos)
{
    return escribirBytes(path, datos.constData(), datos.size());
}

Hecho save_text_file(const QString &path, const QString &contents)
{
    std::error_code ec;
    const fs::path padre = rutaFs(path).parent_path();
    if (!padre.empty())
        fs::create_directories(padre, ec); // un fallo aquí lo informa la escritura
    const QByteArray utf8 = contents.toUtf8();
    return escribirBytes(path, utf8.constData(), utf8.size());
}

Resultado<QString> read_text_file(const QString &path)
{
    errno = 0;
    std::FILE *f = abrir(path, "rb");
    if (!f)
        return std::unexpected(textoErrno(errno ? errno : EIO));
    QByteArray bytes;
    char bloque[65536];
    for (;;) {
        const size_t leidos = std::fread(bloque, 1, sizeof bloque, f);
        bytes.append(bloque, static_cast<qsizetype>(leidos));
        if (leidos < sizeof bloque) {
            if (std::ferror(f)) {
                const int e = errno ? errno : EIO;
                std::fclose(f);
                return std::unexpected(textoErrno(e));
            }
            break;
        }
    }
    std::fclose(f);
    QStringDecoder decodificador(QStringDecoder::Utf8);
    QString texto = decodificador.decode(bytes);
    if (decodificador.hasError())
        return std::unexpected(textoErrno(EILSEQ));
    return texto;
}

Hecho ensure_dir(const QString &path)
{
    std::error_code ec;
    const fs::path ruta = rutaFs(path);
    fs::create_directories(ruta, ec);
    if (ec) {
        // create_directories puede fallar por una carrera con otra creación: vale si existe.
        std::error_code ec2;
        if (fs::is_directory(ruta, ec2))
            return {};
        return std::unexpected(textoError(ec));
    }
    return {};
}

Resultado<QStringList> list_dir(const QString &path)
{
    std::error_code ec;
    fs::directory_iterator it(rutaFs(path), ec);
    if (ec)
        return std::unexpected(textoError(ec));
    QStringList nombres;
    for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
        if (ec)
            break;
#ifdef _WIN32
        nombres.append(QString::fromStdWString(it->path().filename().wstring()));
#else
        const std::string crudo = it->path().filename().string();
        QStringDecoder d(QStringDecoder::Utf8);
        const QString nombre = d.decode(QByteArrayView(crudo.data(), qsizetype(crudo.size())));
        if (!d.hasError())
            nombres.append(nombre);
#endif
    }
    return nombres;
}

Hecho delete_file(const QString &path)
{
#ifdef _WIN32
    const int r = ::_wunlink(path.toStdWString().c_str());
#else
    const int r = ::unlink(QFile::encodeName(path).constData());
#endif
    if (r == 0)
        return {};
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR)
        return {};
    return std::unexpected(textoErrno(e));
}

namespace {
AbridorArchivos &abridorArchivos()
{
    static AbridorArchivos abridor;
    return abridor;
}
} // namespace

void fijarAbridorArchivos(AbridorArchivos abridor)
{
    abridorArchivos() = std::move(abridor);
}

Hecho open_file(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::unexpected(textoErrno(ENOENT));
    // Siempre una URL file:// del camino absoluto: el abridor lo trata como archivo.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (const AbridorArchivos &abridor = abridorArchivos()) {
        if (!abridor(url))
            return std::unexpected(textoErrno(ECHILD));
        return {};
    }
#if defined(_WIN32)
    // Sin interfaz no hay forma de abrirlo en Windows sin pasar por cmd: no se intenta.
    return std::unexpected(textoErrno(ENOSYS));
#else
#if defined(__APPLE__)
    const QString programa = QStringLiteral("open");
#else
    const QString programa = QStringLiteral("xdg-open");
#endif
    if (QStandardPaths::findExecutable(programa).isEmpty())
        return std::unexpected(textoErrno(ENOENT));
    // El camino va como un solo argumento, sin intérprete de por medio.
    if (!QProcess::startDetached(programa, {url.toLocalFile()}))
        return std::unexpected(textoErrno(ECHILD));
    return {};
#endif
}

QString app_version()
{
    return versionAplicacion();
}

} // namespace zarvo::host
