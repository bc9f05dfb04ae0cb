/*
 * Reads Minisign public keys and signatures and checks content against them with libsodium.
 * leerClavePublica and leerFirma enforce the exact sizes, which the verifier relies on when it
 * hands raw pointers to the library. VerificadorMinisign takes bytes through agregar in as many
 * pieces as needed, and a single call to terminar gives the verdict; verificarArchivo drives that
 * sequence from disk. A result is valid only if the key ids match, the content signature verifies
 * and the global signature verifies too.
 */
#include "core/update/firma_minisign.h"

#include <QFile>
#include <QList>

#include <sodium.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::update {

namespace {

constexpr QByteArrayView kComentarioNoConfiable = "untrusted comment:";
// The trailing space belongs to the prefix: leerFirma cuts exactly this length, and one byte more
// or less would change the signed comment and break the global signature.
constexpr QByteArrayView kComentarioConfiable = "trusted comment: ";

bool iniciarSodium()
{
    // The static makes initialization run once, even with concurrent first calls. sodium_init
    // returns 1 when the library was already initialized, so only negative values are failures.
    static const bool listo = sodium_init() >= 0;
    return listo;
}

QString hex16(const QByteArray &id)
{
    // La herramienta muestra el id como entero de 64 bits leído en little-endian, en
    // hexadecimal sin ceros a la izquierda.
    quint64 v = 0;
    // Starts at the last byte, the most significant one in little-endian. An id of 01 02 followed
    // by six zero bytes ends as 0x0201 and is shown as "201".
    for (qsizetype i = id.size() - 1; i >= 0; --i)
        v = (v << 8) | quint8(id[i]);
    return QString::number(v, 16).toUpper();
}

std::optional<QByteArray> base64Estricto(QByteArrayView texto)
{
    // Without the abort option Qt skips invalid characters and would return bytes for damaged
    // text. Outer whitespace is trimmed first because it would count as an error.
    auto r = QByteArray::fromBase64Encoding(texto.trimmed().toByteArray(),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return *r;
}

// Splits into lines so that callers can demand an exact count. Blank lines at the end are dropped,
// but inner ones stay and make the count fail. The carriage return is removed because it is not
// part of the signed comment.
QList<QByteArray> lineas(const QByteArray &texto)
{
    QList<QByteArray> r;
    for (QByteArray l : texto.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        r.append(l);
    }
    while (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    return r;
}

// El texto de configuración o del manifiesto es el Base64 del archivo entero.
std::optional<QByteArray> archivoDesdeBase64(const QByteArray &texto)
{
    // Text that already begins with the comment is the file itself, so there is nothing to unwrap.
    // This also limits the readers' recursion to one level, since whatever is returned below
    // begins with that comment.
    if (texto.trimmed().startsWith(kComentarioNoConfiable))
        return std::nullopt;
    const auto dec = base64Estricto(texto);
    // A lone key line is valid Base64 as well; it decodes to bytes starting with "Ed", fails this
    // check and is left for the caller to read as a line.
    if (dec && dec->startsWith(kComentarioNoConfiable))
        return dec;
    return std::nullopt;
}

} // namespace

QString ClavePublicaMinisign::idTexto() const
{
    return hex16(id);
}
QString FirmaMinisign::idTexto() const
{
    return hex16(id);
}

std::expected<ClavePublicaMinisign, QString> leerClavePublica(const QByteArray &texto)
{
    if (const auto archivo = archivoDesdeBase64(texto))
        return leerClavePublica(*archivo);
    const QList<QByteArray> ls = lineas(texto);
    QByteArray linea;
    if (ls.size() == 1)
        linea = ls.first();
    else if (ls.size() == 2 && ls.first().startsWith(kComentarioNoConfiable))
        linea = ls.at(1);
    else
        return std::unexpected(u"La clave pública no tiene el formato de Minisign."_s);
    const auto bytes = base64Estricto(linea);
    // The decoded key must have 2 + 8 + 32 = 42 bytes: algorithm, id and key. The cuts at offsets
    // 2 and 10 below depend on this check.
    if (!bytes || bytes->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES)
        return std::unexpected(u"La clave pública no tiene el formato de Minisign."_s);
    if (!bytes->startsWith("Ed"))
        return std::unexpected(u"La clave pública no es de Ed25519."_s);
    return ClavePublicaMinisign{bytes->mid(2, 8), bytes->mid(10)};
}

std::expected<FirmaMinisign, QString> leerFirma(const QByteArray &texto)
{
    if (const auto archivo = archivoDesdeBase64(texto))
        return leerFirma(*archivo);
    const QList<QByteArray> ls = lineas(texto);
    const QString incompleta = u"La firma está incompleta o no tiene el formato de Minisign."_s;
    if (ls.size() != 4 || !ls.at(0).startsWith(kComentarioNoConfiable)
        || !ls.at(2).startsWith(kComentarioConfiable))
        return std::unexpected(incompleta);
    const auto firma = base64Estricto(ls.at(1));
    const auto global = base64Estricto(ls.at(3));
    // The signature line decodes to 2 + 8 + 64 = 74 bytes, while the global one is a bare 64-byte
    // signature with no algorithm or id.
    if (!firma || firma->size() != 2 + 8 + crypto_sign_BYTES || !global
        || global->size() != crypto_sign_BYTES)
        return std::unexpected(incompleta);
    FirmaMinisign f;
    f.algoritmo = firma->left(2);
    // The two names differ only in the case of the second letter, and that letter decides in
    // prehash() whether the hash or the whole content is verified.
    if (f.algoritmo != "ED" && f.algoritmo != "Ed")
        return std::unexpected(u"La firma usa un algoritmo desconocido."_s);
    f.id = firma->mid(2, 8);
    f.firma = firma->mid(10);
    f.comentarioConfiable = ls.at(2).mid(kComentarioConfiable.size());
    f.firmaGlobal = *global;
    return f;
}

struct VerificadorMinisign::Estado
{
    ClavePublicaMinisign clave;
    FirmaMinisign firma;
    crypto_generichash_state hash{};
    QByteArray contenido; // solo con el algoritmo antiguo
    // Counts the bytes received even after contenido has stopped growing, which is how terminar
    // detects content over the limit.
    qint64 total = 0;
    bool terminado = false;
};

VerificadorMinisign::VerificadorMinisign(ClavePublicaMinisign clave, FirmaMinisign firma)
    : m(std::make_unique<Estado>())
{
    iniciarSodium();
    m->clave = std::move(clave);
    m->firma = std::move(firma);
    // With no key and an output of 64 bytes this is plain BLAKE2b-512. terminar must ask for the
    // same length when it closes the hash.
    if (m->firma.prehash())
        crypto_generichash_init(&m->hash, nullptr, 0, crypto_generichash_BYTES_MAX);
}

VerificadorMinisign::~VerificadorMinisign() = default;

void VerificadorMinisign::agregar(const char *datos, qsizetype n)
{
    if (m->terminado || n <= 0)
        return;
    // The total grows before the limit is tested. With the old algorithm, a 1 MiB block arriving
    // after 64 MiB raises it to 65 MiB and is not stored, so terminar rejects the content instead
    // of checking a truncated copy.
    m->total += n;
    if (m->firma.prehash())
        crypto_generichash_update(&m->hash, reinterpret_cast<const unsigned char *>(datos),
                                  size_t(n));
    else if (m->total <= kMaximoLegado)
        m->contenido.append(datos, n);
}

ResultadoVerificacion VerificadorMinisign::terminar()
{
    ResultadoVerificacion r;
    const FirmaMinisign &f = m->firma;
    r.algoritmo = QString::fromLatin1(f.algoritmo);
    r.idClave = f.idTexto();
    if (m->terminado) {
        r.motivo = u"La verificación ya se hizo."_s;
        return r;
    }
    // Marked before any check because the hash can be finalized only once. A second call gets an
    // invalid result even if the first one succeeded, so the caller must keep the first.
    m->terminado = true;
    if (!iniciarSodium()) {
        r.motivo = u"No se pudo iniciar la biblioteca criptográfica."_s;
        return r;
    }
    // The id only identifies the key and proves nothing by itself. Comparing it first gives a
    // message naming both ids instead of a generic mismatch.
    if (f.id != m->clave.id) {
        r.motivo = u"La firma se hizo con otra clave (id %1; se esperaba %2)."_s.arg(
            f.idTexto(), m->clave.idTexto());
        return r;
    }
    const auto *pk = reinterpret_cast<const unsigned char *>(m->clave.clave.constData());
    const auto *sig = reinterpret_cast<const unsigned char *>(f.firma.constData());
    int ok = -1;
    if (f.prehash()) {
        unsigned char h[crypto_generichash_BYTES_MAX];
        crypto_generichash_final(&m->hash, h, sizeof h);
        ok = crypto_sign_verify_detached(sig, h, sizeof h, pk);
    } else if (m->total > kMaximoLegado) {
        r.motivo = u"El archivo es demasiado grande para una firma del algoritmo antiguo."_s;
        return r;
    } else {
        ok = crypto_sign_verify_detached(
            sig, reinterpret_cast<const unsigned char *>(m->contenido.constData()),
            size_t(m->contenido.size()), pk);
        m->contenido = QByteArray();
    }
    if (ok != 0) {
        r.motivo = u"La firma no corresponde al archivo: fue modificado o no es el firmado."_s;
        return r;
    }
    // La firma global cubre la firma y el comentario confiable.
    const QByteArray mensaje = f.firma + f.comentarioConfiable;
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char *>(f.firmaGlobal.constData()),
            reinterpret_cast<const unsigned char *>(mensaje.constData()), size_t(mensaje.size()),
            pk)
        != 0) {
        r.motivo = u"El comentario confiable de la firma fue modificado."_s;
        return r;
    }
    r.comentarioConfiable = QString::fromUtf8(f.comentarioConfiable);
    r.valida = true;
    return r;
}

