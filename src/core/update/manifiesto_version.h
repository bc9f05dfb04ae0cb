#pragma once
// Manifiesto de versiones publicado ("latest.json") y las reglas para aceptar una versión.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <expected>
#include <optional>

namespace zarvo::update {

struct PlataformaVersion
{
    QString url;
    QString signature; // Base64 del archivo .minisig
};

struct ManifiestoVersion
{
    QString version;
    QString notes;
    QString pubDate; // tal como viene (vacío si falta)
    QHash<QString, PlataformaVersion> platforms;
};

// Lo que muestra el aviso de actualización.
struct InfoActualizacion
{
    QString version;
    QString notes;
    QString date;
    PlataformaVersion paquete;
};

// Clave de plataforma del programa en ejecución ("linux-x86_64", "windows-x86_64", …).
QString objetivoActual();

// Lee el manifiesto. Falla si no es un objeto JSON, si falta la versión o no es un número de
// versión, si `pub_date` no es una fecha y hora, o si `platforms` no es un objeto.
std::expected<ManifiestoVersion, QString> leerManifiesto(const QByteArray &json);

// Compara números de versión "1.2.10" por componentes numéricos (lo que falta cuenta 0).
// Nada si alguno no es un número de versión.
std::optional<int> compararVersiones(const QString &a, const QString &b);

// Decide si el manifiesto ofrece una actualización para `objetivo`: la versión debe ser
// estrictamente más nueva que la actual (el manifiesto no va firmado, así que nunca se
// acepta volver a una versión anterior aunque su paquete esté bien firmado) y debe haber
// entrada con dirección y firma para la plataforma. Nada: no hay actualización. Error: el
// manifiesto no sirve.
std::expected<std::optional<InfoActualizacion>, QString>
actualizacionDisponible(const ManifiestoVersion &m, const QString &versionActual,
                        const QString &objetivo);

// Avance de una descarga en porcentaje entero. Con tamaño desconocido (0) queda en 0 hasta
// que termina.
class ProgresoDescarga
{
public:
    void iniciado(std::optional<qint64> contentLength)
    {
        m_total = contentLength.value_or(0);
        m_recibido = 0;
        m_porcentaje = 0;
    }
    void avance(std::optional<qint64> chunkLength);
    void terminado() { m_porcentaje = 100; }
    int porcentaje() const { return m_porcentaje; }
    qint64 recibido() const { return m_recibido; }

private:
    qint64 m_total = 0;
    qint64 m_recibido = 0;
    int m_porcentaje = 0;
};

} // namespace zarvo::update
