#include "comun/lector_json.h"

namespace zarvo::json::rapido {

QJsonValue valor(od::value v)
{
    switch (tipo(v)) {
    case od::json_type::object:
        return objeto(v.get_object());
    case od::json_type::array:
        return arreglo(v.get_array());
    case od::json_type::string:
        return aQString(v.get_string());
    case od::json_type::number:
        if (od::number_type(v.get_number_type()) == od::number_type::signed_integer)
            return QJsonValue(qint64(v.get_int64()));
        return QJsonValue(double(v.get_double()));
    case od::json_type::boolean:
        return bool(v.get_bool());
    case od::json_type::null:
        if (!bool(v.is_null()))
            throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
        return QJsonValue(QJsonValue::Null);
    }
    throw simdjson::simdjson_error(simdjson::INCORRECT_TYPE);
}

QJsonObject objeto(od::object o)
{
    QJsonObject r;
    for (auto campo : o) {
        od::field f = std::move(campo);
        // La última aparición de una clave repetida gana, como en QJsonDocument.
        r.insert(aQString(f.unescaped_key()), valor(f.value()));
    }
    return r;
}

QJsonArray arreglo(od::array a)
{
    QJsonArray r;
    for (auto e : a)
        r.append(valor(e.value()));
    return r;
}

QString texto(od::value v, const QString &porDefecto)
{
    if (tipo(v) == od::json_type::string)
        return aQString(v.get_string());
    (void)valor(v);
    return porDefecto;
}

double numero(od::value v, double porDefecto)
{
    if (tipo(v) == od::json_type::number)
        return v.get_double();
    (void)valor(v);
    return porDefecto;
}

bool booleano(od::value v, bool porDefecto)
{
    return booleanoOpcional(v).value_or(porDefecto);
}

std::optional<bool> booleanoOpcional(od::value v)
{
    if (tipo(v) == od::json_type::boolean)
        return bool(v.get_bool());
    (void)valor(v);
    return std::nullopt;
}

std::optional<QString> textoOpcional(od::value v)
{
    if (tipo(v) == od::json_type::string)
        return aQString(v.get_string());
    (void)valor(v);
    return std::nullopt;
}

std::optional<QJsonObject> objetoOpcional(od::value v)
{
    if (tipo(v) == od::json_type::object)
        return objeto(v.get_object());
    (void)valor(v);
    return std::nullopt;
}

std::optional<QJsonArray> arregloOpcional(od::value v)
{
    if (tipo(v) == od::json_type::array)
        return arreglo(v.get_array());
    (void)valor(v);
    return std::nullopt;
}

Documento::Documento(const QByteArray &texto)
    : m_texto(texto.constData(), size_t(texto.size()))
{
    m_doc = m_parser.iterate(m_texto);
}

od::object Documento::raiz()
{
    return m_doc.get_object();
}

void Documento::terminar()
{
    // Tras la raíz no debe quedar ningún elemento: la posición actual queda fuera del texto.
    if (m_doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
        throw simdjson::simdjson_error(simdjson::TRAILING_CONTENT);
}

} // namespace zarvo::json::rapido
