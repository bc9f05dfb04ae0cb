#pragma once

// Formas del valor de un campo JSON (ver campos_json.h): cómo se lee de un QJsonValue, qué
// QJsonValue se escribe y cómo se escribe directo con EscritorJson.

#include "core/comun/escritor_json.h"
#include "core/comun/json_lectura.h"
#include "core/comun/textos_enum.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>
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
    // Por el objeto armado: las claves quedan en el mismo orden que en QJsonObject.
    void escribir(EscritorJson &e, const Tipo &m) const { e.objeto(aJson(m).toObject()); }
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

} // namespace zarvo::json
