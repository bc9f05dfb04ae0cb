#pragma once

// Lectura rápida (simdjson) de un registro con su tabla de campos: las mismas reglas que
// Campos::leer sobre QJsonObject, recorriendo el texto una vez. Una clave repetida vale lo
// que vale su última aparición, como en QJsonDocument. Solo para los *_json.cpp que leen
// documentos grandes (ver lector_json.h).

#include "core/comun/campos_json.h"
#include "core/comun/lector_json.h"

#include <limits>
#include <string_view>

namespace zarvo::json::rapido {

template<typename R, typename... C>
R leer(const Campos<R, C...> &tabla, od::object o);

// El valor de un campo, o nada si es de otro tipo; el valor se consume siempre. Las formas
// sin versión propia pasan por QJsonValue.
template<typename F>
std::optional<typename F::Tipo> convertir(const F &forma, od::value v)
{
    return forma.convertir(valor(v));
}

inline std::optional<QString> convertir(const Texto &forma, od::value v)
{
    auto t = textoOpcional(v);
    if (forma.noVacio && t && t->isEmpty())
        return std::nullopt;
    return t;
}

inline std::optional<double> convertir(const Numero &forma, od::value v)
{
    if (forma.lectura != LecturaNumero::Estricta || forma.ajustar)
        return forma.convertir(valor(v));
    if (tipo(v) == od::json_type::number)
        return double(v.get_double());
    (void)valor(v);
    return std::nullopt;
}

template<typename I>
std::optional<I> convertir(const EnteroDe<I> &forma, od::value v)
{
    const double x = numero(v, std::numeric_limits<double>::quiet_NaN());
    if (std::isfinite(x))
        return forma.desde(x);
    return std::nullopt;
}

inline std::optional<bool> convertir(const Booleano &, od::value v)
{
    return booleanoOpcional(v);
}

inline std::optional<QJsonObject> convertir(const Objeto &, od::value v)
{
    return objetoOpcional(v);
}

inline std::optional<QJsonArray> convertir(const Arreglo &, od::value v)
{
    return arregloOpcional(v);
}

template<typename T>
std::optional<typename Enumerado<T>::Tipo> convertir(const Enumerado<T> &forma, od::value v)
{
    return forma.tabla->desde(texto(v));
}

template<typename T>
std::optional<typename Registro<T>::Tipo> convertir(const Registro<T> &forma, od::value v)
{
    if (tipo(v) == od::json_type::object)
        return leer(*forma.tabla, v.get_object());
    (void)valor(v);
    return std::nullopt;
}

template<typename T>
std::optional<typename Lista<T>::Tipo> convertir(const Lista<T> &forma, od::value v)
{
    if (tipo(v) != od::json_type::array) {
        (void)valor(v);
        return std::nullopt;
    }
    typename Lista<T>::Tipo lista;
    porCadaObjeto(v, [&](od::object o) { lista.append(leer(*forma.tabla, o)); });
    return lista;
}

template<typename R, typename... C>
R leer(const Campos<R, C...> &tabla, od::object o)
{
    R r = tabla.nuevo();
    const R &def = tabla.porDefecto();
    for (auto campo : o) {
        od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        od::value v = f.value();
        const bool propia = tabla.alguno([&](const auto &c) {
            if (k != std::string_view(c.clave.data(), size_t(c.clave.size())))
                return false;
            auto &m = r.*c.miembro;
            auto x = convertir(c.forma, v);
            if constexpr (std::decay_t<decltype(c)>::kOpcional)
                m = std::move(x);
            else if (x)
                m = std::move(*x);
            else
                m = def.*c.miembro;
            return true;
        });
        if (!propia)
            r.extra.insert(aQString(k), valor(v));
    }
    return r;
}

} // namespace zarvo::json::rapido
