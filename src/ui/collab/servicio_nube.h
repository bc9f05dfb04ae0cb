#pragma once
// Puente de la interfaz con el intercambio por carpeta compartida: cada operación corre en
// un hilo de trabajo (lee y escribe archivos, calcula la huella del documento) y responde en
// el hilo de la interfaz. Compartir, unirse y sincronizar comparten un solo estado ocupado.

#include "core/collab/intercambio.h"

#include <QObject>

#include <functional>

class QWidget;

namespace zarvo::store {
class AlmacenProyectos;
}
namespace zarvo::comun {
class AlmacenAjustes;
} // namespace zarvo::comun

namespace zarvo::ui {

class ServicioNube : public QObject
{
    Q_OBJECT
public:
    // Sin almacenes se usan los del programa.
    explicit ServicioNube(QObject *parent = nullptr, store::AlmacenProyectos *proyectos = nullptr,
                          comun::AlmacenAjustes *ajustes = nullptr);

    bool ocupado() const { return m_ocupado; }
    QString carpeta() const;
    void fijarCarpeta(const QString &ruta);
    std::optional<collab::RegistroNube> registro(const QString &id) const;
    void dejarDeSincronizar(const QString &id);

    // Cada una se ignora (devuelve false) si ya hay una operación en curso.
    // `huella`: la del documento si se sabe (ver Intercambio::sincronizar).
    bool sincronizar(const QString &id, const budget::Presupuesto &doc, const QString &huella,
                     std::function<void(const collab::ResultadoSync &)> listo);
    bool compartir(const QString &id, const budget::Presupuesto &doc,
                   std::function<void(const collab::ResultadoCompartir &)> listo);
    bool unirse(const QString &codigo, std::function<void(const collab::ResultadoUnirse &)> listo);

    store::AlmacenProyectos *proyectos() const { return m_proyectos; }

signals:
    void ocupadoCambiado(bool ocupado);

private:
    void fijarOcupado(bool ocupado);
    // Corre `trabajo(intercambio, ahora)` en un hilo de trabajo y entrega su resultado a
    // `listo` en el hilo de la interfaz.
    template<typename R, typename F>
    bool correr(F trabajo, std::function<void(const R &)> listo);

    store::AlmacenProyectos *m_proyectos;
    comun::AlmacenAjustes *m_ajustes;
    bool m_ocupado = false;
};

// Abre el selector de carpetas ("Elige la carpeta compartida (Drive/OneDrive)"); una ruta no
// vacía se guarda y se devuelve. Cancelar deja el ajuste como estaba.
std::optional<QString> elegirCarpeta(QWidget *padre, ServicioNube &servicio);
// Las pruebas reemplazan el selector del sistema (nulo: el del sistema).
void fijarSelectorCarpeta(std::function<QString(QWidget *)> selector);

} // namespace zarvo::ui
