#pragma once
// Un "computador" para los benchmarks de colaboración: su carpeta de datos (ajustes y
// proyectos propios) con el intercambio apuntando a la carpeta compartida dada.

#include "core/collab/intercambio.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"

#include <QTemporaryDir>

#include <memory>

namespace zarvo::bench {

struct Equipo
{
    QTemporaryDir datos;
    std::unique_ptr<comun::AlmacenAjustes> ajustes;
    std::unique_ptr<store::AlmacenProyectos> proyectos;
    std::unique_ptr<collab::Intercambio> nube;
    explicit Equipo(const QString &compartida)
    {
        ajustes = std::make_unique<comun::AlmacenAjustes>(datos.filePath(QStringLiteral("a.ini")));
        proyectos = std::make_unique<store::AlmacenProyectos>(datos.path());
        nube = std::make_unique<collab::Intercambio>(*ajustes, *proyectos);
        nube->fijarCarpeta(compartida);
    }
};

} // namespace zarvo::bench
