/*
 * Lets one test process hold several separate installations that meet only through the shared path
 * they are given. The constructor builds settings, then projects, then the exchange that works on
 * both. The helper methods call result() on each store operation, so tests get plain values, and
 * documentoCon makes the budgets they pass around.
 */
#pragma once
// Un "computador" de prueba: su carpeta de datos (ajustes y proyectos propios) y su copia de
// la carpeta compartida, con el intercambio armado sobre ellos.

#include "core/budget/presupuesto.h"
#include "core/collab/intercambio.h"
#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "core/store/almacen_proyectos.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace zarvo::pruebas {

struct Computador
{
    // First member, so destroyed last: the settings file and the projects live inside it. In the
    // same way nube goes before the two objects it was built on.
    QTemporaryDir datos;
    std::unique_ptr<comun::AlmacenAjustes> ajustes;
    std::unique_ptr<store::AlmacenProyectos> proyectos;
    std::unique_ptr<collab::Intercambio> nube;

    // `compartida` vacía: sin carpeta elegida.
    explicit Computador(const QString &compartida, const QString &nombreUsuario = {})
    {
        ajustes = std::make_unique<comun::AlmacenAjustes>(datos.filePath(QStringLiteral("a.ini")));
        proyectos = std::make_unique<store::AlmacenProyectos>(datos.path());
        nube = std::make_unique<collab::Intercambio>(*ajustes, *proyectos);
        if (!compartida.isEmpty())
            nube->fijarCarpeta(compartida);
        if (!nombreUsuario.isEmpty()) {
            config::PerfilUsuario perfil;
            perfil.nombre = nombreUsuario;
            config::guardarPerfil(perfil, ajustes.get());
        }
    }

    // The empty id asks for a new project. A failed save returns an empty id, not an error.
    QString crear(const budget::Presupuesto &doc)
    {
        return proyectos->guardarProyecto(QString(), doc).result().value_or(QString());
    }
    budget::Presupuesto cargar(const QString &id)
    {
        // The result is an optional within an optional. Either one being empty gives a default
        // budget, so a failed load looks like a document with no lines.
        return proyectos->cargarProyecto(id)
            .result()
            .value_or(std::nullopt)
            .value_or(budget::Presupuesto{});
    }
    QList<store::FilaProyecto> lista()
    {
        return proyectos->listarProyectos().result().value_or(QList<store::FilaProyecto>{});
    }
};

// Documento pequeño con partidas de descripciones dadas.
inline budget::Presupuesto documentoCon(const QStringList &descripciones,
                                        const QString &nombre = QStringLiteral("Obra"))
{
    budget::Presupuesto p;
    p.nombre = nombre;
    for (const QString &d : descripciones) {
        budget::LineaPresupuesto l = budget::nuevaLinea(budget::TipoLinea::Partida);
        l.descripcion = d;
        l.cantidad = 1;
        l.precioUnitario = 1000;
        p.lineas.append(l);
    }
    return p;
}

} // namespace zarvo::pruebas
