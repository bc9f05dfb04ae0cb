#pragma once
// Lo que la vista y los documentos muestran de cada tipo de cubicación: sus columnas de
// entrada, sus controles de parámetros, los diámetros de barra y las unidades de entrada.

#include "core/quantities/cubicacion.h"

#include <QList>
#include <QString>

namespace zarvo::quantities {

enum class CampoElemento { L, A, H, N, Vano, Diametro };

struct ColumnaCubicacion
{
    CampoElemento campo;
    QString label;
};

// Columnas de entrada del tipo, en orden.
QList<ColumnaCubicacion> columnasTipo(TipoCubicacion t);
// El valor guardado de ese campo (tal como se escribió, en la unidad de entrada); un diámetro
// ausente vale 0.
double valorCampo(const ElementoCubicacion &e, CampoElemento campo);
void fijarCampo(ElementoCubicacion &e, CampoElemento campo, double valor);

enum class TipoControl { Seleccion, Numero, Texto };

struct OpcionParametro
{
    QString v;
    QString t;
};

struct ParametroCubicacion
{
    QString campo;
    QString label;
    TipoControl tipo;
    QList<OpcionParametro> opciones;
};

QList<ParametroCubicacion> parametrosTipo(TipoCubicacion t);

// Diámetros ofrecidos (mm), en orden.
QList<double> diametrosBarra();

struct UnidadEntrada
{
    QString codigo;
    QString label;
};
// m, cm y mm con sus etiquetas.
QList<UnidadEntrada> unidadesEntrada();

// Cambia un parámetro; cambiar la unidad de una genérica cambia también la de la cubicación.
void fijarParametro(Cubicacion &c, const QString &campo, const QJsonValue &valor);

} // namespace zarvo::quantities
