/*
 * Describes, for each calculation type, which element fields are entered and which parameters are
 * set, and reads or writes them by identifier. A caller walks the list from columnasTipo and
 * passes each CampoElemento to valorCampo and fijarCampo, without naming members itself.
 * Parameters work alike: the codes listed by parametrosTipo are the keys that fijarParametro
 * stores in params. Those keys and option codes must match the texts the calculation compares,
 * because an unmatched one falls back to a default there.
 */
#include "core/quantities/columnas_cubicacion.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quantities {

// The generic type shows all its columns whichever formula is chosen; with "LxN", Dim B and Dim C
// are displayed but do not count. Its labels are shifted: Dim A is L, Dim B is A and Dim C is H.
QList<ColumnaCubicacion> columnasTipo(TipoCubicacion t)
{
    using enum CampoElemento;
    switch (t) {
    case TipoCubicacion::Hormigon:
        return {{L, u"Largo"_s}, {A, u"Ancho"_s}, {H, u"Alto"_s}, {N, u"N°"_s}};
    case TipoCubicacion::Enfierradura:
        return {{L, u"Largo desarrollado"_s}, {N, u"N° barras"_s}, {Diametro, u"Ø (mm)"_s}};
    case TipoCubicacion::Albanileria:
    case TipoCubicacion::Pintura:
        return {{L, u"Largo"_s}, {H, u"Alto"_s}, {N, u"N°"_s}, {Vano, u"Vanos m²"_s}};
    case TipoCubicacion::Instalacion:
        return {{L, u"Largo"_s}, {N, u"N°"_s}};
    case TipoCubicacion::Generica:
        return {{L, u"Dim A"_s}, {A, u"Dim B"_s}, {H, u"Dim C"_s}, {N, u"N°"_s}};
    }
    return {};
}

double valorCampo(const ElementoCubicacion &e, CampoElemento campo)
{
    switch (campo) {
    case CampoElemento::L:
        return e.L;
    case CampoElemento::A:
        return e.A;
    case CampoElemento::H:
        return e.H;
    case CampoElemento::N:
        return e.N;
    case CampoElemento::Vano:
        return e.vano;
    case CampoElemento::Diametro:
        return e.diametro.value_or(0);
    }
    return 0;
}

// Writing a diameter makes it present, even with 0. Since valorCampo reads an absent one as 0,
// writing that value back turns "absent" into a stored 0.
void fijarCampo(ElementoCubicacion &e, CampoElemento campo, double valor)
{
    switch (campo) {
    case CampoElemento::L:
        e.L = valor;
        break;
    case CampoElemento::A:
        e.A = valor;
        break;
    case CampoElemento::H:
        e.H = valor;
        break;
    case CampoElemento::N:
        e.N = valor;
        break;
    case CampoElemento::Vano:
        e.vano = valor;
        break;
    case CampoElemento::Diametro:
        e.diametro = valor;
        break;
    }
}

QList<ParametroCubicacion> parametrosTipo(TipoCubicacion t)
{
    switch (t) {
    case TipoCubicacion::Hormigon: {
        QList<OpcionParametro> grados;
        for (const QString &g : {u"H-5"_s, u"H-10"_s, u"H-15"_s, u"H-20"_s, u"H-25"_s, u"H-30"_s})
            grados.append({g, g});
        return {{u"grado"_s, u"Grado"_s, TipoControl::Seleccion, grados},
                {u"kgAceroM3"_s, u"Acero kg/m³"_s, TipoControl::Numero, {}}};
    }
    case TipoCubicacion::Albanileria:
        return {{u"tipo"_s,
                 u"Unidad"_s,
                 TipoControl::Seleccion,
                 {{u"fiscal"_s, u"Ladrillo fiscal"_s},
                  {u"princesa"_s, u"Ladrillo princesa"_s},
                  {u"bloque"_s, u"Bloque 14×19×39"_s}}}};
    case TipoCubicacion::Pintura:
        return {{u"manos"_s, u"Manos"_s, TipoControl::Numero, {}},
                {u"rendimiento"_s, u"Rend. m²/L"_s, TipoControl::Numero, {}}};
    case TipoCubicacion::Instalacion:
        return {{u"fittingPorMl"_s, u"Fittings/ml"_s, TipoControl::Numero, {}}};
    case TipoCubicacion::Generica:
        // The codes name the fields and the labels name the columns, hence "LxAxN" is shown as
        // A×B×N°.
        return {{u"formula"_s,
                 u"Fórmula"_s,
                 TipoControl::Seleccion,
                 {{u"LxAxHxN"_s, u"A×B×C×N°"_s},
                  {u"LxAxN"_s, u"A×B×N°"_s},
                  {u"LxN"_s, u"A×N°"_s},
                  {u"N"_s, u"N°"_s}}},
                {u"unidad"_s, u"Unidad"_s, TipoControl::Texto, {}}};
    case TipoCubicacion::Enfierradura:
        break;
    }
    return {};
}

// These are the same diameters as in the mass table behind masaBarra; one added only here would
// weigh 0.
QList<double> diametrosBarra()
{
    return {6, 8, 10, 12, 16, 18, 22, 25, 28, 32};
}

QList<UnidadEntrada> unidadesEntrada()
{
    return {{u"m"_s, u"Metros (m)"_s},
            {u"cm"_s, u"Centímetros (cm)"_s},
            {u"mm"_s, u"Milímetros (mm)"_s}};
}

// Numeric parameters must arrive as JSON numbers: the calculation treats a text such as "80" as
// missing.
void fijarParametro(Cubicacion &c, const QString &campo, const QJsonValue &valor)
{
    c.params.insert(campo, valor);
    if (c.tipoCalculo() == TipoCubicacion::Generica && campo == "unidad"_L1)
        c.unidad = valor.toString();
}

} // namespace zarvo::quantities
