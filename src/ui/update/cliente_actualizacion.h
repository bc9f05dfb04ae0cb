#pragma once
// Cliente de actualizaciones: lee el manifiesto de versiones de los puntos de publicación (el
// siguiente solo si el anterior falla), descarga el paquete a una carpeta temporal privada
// mientras lo verifica con Minisign, y deja lista la ruta del archivo verificado, que es el
// mismo que después se instala.

#include "core/update/manifiesto_version.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

namespace zarvo::ui {

struct ConfigActualizacion
{
    QList<QUrl> endpoints;
    QByteArray clavePublica; // Base64 del archivo .pub de Minisign
    QString versionActual;
    QString objetivo = update::objetivoActual();
    // Fuera de las pruebas solo se habla https.
    bool soloHttps = true;
    qint64 maximoManifiesto = 1 << 20;
    qint64 maximoPaquete = 1LL << 30;
    int silencioMaximoMs = 30000; // sin recibir nada
    int plazoManifiestoMs = 20000;
    int plazoPaqueteMs = 30 * 60 * 1000;
};

// La configuración del programa: los dos puntos de publicación y la clave de las versiones.
ConfigActualizacion configuracionPrograma();

class ClienteActualizacion : public QObject
{
    Q_OBJECT
public:
    using AlBuscar = std::function<void(std::optional<update::InfoActualizacion>)>;
    using AlProgreso = std::function<void(int porcentaje)>;
    // Ruta del paquete verificado, o el motivo del fallo (para el registro del programador).
    using AlDescargar = std::function<void(std::expected<QString, QString>)>;

    explicit ClienteActualizacion(ConfigActualizacion config, QObject *parent = nullptr);
    ~ClienteActualizacion() override;

    // Nada: sin actualización o con cualquier error (se tragan: no hay aviso).
    void buscar(AlBuscar alTerminar);
    void descargar(const update::InfoActualizacion &info, AlProgreso progreso,
                   AlDescargar alTerminar);
    // Carpeta privada de la descarga; sigue existiendo mientras viva el cliente.
    QTemporaryDir *carpetaDescarga() const { return m_carpeta.get(); }
    const ConfigActualizacion &config() const { return m_config; }

private:
    void probarEndpoint(qsizetype i, AlBuscar alTerminar);
    bool direccionPermitida(const QUrl &url) const;

    ConfigActualizacion m_config;
    QNetworkAccessManager *m_red;
    std::unique_ptr<QTemporaryDir> m_carpeta;
};

} // namespace zarvo::ui