ResultadoVerificacion verificarArchivo(const QString &ruta, const ClavePublicaMinisign &clave,
                                       const FirmaMinisign &firma)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        ResultadoVerificacion r;
        r.algoritmo = QString::fromLatin1(firma.algoritmo);
        r.idClave = firma.idTexto();
        r.motivo = u"No se pudo leer el archivo: %1"_s.arg(archivo.errorString());
        return r;
    }
    VerificadorMinisign v(clave, firma);
    QByteArray bloque(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = archivo.read(bloque.data(), bloque.size());
        // A read error returns without calling terminar; otherwise the partial content would be
        // reported as a modified file.
        if (n < 0) {
            ResultadoVerificacion r;
            r.algoritmo = QString::fromLatin1(firma.algoritmo);
            r.idClave = firma.idTexto();
            r.motivo = u"No se pudo leer el archivo: %1"_s.arg(archivo.errorString());
            return r;
        }
        if (n == 0)
            break;
        v.agregar(bloque.constData(), qsizetype(n));
    }
    return v.terminar();
}

QString campoComentario(const QString &comentario, const QString &nombre)
{
    // The colon is part of the prefix, so "file" does not match "filename:x". The first matching
    // field wins, and later colons stay in the value.
    const QString prefijo = nombre + u':';
    for (const QString &campo : comentario.split(u'\t'))
        if (campo.startsWith(prefijo))
            return campo.mid(prefijo.size());
    return QString();
}

} // namespace zarvo::update
