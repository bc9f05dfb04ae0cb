#pragma once

// Tabla de campos de un registro JSON: cada clave se declara una vez, con su miembro y la
// forma de su valor. De la tabla salen la lectura desde QJsonObject, el QJsonObject escrito,
// la escritura directa (EscritorJson) y las claves propias; la lectura rápida desde el texto
// está en campos_json_rapido.h.
//
// Reglas de todas las lecturas: una clave ausente o de otro tipo deja el valor por defecto
// del registro, y las claves que el registro no conoce van a su `extra` (y se escriben de
// vuelta). Las claves de una tabla van en orden ascendente, el orden en que se escriben.

#include "core/comun/escritor_json.h"
#include "core/comun/json_lectura.h"
#include "core/comun/textos_enum.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>

namespace zarvo::json {

// Formas de un valor. Cada una da `convertir` (el valor leído, o nada si falta o es de otro
// tipo), `aJson` y `escribir`.

struct Texto
{
    using Tipo = QString;
    bool noVacio = false; // un texto vacío cuenta como ausente
    std::optional<QString> convertir(const QJsonValue &v) const
    {
        if (v.isString() && !(noVacio && v.toString().isEmpty()))
            return v.toString();
        return std::nullopt;
    }
    QJsonValue aJson(const QString &m) const { return m; }
    void escribir(EscritorJson &e, const QString &m) const { e.texto(m); }
};

// Cómo se acepta un número: solo números, solo números finitos, o también un texto numérico
// (" 12.5 ") de una fuente externa.
enum class LecturaNumero { Estricta, Finita, AceptaTexto };

struct Numero
{
    using Tipo = double;
    LecturaNumero lectura = LecturaNumero::Estricta;
    double (*ajustar)(double) = nullptr; // lo leído pasa por aquí (redondeos)
    std::optional<double> convertir(const QJsonValue &v) const
    {
        std::optional<double> x;
        if (lectura == LecturaNumero::AceptaTexto)
            x = numeroOpcional(v);
        else if (v.isDouble()
                 && (lectura == LecturaNumero::Estricta || std::isfinite(v.toDouble())))
            x = v.toDouble();
        if (x && ajustar)
            x = ajustar(*x);
        return x;
    }
    QJsonValue aJson(double m) const { return m; }
    void escribir(EscritorJson &e, double m) const { e.numero(m); }
};

// Entero de un número finito, redondeado y acotado por `desde`.
template<typename I>
struct EnteroDe
{
    using Tipo = I;
    I (*desde)(double);
    std::optional<I> convertir(const QJsonValue &v) const
    {
        if (v.isDouble() && std::isfinite(v.toDouble()))
            return desde(v.toDouble());
        return std::nullopt;
    }
    QJsonValue aJson(I m) const { return m; }
    void escribir(EscritorJson &e, I m) const { e.entero(m); }
};
using Entero = EnteroDe<int>;

struct Booleano
{
    using Tipo = bool;
    std::optional<bool> convertir(const QJsonValue &v) const
    {
        if (v.isBool())
            return v.toBool();
        return std::nullopt;
    }
    QJsonValue aJson(bool m) const { return m; }
    void escribir(EscritorJson &e, bool m) const { e.booleano(m); }
};

struct Objeto
{
    using Tipo = QJsonObject;
    std::optional<QJsonObject> convertir(const QJsonValue &v) const
    {
        if (v.isObject())
            return v.toObject();
        return std::nullopt;
    }
    QJsonValue aJson(const QJsonObject &m) const { return m; }
    void escribir(EscritorJson &e, const QJsonObject &m) const { e.objeto(m); }
};

struct Arreglo
{
    using Tipo = QJsonArray;
    std::optional<QJsonArray> convertir(const QJsonValue &v) const
    {
        if (v.isArray())
            return v.toArray();
        return std::nullopt;
    }
    QJsonValue aJson(const QJsonArray &m) const { return m; }
    void escribir(EscritorJson &e, const QJsonArray &m) const { e.arreglo(m); }
};

// Texto de una tabla de enum; cualquier otra cosa da el valor por defecto de la tabla.
template<typename T>
struct Enumerado
{
    using Tipo = std::remove_cvref_t<decltype(T::porDefecto)>;
    const T *tabla;
    std::optional<Tipo> convertir(const QJsonValue &v) const { return tabla->desde(v.toString()); }
    QJsonValue aJson(Tipo m) const { return tabla->texto(m); }
    void escribir(EscritorJson &e, Tipo m) const { e.texto(tabla->texto(m)); }
};

// Otro registro con su propia tabla, como objeto.
template<typename T>
struct Registro
{
    using Tipo = typename T::TipoRegistro;
    const T *tabla;
    std::optional<Tipo> convertir(const QJsonValue &v) const
    {
        if (v.isObject())
            return tabla->leer(v.toObject());
        return std::nullopt;
    }
    QJsonValue aJson(const Tipo &m) const { return tabla->aJson(m); }
    void escribir(EscritorJson &e, const Tipo &m) const { tabla->escribir(e, m); }
};

// Lista de registros de una tabla; lo que no es objeto se descarta.
template<typename T>
struct Lista
{
    using Tipo = QList<typename T::TipoRegistro>;
    const T *tabla;
    std::optional<Tipo> convertir(const QJsonValue &v) const
    {
        if (!v.isArray())
            return std::nullopt;
        const QJsonArray a = v.toArray();
        Tipo lista;
        lista.reserve(a.size());
        for (const QJsonValue &e : a)
            if (e.isObject())
                lista.append(tabla->leer(e.toObject()));
        return lista;
    }
    QJsonValue aJson(const Tipo &m) const
    {
        QJsonArray a;
        for (const auto &x : m)
            a.append(tabla->aJson(x));
        return a;
    }
    void escribir(EscritorJson &e, const Tipo &m) const
    {
        e.abrirArreglo();
        for (const auto &x : m)
            tabla->escribir(e, x);
        e.cerrarArreglo();
    }
};

namespace detalle {

// Entradas de un hash en orden de clave: QJsonObject guarda sus claves ordenadas y cada
// inserción fuera de orden desplaza todo lo que le sigue (cuadrático con miles de entradas).
template<typename H>
QList<typename H::const_iterator> enOrden(const H &h)
{
    QList<typename H::const_iterator> r;
    r.reserve(h.size());
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        r.append(it);
    std::sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.key() < b.key(); });
    return r;
}

} // namespace detalle

