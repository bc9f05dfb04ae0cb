#pragma once
// Lectura de planillas en un proceso aparte de vida corta. Los lectores de XLS y XLSX
// interpretan archivos de afuera con bibliotecas de terceros; si una de ellas se cae o se
// cuelga con un archivo dañado, cae el proceso lector y no el programa: el usuario recibe un
// mensaje y sigue trabajando. El proceso recibe los bytes por la entrada estándar y devuelve
// las celdas por la salida estándar (zarvo-cli leer-planilla).

#include "core/budget/importacion/hojas.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QIODevice;

namespace zarvo::budget {

struct ProgramaLector
{
    QString programa;
    QStringList argumentos;
    int limiteMs = 60'000; // un archivo que tarda más se da por colgado
};

// zarvo-cli leer-planilla, junto al ejecutable actual o, si no está, el de la compilación.
ProgramaLector programaLectorPorOmision();

// Las hojas del libro leídas por el proceso lector. Una caída, un cuelgue o una respuesta
// ilegible del lector se informan como error en español, igual que un archivo dañado. Si
// `cancelada` se vuelve verdadera, el lector se detiene y el error lo dice.
std::expected<QList<Hoja>, QString>
leerHojasAparte(const QByteArray &bytes, const std::atomic<bool> *cancelada = nullptr,
                const ProgramaLector &lector = programaLectorPorOmision());

// Lo mismo, con el proceso lector como copia de este (fork), que lee con `leer` sin volver a
// cargar el programa: la espera es solo interpretar el libro. Una copia solo es segura en un
// proceso de un hilo, como zarvo-cli al importar; con otros hilos en marcha, o en un sistema
// sin fork, se lanza el proceso lector de siempre (y `leer` no se usa).
using LecturaDirecta = std::function<std::expected<QList<Hoja>, QString>(const QByteArray &)>;
std::expected<QList<Hoja>, QString> leerHojasEnCopia(const QByteArray &bytes, int limiteMs = 60'000,
                                                     const LecturaDirecta &leer = leerHojas);
// Si este proceso tiene un solo hilo (el caso en que leerHojasEnCopia hace la copia).
bool procesoDeUnHilo();
namespace detalle {
// La lectura en una copia, sin mirar los hilos (las pruebas corren con el hilo vigía de
// QtTest, que no toca nada de lo que usa la copia).
std::expected<QList<Hoja>, QString> leerEnCopia(const QByteArray &bytes, int limiteMs,
                                                const LecturaDirecta &leer);
} // namespace detalle

// Un proceso lector que arranca antes de tener el archivo: se lanza al abrir el diálogo que
// importa y, mientras el usuario elige, carga sus bibliotecas y prepara su memoria. Al elegir,
// la espera es solo interpretar el libro. Sirve para una lectura; se puede usar desde
// cualquier hilo (el proceso vive en un hilo propio). Si nunca se usa, el destructor lo cierra.
class LectorAnticipado
{
public:
    explicit LectorAnticipado(const ProgramaLector &lector = programaLectorPorOmision());
    ~LectorAnticipado();
    LectorAnticipado(const LectorAnticipado &) = delete;
    LectorAnticipado &operator=(const LectorAnticipado &) = delete;

    // Igual que leerHojasAparte, con el proceso ya en marcha. Una segunda llamada falla.
    std::expected<QList<Hoja>, QString> leer(const QByteArray &bytes,
                                             const std::atomic<bool> *cancelada = nullptr);

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    std::thread m_hilo;
};

// El lado del proceso lector: lee los bytes de `entrada`, interpreta la planilla y escribe
// las hojas en `salida`. Devuelve 0 si leyó el libro y 1 con el mensaje en `error`.
int servirLecturaHojas(QIODevice &entrada, QIODevice &salida, QString *error);

// Formato binario con que viajan las hojas entre los procesos.
QByteArray serializarHojas(const QList<Hoja> &hojas);
std::optional<QList<Hoja>> deserializarHojas(const QByteArray &datos);
// El largo total de la respuesta que anuncia su cabecera, si ya llegó la cabecera y es válida.
std::optional<qint64> largoAnunciado(const QByteArray &inicio);
// Lo más que se acepta del lector: un libro en el tope de celdas cabe con holgura.
inline constexpr qint64 kMaxRespuesta = 512LL * 1024 * 1024;

// Texto que da el lector al cancelarse la lectura.
QString mensajeLecturaCancelada();

} // namespace zarvo::budget
