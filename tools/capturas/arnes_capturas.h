#pragma once
// Lo común de los programas de capturas (zarvo_capturas_*): la aplicación, la carpeta de
// salida pedida en la línea de órdenes, una carpeta de datos temporal con su almacén de
// proyectos y de ajustes, el recorrido por los dos temas y la espera a que una vista pinte.
//
// Uso:
//     int main(int argc, char *argv[])
//     {
//         capturas::Arnes arnes(argc, argv, "zarvo_capturas_x");
//         if (!arnes.listo())
//             return 2;
//         const auto id = arnes.crearProyecto(obra());
//         arnes.porTema([&](const QString &sufijo) {
//             capturas::Ventana<ui::VistaX> v(new ui::VistaX(nullptr, &arnes.almacen()));
//             v.abrir(*id);
//             arnes.guardar(v.ventana(), u"x"_s, sufijo);
//         });
//         return arnes.terminar();
//     }

#include "core/budget/presupuesto.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zarvo::capturas {

// Deja correr el bucle de eventos `ms` milisegundos (cargas diferidas, repintado).
void esperar(int ms);

class Arnes
{
public:
    Arnes(int &argc, char **argv, const char *programa);
    ~Arnes();

    // Falso si faltó la carpeta (ya se mostró el uso).
    bool listo() const { return !m_carpeta.isEmpty(); }
    QString carpeta() const { return m_carpeta; }
    QString datos() const { return m_datos.path(); }
    comun::AlmacenAjustes &ajustes() { return *m_ajustes; }
    store::AlmacenProyectos &almacen() { return *m_almacen; }

    // Guarda el documento como proyecto nuevo y espera al almacén; nada si falló (se informa).
    std::optional<QString> crearProyecto(const budget::Presupuesto &doc);
    // Corre `captura` con el tema claro y con el oscuro aplicados; recibe el final del nombre
    // de archivo ("-claro.png").
    void porTema(const std::function<void(const QString &sufijo)> &captura);
    // Guarda la imagen de `w` como CARPETA/nombre + sufijo.
    bool guardar(QWidget &w, const QString &nombre, const QString &sufijo) const;
    // Espera lo pendiente del almacén, informa la carpeta y devuelve el código de salida.
    int terminar(int codigo = 0);

private:
    std::unique_ptr<QApplication> m_app;
    QTemporaryDir m_datos;
    QString m_carpeta;
    std::unique_ptr<comun::AlmacenAjustes> m_ajustes;
    std::unique_ptr<store::AlmacenProyectos> m_almacen;
};

// Ventana de 1320×820 con una vista adentro, ya mostrada.
template<typename V>
class Ventana
{
public:
    explicit Ventana(V *vista, QSize tamano = {1320, 820})
        : m_vista(vista)
    {
        auto *capa = new QVBoxLayout(&m_ventana);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(vista);
        m_ventana.resize(tamano);
        m_ventana.show();
    }
    // Carga el proyecto en la vista y deja que pinte.
    void abrir(const QString &id, int ms = 300)
    {
        m_vista->proyectoCambiado(id);
        esperar(ms);
    }
    V *vista() const { return m_vista; }
    QWidget &ventana() { return m_ventana; }

private:
    QWidget m_ventana;
    V *m_vista;
};

} // namespace zarvo::capturas
