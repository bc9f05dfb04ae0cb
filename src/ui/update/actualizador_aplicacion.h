#pragma once
// Flujo de actualización de la ventana: busca 4 s después de que aparece el marco, muestra el
// aviso si hay una versión más nueva y, al pedirla, descarga y verifica, deja guardado lo
// pendiente, instala y reinicia. Cualquier falla de la búsqueda se calla; una falla desde
// "Actualizar" deja el aviso en error.

#include "ui/update/cliente_actualizacion.h"

#include <QObject>

#include <functional>

class QWidget;

namespace zarvo::ui {

class BannerActualizacion;

class ActualizadorAplicacion : public QObject
{
    Q_OBJECT
public:
    struct Acciones
    {
        // Antes de instalar: la vista activa guarda lo pendiente y el almacén termina su
        // cola. Falso: no se puede seguir (el usuario prefirió no descartar cambios).
        std::function<bool()> prepararSalida;
        // Instala el paquete verificado; `alTerminar` recibe vacío o el error.
        std::function<void(const QString &ruta, std::function<void(const QString &error)>)>
            instalar;
        std::function<void()> reiniciar;
    };

    ActualizadorAplicacion(QWidget *ventana, ConfigActualizacion config, Acciones acciones,
                           QObject *parent = nullptr);

    // Programa la búsqueda (una sola vez por ejecución).
    void programar(int ms = 4000);
    void buscarAhora();
    BannerActualizacion *banner() const { return m_banner; }
    ClienteActualizacion *cliente() const { return m_cliente; }

    // Instalación y reinicio del sistema: en Windows se lanza el instalador; en Linux el
    // paquete .deb se instala con pkexec dpkg, sin pasar por un intérprete de órdenes.
    static void instalarPaquete(const QString &ruta,
                                std::function<void(const QString &)> alTerminar);
    static void reiniciarPrograma();

signals:
    void busquedaTerminada(bool hayActualizacion);

private:
    void actualizar();
    void fallar();

    ClienteActualizacion *m_cliente;
    BannerActualizacion *m_banner;
    Acciones m_acciones;
    std::optional<update::InfoActualizacion> m_info;
    bool m_buscado = false;
};

} // namespace zarvo::ui
