#include "core/host/comandos_host.h"

#include "core/host/aplicacion.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;

namespace zarvo::host {

namespace {

QString textoError(const std::error_code &ec)
{
    return QString::fromLocal8Bit(ec.message()) + u" (error " + QString::number(ec.value()) + u')';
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

#ifndef _WIN32
// write() completo: reintenta ante interrupciones y escrituras parciales.
bool escribirTodo(int fd, const char *datos, qsizetype n)
{
    while (n > 0) {
        const ssize_t r = ::write(fd, datos, static_cast<size_t>(n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (r == 0)
                errno = EIO;
            return false;
        }
        datos += r;
        n -= r;
    }
    return true;
}

// Permisos de un archivo nuevo: los habituales menos la máscara del proceso. La máscara se
// lee de /proc y no con umask(), que la cambiaría un instante para todos los hilos.
mode_t permisosNuevos()
{
    static const mode_t modo = [] {
        mode_t mascara = 022;
        if (std::FILE *f = std::fopen("/proc/self/status", "r")) {
            char linea[256];
            while (std::fgets(linea, sizeof linea, f))
                if (std::strncmp(linea, "Umask:", 6) == 0)
                    mascara = static_cast<mode_t>(std::strtoul(linea + 6, nullptr, 8));
            std::fclose(f);
        }
        return static_cast<mode_t>(0666 & ~mascara);
    }();
    return modo;
}

// Escribe en un destino que no es un archivo común (/dev/stdout, una tubería): no se puede
// reemplazar, se escribe en él.
Hecho escribirDirecto(const QByteArray &destino, const char *datos, qsizetype n)
{
    const int fd = ::open(destino.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(textoErrno(errno));
    const bool ok = escribirTodo(fd, datos, n);
    const int e = errno;
    if (::close(fd) != 0 && ok)
        return std::unexpected(textoErrno(errno));
    if (!ok)
        return std::unexpected(textoErrno(e));
    return {};
}
#endif

// Reemplazo atómico: los bytes van a un temporal oculto en la misma carpeta, se llevan al
// disco y recién entonces el temporal toma el nombre del destino. Si algo falla (disco
// lleno, sin permiso) el archivo anterior queda como estaba y el temporal se borra: nunca
// queda un archivo a medias ni uno de 0 bytes.
Hecho escribirBytes(const QString &path, const char *datos, qsizetype n)
{
#ifdef _WIN32
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos, n) != n || !f.commit())
        return std::unexpected(f.errorString());
    return {};
#else
    QByteArray destino = QFile::encodeName(path);
    struct stat info
    {
    };
    const bool existe = ::stat(destino.constData(), &info) == 0;
    if (existe && !S_ISREG(info.st_mode))
        return escribirDirecto(destino, datos, n);
    // Un enlace simbólico se conserva: se reemplaza el archivo al que apunta.
    if (existe) {
        if (char *real = ::realpath(destino.constData(), nullptr)) {
            destino = real;
            std::free(real);
        }
    }
    const qsizetype barra = destino.lastIndexOf('/');
    const QByteArray carpeta = destino.left(barra + 1);
    // El nombre del temporal se acorta para no pasar el largo máximo de un nombre.
    QByteArray temporal = carpeta + '.' + destino.mid(barra + 1).left(200) + ".XXXXXX";
    const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(textoErrno(errno));
    const auto fallar = [&](int e, bool abierto) -> Hecho {
        if (abierto)
            ::close(fd);
        ::unlink(temporal.constData());
        return std::unexpected(textoErrno(e ? e : EIO));
    };
    // Un archivo reemplazado conserva sus permisos; uno nuevo, los habituales.
    ::fchmod(fd, existe ? (info.st_mode & 07777) : permisosNuevos());
    if (!escribirTodo(fd, datos, n) || ::fsync(fd) != 0)
        return fallar(errno, true);
    if (::close(fd) != 0)
        return fallar(errno, false);
    if (::rename(temporal.constData(), destino.constData()) != 0)
        return fallar(errno, false);
    // El cambio de nombre llega al disco con la carpeta; si esto falla el archivo ya está
    // escrito y el reemplazo hecho, no hay nada que informar.
    if (const int dir
        = ::open(carpeta.isEmpty() ? "." : carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
#endif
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

Resultado<QByteArray> leer_texto_utf8(const QString &path)
{
    errno = 0;
    std::FILE *f = abrir(path, "rb");
    if (!f)
        return std::unexpected(textoErrno(errno ? errno : EIO));
    QByteArray bytes;
    // Con el tamaño a la vista se reserva de una vez, sin agrandar el búfer bloque a bloque
    // (solo en archivos comunes: una carpeta o un dispositivo no dicen un tamaño útil). Los
    // 64 bytes de más dejan que el lector de JSON recorra el texto sin copiarlo.
#ifndef _WIN32
    struct stat info
    {
    };
    if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
        && info.st_size < (qint64(1) << 31))
        bytes.reserve(qsizetype(info.st_size) + 64);
#endif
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
    if (!QByteArrayView(bytes).isValidUtf8())
        return std::unexpected(textoErrno(EILSEQ));
    return bytes;
}

Resultado<QString> read_text_file(const QString &path)
{
    const auto bytes = leer_texto_utf8(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return QString::fromUtf8(*bytes);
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
    QStringList nombres;
#ifdef _WIN32
    std::error_code ec;
    fs::directory_iterator it(rutaFs(path), ec);
    if (ec)
        return std::unexpected(textoError(ec));
    for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
        if (ec)
            break;
        nombres.append(QString::fromStdWString(it->path().filename().wstring()));
    }
#else
    DIR *carpeta = ::opendir(QFile::encodeName(path).constData());
    if (!carpeta)
        return std::unexpected(textoErrno(errno));
    // Una entrada que no se deja leer se salta y la lista sigue; solo una carpeta que falla
    // una y otra vez (desmontada, dañada) corta la lista con lo leído hasta ahí.
    int fallosSeguidos = 0;
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(carpeta);
        if (!e) {
            if (errno == 0 || ++fallosSeguidos > 8)
                break;
            continue;
        }
        fallosSeguidos = 0;
        const QByteArrayView crudo(e->d_name);
        if (crudo == "." || crudo == "..")
            continue;
        QStringDecoder d(QStringDecoder::Utf8);
        const QString nombre = d.decode(crudo);
        if (!d.hasError())
            nombres.append(nombre);
    }
    ::closedir(carpeta);
#endif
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
Abridor &abridorInstalado()
{
    static Abridor abridor;
    return abridor;
}
} // namespace

void fijarAbridor(Abridor abridor)
{
    abridorInstalado() = std::move(abridor);
}

Hecho open_file(const QString &path)
{
    // Nunca por un intérprete de órdenes: una ruta con «&», comillas o «$(…)» es un nombre
    // de archivo, no una orden.
    if (const Abridor &abridor = abridorInstalado()) {
        if (!abridor(path))
            return std::unexpected(textoErrno(ECHILD));
        return {};
    }
#if defined(_WIN32)
    return std::unexpected(textoErrno(ENOSYS)); // en Windows solo con el abridor del escritorio
#else
#if defined(__APPLE__)
    const QString programa = QStringLiteral("open");
#else
    const QString programa = QStringLiteral("xdg-open");
#endif
    if (QStandardPaths::findExecutable(programa).isEmpty())
        return std::unexpected(textoErrno(ENOENT));
    // La ruta va como un solo argumento del programa, que se ejecuta sin intérprete.
    if (!QProcess::startDetached(programa, {path}))
        return std::unexpected(textoErrno(ECHILD));
    return {};
#endif
}

QString explicarError(const QString &error)
{
    static const QRegularExpression codigo(u"\\(error (\\d+)\\)$"_s);
    const QRegularExpressionMatch m = codigo.match(error);
    QString frase;
    switch (m.hasMatch() ? m.captured(1).toInt() : 0) {
    case ENOENT:
        frase = u"El archivo o la carpeta no existe: revise la ruta."_s;
        break;
    case EACCES:
    case EPERM:
        frase = u"No tiene permiso para usar ese archivo o carpeta: elija otra ubicación o "
                "revise los permisos."_s;
        break;
    case ENOSPC:
    case EDQUOT:
        frase = u"No hay espacio en el disco: libere espacio y vuelva a intentarlo. Un archivo "
                "que ya existía quedó como estaba."_s;
        break;
    case EROFS:
        frase = u"El disco es de solo lectura: elija otra ubicación."_s;
        break;
    case EISDIR:
        frase = u"La ruta es una carpeta, no un archivo."_s;
        break;
    case ENOTDIR:
        frase = u"Una parte de la ruta no es una carpeta: revise la ruta."_s;
        break;
    case ENAMETOOLONG:
        frase = u"El nombre o la ruta es demasiado largo: use uno más corto."_s;
        break;
    case EFBIG:
        frase = u"El archivo es demasiado grande para ese disco."_s;
        break;
    case EILSEQ:
        frase = u"El archivo no es texto UTF-8: revise que sea el archivo correcto."_s;
        break;
    case EIO:
        frase = u"El disco falló al leer o escribir: revise que esté conectado y vuelva a "
                "intentarlo."_s;
        break;
    default:
        frase = u"El sistema no permitió la operación con el archivo."_s;
        break;
    }
    return frase + u" (Detalle: "_s + error + u')';
}

QString app_version()
{
    return versionAplicacion();
}

} // namespace zarvo::host
