#pragma once
// Verificación de firmas Minisign (Ed25519) de los paquetes de actualización.
//
// Clave pública: dos líneas, "untrusted comment: …" y la clave en Base64 (algoritmo "Ed",
// 8 bytes de id, 32 de clave). Firma: comentario no confiable, la firma en Base64 (algoritmo,
// id y 64 bytes), "trusted comment: …" y la firma global en Base64, que cubre la firma más
// el comentario confiable, así que ese comentario no se puede editar sin romperla.
// Algoritmos: "ED" firma el BLAKE2b-512 del archivo (se calcula mientras se lee o descarga,
// sin tenerlo entero en memoria) y "Ed", el antiguo, firma el archivo entero.

#include <QByteArray>
#include <QString>

#include <expected>
#include <memory>

namespace zarvo::update {

struct ClavePublicaMinisign
{
    QByteArray id;    // 8 bytes, tal como vienen en el archivo
    QByteArray clave; // 32 bytes
    // Id como lo muestra la herramienta: hexadecimal en mayúscula, sin ceros a la izquierda.
    QString idTexto() const;
};

struct FirmaMinisign
{
    QByteArray algoritmo;           // "ED" o "Ed"
    QByteArray id;                  // 8 bytes
    QByteArray firma;               // 64 bytes
    QByteArray comentarioConfiable; // bytes tras "trusted comment: ", sin el salto de línea
    QByteArray firmaGlobal;         // 64 bytes
    bool prehash() const { return algoritmo == "ED"; }
    QString idTexto() const;
};

// Acepta el archivo .pub (dos líneas), solo la línea de la clave, o el Base64 del archivo
// entero (la forma de 152 caracteres de la configuración).
std::expected<ClavePublicaMinisign, QString> leerClavePublica(const QByteArray &texto);
// Acepta el archivo .minisig o su Base64 (la forma del manifiesto de versiones).
std::expected<FirmaMinisign, QString> leerFirma(const QByteArray &texto);

struct ResultadoVerificacion
{
    bool valida = false;
    QString algoritmo;           // "ED", "Ed" o vacío si la firma no se pudo leer
    QString idClave;             // el id que declara la firma
    QString comentarioConfiable; // solo se informa si la firma global lo confirma
    QString motivo;              // por qué no es válida, en español; vacío si lo es
};

// Verificación por partes: se le pasan los bytes a medida que llegan. Con una firma "ED"
// solo guarda el estado del hash; con "Ed" tiene que guardar el contenido entero (hasta
// `kMaximoLegado` bytes).
class VerificadorMinisign
{
public:
    static constexpr qint64 kMaximoLegado = 64LL << 20;

    VerificadorMinisign(ClavePublicaMinisign clave, FirmaMinisign firma);
    ~VerificadorMinisign();
    VerificadorMinisign(const VerificadorMinisign &) = delete;
    VerificadorMinisign &operator=(const VerificadorMinisign &) = delete;

    void agregar(const char *datos, qsizetype n);
    void agregar(const QByteArray &datos) { agregar(datos.constData(), datos.size()); }
    ResultadoVerificacion terminar();

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// Verifica un archivo leyéndolo por bloques. Un archivo ilegible da un resultado no válido
// con el motivo.
ResultadoVerificacion verificarArchivo(const QString &ruta, const ClavePublicaMinisign &clave,
                                       const FirmaMinisign &firma);

// Valor de un campo "nombre:valor" del comentario confiable (campos separados por
// tabuladores, como los escribe la herramienta: "timestamp:…\tfile:…\thashed"). Vacío si falta.
QString campoComentario(const QString &comentario, const QString &nombre);

} // namespace zarvo::update
