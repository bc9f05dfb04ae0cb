#pragma once

// Tabla de campos de un registro JSON: cada clave se declara una vez, con su miembro y la
// forma de su valor. De la tabla salen la lectura desde QJsonObject, el QJsonObject escrito,
// la escritura directa (EscritorJson) y las claves propias; la lectura rápida desde el texto
// está en campos_json_rapido.h.
//
// Reglas de todas las lecturas: una clave ausente o de otro tipo deja el valor por defecto
// del registro, y las claves que el registro no conoce van a su `extra` (y se escriben de
// vuelta). Las claves de una tabla van en orden ascendente, el orden en que se escriben.

#include "core/comun/formas_json.h"

#include <QLatin1StringView>

#include <tuple>

namespace zarvo::json {

// Un campo: su clave, su miembro y la forma de su valor. Un miembro std::optional queda
// vacío si la clave falta o es de otro tipo, y se escribe solo si tiene valor (o null, con
// nuloSiFalta). `escribirSi`, mirando todo el registro, decide además si se escribe.
template<typename R, typename M, typename F>
struct Campo
{
    using TipoRegistro = R;
    QLatin1StringView clave;
    M R::*miembro;
    F forma;
    bool (*escribirSi)(const R &) = nullptr;
    bool nulo = false;

    static constexpr bool kOpcional = detalle::kEsOpcional<M>;

    constexpr Campo nuloSiFalta() const
    {
        Campo c = *this;
        c.nulo = true;
        return c;
    }
    constexpr Campo soloSi(bool (*condicion)(const R &)) const
    {
        Campo c = *this;
        c.escribirSi = condicion;
        return c;
    }

    void leer(const QJsonValue &v, M &m, const M &porDefecto) const
    {
        if constexpr (kOpcional) {
            Q_UNUSED(porDefecto);
            m = forma.convertir(v);
        } else if (auto x = forma.convertir(v)) {
            m = std::move(*x);
        } else {
            m = porDefecto;
        }
    }
    bool seEscribe(const R &r) const
    {
        if constexpr (kOpcional)
            if (!(r.*miembro).has_value())
                return false;
        return !escribirSi || escribirSi(r);
    }
    void insertar(QJsonObject &o, const R &r) const
    {
        const M &m = r.*miembro;
        if (seEscribe(r)) {
            if constexpr (kOpcional)
                o.insert(clave, forma.aJson(*m));
            else
                o.insert(clave, forma.aJson(m));
        } else if (nulo) {
            o.insert(clave, QJsonValue(QJsonValue::Null));
        }
    }
    void escribir(ObjetoOrdenado &o, EscritorJson &e, const R &r) const
    {
        const M &m = r.*miembro;
        if (seEscribe(r)) {
            o.clave(clave);
            if constexpr (kOpcional)
                forma.escribir(e, *m);
            else
                forma.escribir(e, m);
        } else if (nulo) {
            o.clave(clave).nulo();
        }
    }
};

// campo("cantidad", &Linea::cantidad): la forma sale del tipo del miembro (texto, número,
// booleano, objeto o arreglo); las demás se dan: campo("tipo", &Linea::tipo, enumerado(k)).
template<std::size_t N, typename R, typename M>
constexpr auto campo(const char (&clave)[N], M R::*miembro)
{
    return Campo<R, M, decltype(detalle::formaDe<M>())>{
        QLatin1StringView(clave, N - 1), miembro, {}};
}
template<std::size_t N, typename R, typename M, typename F>
constexpr auto campo(const char (&clave)[N], M R::*miembro, F forma)
{
    return Campo<R, M, F>{QLatin1StringView(clave, N - 1), miembro, forma};
}

// La tabla de un registro. El registro tiene un miembro `extra` (QJsonObject) con las claves
// que no conoce. `inicial`, si está, da el registro del que parte la lectura cuando sus
// valores por defecto al leer no son los del constructor.
template<typename R, typename... C>
struct Campos
{
    using TipoRegistro = R;
    std::tuple<C...> campos;
    R (*inicial)() = nullptr;

    template<typename F>
    void porCada(F &&f) const
    {
        std::apply([&](const auto &...c) { (f(c), ...); }, campos);
    }
    // Para la lectura rápida: la primera función que responde verdadero corta el recorrido.
    template<typename F>
    bool alguno(F &&f) const
    {
        return std::apply([&](const auto &...c) { return (f(c) || ...); }, campos);
    }

    template<typename P, typename... M>
    static constexpr bool esUno(P p, M R::*...miembros)
    {
        return ([&] {
            if constexpr (std::is_same_v<P, M R::*>)
                return p == miembros;
            else
                return false;
        }() || ...);
    }

