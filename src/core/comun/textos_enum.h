#pragma once

// Texto guardado de cada valor de un enum, en una sola tabla: de ella salen la conversión
// al texto y desde el texto. Un texto desconocido da el valor por defecto de la tabla.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace zarvo::json {

template<typename E>
struct ParTexto
{
    E valor;
    QLatin1StringView texto;
    // Lo que ve el usuario, donde la tabla lo trae: el nombre y una frase que lo explica.
    const char16_t *etiqueta = nullptr;
    const char16_t *descripcion = nullptr;
};

template<typename E, std::size_t N>
struct TextosEnum
{
    std::array<ParTexto<E>, N> pares;
    E porDefecto;

    constexpr const ParTexto<E> &par(E v) const
    {
        for (const auto &p : pares)
            if (p.valor == v)
                return p;
        return pares[0];
    }
    QString texto(E v) const { return QString(par(v).texto); }
    QLatin1StringView textoLatin1(E v) const { return par(v).texto; }
    QString etiqueta(E v) const { return QString::fromUtf16(par(v).etiqueta); }
    QString descripcion(E v) const { return QString::fromUtf16(par(v).descripcion); }
    E desde(QStringView t, E siDesconocido) const
    {
        for (const auto &p : pares)
            if (t == p.texto)
                return p.valor;
        return siDesconocido;
    }
    E desde(QStringView t) const { return desde(t, porDefecto); }
};

// textosEnum<TipoLinea>({{TipoLinea::Titulo, "titulo"_L1}, ...}, TipoLinea::Partida)
template<typename E, std::size_t N>
constexpr TextosEnum<E, N> textosEnum(const ParTexto<E> (&pares)[N], E porDefecto)
{
    TextosEnum<E, N> t{{}, porDefecto};
    for (std::size_t i = 0; i < N; ++i)
        t.pares[i] = pares[i];
    return t;
}

// Con el primer valor como el de por defecto.
template<typename E, std::size_t N>
constexpr TextosEnum<E, N> textosEnum(const ParTexto<E> (&pares)[N])
{
    return textosEnum(pares, pares[0].valor);
}

} // namespace zarvo::json
