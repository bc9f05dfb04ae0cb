#pragma once
// Lista de navegación y registro de las vistas de módulo.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace zarvo::ui {

class VistaModulo;

struct EntradaNavegacion
{
    QString id;
    QString etiqueta; // también el título de la vista en la barra superior
    QString icono;    // nombre del SVG en data/icons
};

// Las catorce entradas de la barra lateral, en orden.
const QList<EntradaNavegacion> &vistasNavegacion();
// Etiqueta de un id, o "" si no está en la lista.
QString etiquetaVista(const QString &id);

using FabricaVista = std::function<VistaModulo *(QWidget *padre)>;

// Registra la vista real de un id; mientras no haya una, la entrada muestra "Módulo en
// construcción". Registrar de nuevo el mismo id reemplaza la fábrica.
void registrarVista(const QString &id, FabricaVista fabrica);
// Fábrica registrada para el id, o nula.
FabricaVista fabricaVista(const QString &id);

// Registra las vistas del programa (una línea por vista, en vistas.cpp). Lo llama main().
void registrarVistas();

} // namespace zarvo::ui