// Objeto de valores por clave (un id): cada valor con la forma `F`; los que no la tienen se
// omiten.
template<typename F>
struct Mapa
{
    using Tipo = QHash<QString, typename F::Tipo>;
    F valor;
    std::optional<Tipo> convertir(const QJsonValue &v) const
    {
        if (!v.isObject())
            return std::nullopt;
        const QJsonObject o = v.toObject();
        Tipo m;
        m.reserve(o.size());
        for (auto it = o.begin(); it != o.end(); ++it)
            if (auto x = valor.convertir(*it))
                m.insert(it.key(), std::move(*x));
        return m;
    }
    QJsonValue aJson(const Tipo &m) const
    {
        QJsonObject o;
        for (const auto &it : detalle::enOrden(m))
            o.insert(it.key(), valor.aJson(it.value()));
        return o;
    }
    void escribir(EscritorJson &e, const Tipo &m) const
    {
        e.abrirObjeto();
        for (const auto &it : detalle::enOrden(m)) {
            e.clave(QStringView(it.key()));
            valor.escribir(e, it.value());
        }
        e.cerrarObjeto();
    }
};

template<typename F>
constexpr Mapa<F> mapa(F valor = {})
{
    return {valor};
}

template<typename T>
constexpr Enumerado<T> enumerado(const T &tabla)
{
    return {&tabla};
}
template<typename T>
constexpr Registro<T> registro(const T &tabla)
{
    return {&tabla};
}
template<typename T>
constexpr Lista<T> lista(const T &tabla)
{
    return {&tabla};
}

namespace detalle {

template<typename M>
inline constexpr bool kEsOpcional = false;
template<typename M>
inline constexpr bool kEsOpcional<std::optional<M>> = true;

// La forma que corresponde al tipo del miembro (o al de su valor, si es opcional).
template<typename M>
constexpr auto formaDe()
{
    if constexpr (kEsOpcional<M>)
        return formaDe<typename M::value_type>();
    else if constexpr (std::is_same_v<M, QString>)
        return Texto{};
    else if constexpr (std::is_same_v<M, double>)
        return Numero{};
    else if constexpr (std::is_same_v<M, bool>)
        return Booleano{};
    else if constexpr (std::is_same_v<M, QJsonObject>)
        return Objeto{};
    else {
        static_assert(std::is_same_v<M, QJsonArray>, "miembro sin forma propia: dé una");
        return Arreglo{};
    }
}

} // namespace detalle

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
