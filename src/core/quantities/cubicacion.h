#pragma once
// Cubicaciones: la medición de una partida elemento por elemento. Cada tipo de elemento
// (hormigón, enfierradura, albañilería, pintura, instalaciones, genérica) tiene su fórmula
// de cantidad parcial y sus materiales derivados. Las cubicaciones de un proyecto viven en
// el documento del presupuesto, bajo "cubicaciones".

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::quantities {

enum class TipoCubicacion { Hormigon, Enfierradura, Albanileria, Pintura, Instalacion, Generica };

inline constexpr TipoCubicacion kTiposCubicacion[]
    = {TipoCubicacion::Hormigon, TipoCubicacion::Enfierradura, TipoCubicacion::Albanileria,
       TipoCubicacion::Pintura,  TipoCubicacion::Instalacion,  TipoCubicacion::Generica};

// "hormigon", "enfierradura", …; un texto desconocido se calcula como genérica.
QString claveTipo(TipoCubicacion t);
TipoCubicacion tipoDesdeClave(const QString &clave);
QString nombreTipo(TipoCubicacion t); // "Hormigón", "Enfierradura", …
QString unidadTipo(TipoCubicacion t); // "m³", "kg", "m²", "m²", "ml", "un"

struct ElementoCubicacion
{
    QString id;
    QString descripcion;
    double L = 0;
    double A = 0;
    double H = 0;
    double N = 1;                          // 0 cuenta como 1
    double vano = 0;                       // en unidades de entrada al cuadrado
    std::optional<double> diametro = 12.0; // mm; ausente sigue ausente al leer
    QJsonObject extra;

    static ElementoCubicacion desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const ElementoCubicacion &) const = default;
};

struct Cubicacion
{
    QString id;
    QString tipo; // la clave tal como se leyó (un tipo desconocido conserva su texto)
    QString nombre;
    std::optional<QString> partidaId;
    QList<ElementoCubicacion> elementos;
    double perdidaPct = 0;
    QJsonObject params;
    QString unidad;
    QString unidadEntrada = QStringLiteral("m");
    QJsonObject extra;

    TipoCubicacion tipoCalculo() const { return tipoDesdeClave(tipo); }

    static Cubicacion desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const Cubicacion &) const = default;
};

struct MaterialDerivado
{
    QString nombre;
    QString unidad;
    double cantidad = 0;
    bool operator==(const MaterialDerivado &) const = default;
};

struct ResultadoCubicacion
{
    double subtotal = 0;
    double total = 0;
    QList<MaterialDerivado> derivados;
};

ElementoCubicacion crearElementoCubicacion();
Cubicacion crearCubicacion(TipoCubicacion tipo);

QString unidadCubicacion(const Cubicacion &c);
double factorUnidadEntrada(const Cubicacion &c);
ElementoCubicacion escalarElemento(const ElementoCubicacion &e, double factor);
// Cantidad parcial del elemento ya escalado a metros, sin acotar (las pantallas muestran
// max(0, valor)).
double parcialElemento(const Cubicacion &c, const ElementoCubicacion &e);
// Masa por metro de una barra (kg/m); 0 para un diámetro que no está en la tabla.
double masaBarra(double diametroMm);
ResultadoCubicacion calcularCubicacion(const Cubicacion &c);

// La cantidad que se envía a la partida: el total a 2 decimales, mitades hacia arriba. Un
// total no finito cuenta como 0.
double cantidadEnviada(double total);
// Verdadero si está vinculada a una partida que existe y cuya cantidad difiere del total
// enviado en más de 0,005.
bool difiereDePartida(const Cubicacion &c, const budget::Presupuesto &doc);

// Las cubicaciones del documento (lista vacía si no tiene la clave) y el documento con otras.
QList<Cubicacion> cubicacionesDe(const budget::Presupuesto &doc);
void fijarCubicaciones(budget::Presupuesto &doc, const QList<Cubicacion> &cubicaciones);

} // namespace zarvo::quantities
