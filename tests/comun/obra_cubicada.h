#pragma once
// Una obra pequeña con cubicaciones de varios tipos y especificaciones técnicas, para las
// pruebas de documentos y vistas de cantidades y para las capturas. Solo cabecera.
//
// Partidas: "p-horm" (Hormigón G25 en fundaciones, 6,18 m³ ya enviados), "p-fe" (Enfierradura
// A630-420H, cantidad 150 que no coincide), "p-muro" (Muro de albañilería, 23,69), "p-pint"
// (Pintura látex interior, con EETT solo en calidad). Cubicaciones: "c-horm" hormigón
// vinculada a p-horm; "c-fe" enfierradura vinculada a p-fe (difiere); "c-muro" albañilería en
// centímetros vinculada a p-muro; "c-pint" pintura sin vincular; "c-gen" genérica vinculada a
// una partida borrada.

#include "core/budget/presupuesto.h"
#include "core/config/config_empresa.h"
#include "core/quantities/cubicacion.h"
#include "core/quantities/eett.h"

namespace zarvo::pruebas {

inline budget::LineaPresupuesto lineaObra(budget::TipoLinea tipo, const QString &id,
                                          const QString &desc, const QString &unidad = {},
                                          double cantidad = 0, double precio = 0)
{
    budget::LineaPresupuesto l = budget::nuevaLinea(tipo);
    l.id = id;
    l.descripcion = desc;
    l.unidad = unidad;
    l.cantidad = cantidad;
    l.precioUnitario = precio;
    return l;
}

inline quantities::ElementoCubicacion elementoObra(const QString &desc, double L, double A,
                                                   double H, double N, double vano = 0,
                                                   std::optional<double> diametro = 12.0)
{
    quantities::ElementoCubicacion e = quantities::crearElementoCubicacion();
    e.descripcion = desc;
    e.L = L;
    e.A = A;
    e.H = H;
    e.N = N;
    e.vano = vano;
    e.diametro = diametro;
    return e;
}

inline budget::Presupuesto obraCubicada()
{
    using budget::TipoLinea;
    using namespace quantities;
    budget::Presupuesto doc = budget::nuevoPresupuesto(config::leerConfig());
    doc.nombre = QStringLiteral("Casa Los Aromos");
    doc.archivo = QStringLiteral("LA-24");
    doc.lineas = {
        lineaObra(TipoLinea::Titulo, QStringLiteral("t-og"), QStringLiteral("Obra gruesa")),
        lineaObra(TipoLinea::Partida, QStringLiteral("p-horm"),
                  QStringLiteral("Hormigón G25 en fundaciones"), QStringLiteral("m3"), 6.18, 98000),
        lineaObra(TipoLinea::Partida, QStringLiteral("p-fe"),
                  QStringLiteral("Enfierradura A630-420H"), QStringLiteral("kg"), 150, 1450),
        lineaObra(TipoLinea::Partida, QStringLiteral("p-muro"),
                  QStringLiteral("Muro de albañilería"), QStringLiteral("m2"), 23.69, 24500),
        lineaObra(TipoLinea::Titulo, QStringLiteral("t-term"), QStringLiteral("Terminaciones")),
        lineaObra(TipoLinea::Partida, QStringLiteral("p-pint"),
                  QStringLiteral("Pintura látex interior"), QStringLiteral("m2"), 0, 3200),
    };
    EspecificacionTecnica e = crearEettVacia();
    e.calidad = QStringLiteral("Dos manos sin transparencias.\nRevisión con luz rasante.");
    doc.lineas[5].eett = e.aJson();

    Cubicacion horm = crearCubicacion(TipoCubicacion::Hormigon);
    horm.id = QStringLiteral("c-horm");
    horm.nombre = QStringLiteral("Fundaciones eje A");
    horm.partidaId = QStringLiteral("p-horm");
    horm.elementos = {elementoObra(QStringLiteral("Zapata corrida"), 10, 0.5, 0.6, 2)};

    Cubicacion fe = crearCubicacion(TipoCubicacion::Enfierradura);
    fe.id = QStringLiteral("c-fe");
    fe.nombre = QStringLiteral("Armadura fundaciones");
    fe.partidaId = QStringLiteral("p-fe");
    fe.elementos = {elementoObra(QStringLiteral("Barras longitudinales"), 12, 0, 0, 10, 0, 16)};

    Cubicacion muro = crearCubicacion(TipoCubicacion::Albanileria);
    muro.id = QStringLiteral("c-muro");
    muro.nombre = QStringLiteral("Muros fachada");
    muro.partidaId = QStringLiteral("p-muro");
    muro.unidadEntrada = QStringLiteral("cm");
    muro.elementos = {elementoObra(QStringLiteral("Fachada norte"), 1000, 0, 250, 1, 20000),
                      elementoObra(QStringLiteral("Antepecho"), 100, 0, 50, 1, 90000)};

    Cubicacion pint = crearCubicacion(TipoCubicacion::Pintura);
    pint.id = QStringLiteral("c-pint");
    pint.nombre = QStringLiteral("Pintura dormitorios");
    pint.elementos = {elementoObra(QStringLiteral("Dormitorio 1"), 12, 0, 2.4, 1, 1.5)};

    Cubicacion gen = crearCubicacion(TipoCubicacion::Generica);
    gen.id = QStringLiteral("c-gen");
    gen.nombre = QStringLiteral("Puntos de red");
    gen.partidaId = QStringLiteral("p-borrada");
    gen.params.insert(QStringLiteral("formula"), QStringLiteral("N"));
    gen.elementos = {elementoObra(QStringLiteral("Oficinas"), 0, 0, 0, 4)};

    fijarCubicaciones(doc, {horm, fe, muro, pint, gen});
    return doc;
}

} // namespace zarvo::pruebas