    R nuevo() const { return inicial ? inicial() : R{}; }
    // Valores por defecto de cada campo (un registro por tabla, creado una vez).
    const R &porDefecto() const
    {
        static const R r = nuevo();
        return r;
    }

    R leer(const QJsonObject &o) const
    {
        R r = nuevo();
        const R &def = porDefecto();
        qsizetype conocidas = 0;
        porCada([&](const auto &c) {
            const QJsonValue v = o.value(c.clave);
            conocidas += v.isUndefined() ? 0 : 1;
            c.leer(v, r.*c.miembro, def.*c.miembro);
        });
        // Solo se copia el resto cuando hay claves ajenas (lo raro).
        if (o.size() > conocidas) {
            r.extra = o;
            porCada([&](const auto &c) { r.extra.remove(c.clave); });
        }
        return r;
    }

    QJsonObject aJson(const R &r) const
    {
        QJsonObject o = r.extra;
        porCada([&](const auto &c) { c.insertar(o, r); });
        return o;
    }

    void escribir(EscritorJson &e, const R &r) const
    {
        ObjetoOrdenado o(e, r.extra);
        porCada([&](const auto &c) { c.escribir(o, e, r); });
        o.cerrar();
    }

    // La clave de un miembro, para quien trata un campo aparte.
    template<typename M>
    constexpr QLatin1StringView claveDe(M R::*miembro) const
    {
        QLatin1StringView k;
        std::apply(
            [&](const auto &...c) {
                (
                    [&] {
                        if constexpr (std::is_same_v<decltype(c.miembro), M R::*>)
                            if (c.miembro == miembro)
                                k = c.clave;
                    }(),
                    ...);
            },
            campos);
        return k;
    }

    // Escribe en `o` solo el campo de `miembro` tomado de `r` (o lo quita, si no se escribe).
    template<typename M>
    void actualizar(QJsonObject &o, const R &r, M R::*miembro) const
    {
        porCada([&](const auto &c) {
            if constexpr (std::is_same_v<decltype(c.miembro), M R::*>) {
                if (c.miembro != miembro)
                    return;
                o.remove(c.clave);
                c.insertar(o, r);
            }
        });
    }

    // Solo los campos de `miembros`: el objeto con ellos (sin `extra`), y su lectura sobre un
    // registro ya hecho, donde lo ausente o de otro tipo deja el valor que había (un opcional
    // queda vacío).
    template<typename... M>
    QJsonObject aJsonSolo(const R &r, M R::*...miembros) const
    {
        QJsonObject o;
        porCada([&](const auto &c) {
            if (esUno(c.miembro, miembros...))
                c.insertar(o, r);
        });
        return o;
    }
    template<typename... M>
    void leerSobre(const QJsonObject &o, R &r, M R::*...miembros) const
    {
        porCada([&](const auto &c) {
            if (esUno(c.miembro, miembros...))
                c.leer(o.value(c.clave), r.*c.miembro, r.*c.miembro);
        });
    }

    bool esPropia(QStringView k) const
    {
        return alguno([&](const auto &c) { return k == c.clave; });
    }
};

namespace detalle {

constexpr bool menor(QLatin1StringView a, QLatin1StringView b)
{
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        if (a.data()[i] != b.data()[i])
            return static_cast<unsigned char>(a.data()[i])
                   < static_cast<unsigned char>(b.data()[i]);
    return a.size() < b.size();
}

void clavesFueraDeOrden(); // sin definición: una tabla desordenada no compila

} // namespace detalle

// campos<Registro>(campo("a"_L1, &R::a), campo("b"_L1, &R::b), ...): claves ascendentes.
template<typename R, typename... C>
consteval Campos<R, C...> campos(C... c)
{
    const QLatin1StringView claves[] = {c.clave...};
    for (std::size_t i = 1; i < sizeof...(C); ++i)
        if (!detalle::menor(claves[i - 1], claves[i]))
            detalle::clavesFueraDeOrden();
    return Campos<R, C...>{std::tuple<C...>(c...)};
}

template<typename R, typename... C>
consteval Campos<R, C...> campos(R (*inicial)(), C... c)
{
    Campos<R, C...> t = campos<R>(c...);
    t.inicial = inicial;
    return t;
}

} // namespace zarvo::json

// desdeJson y aJson de un registro que se lee y se escribe tal cual con su tabla.
#define ZARVO_JSON_CON_TABLA(Registro, tabla)                                                      \
    Registro Registro::desdeJson(const QJsonObject &o)                                             \
    {                                                                                              \
        return (tabla).leer(o);                                                                    \
    }                                                                                              \
    QJsonObject Registro::aJson() const                                                            \
    {                                                                                              \
        return (tabla).aJson(*this);                                                               \
    }
