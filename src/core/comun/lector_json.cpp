#include "core/comun/lector_json.h"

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

namespace {

// Capacidad por sobre la cual el analizador del hilo no se guarda: un texto así de grande es
// raro y sus búferes ocuparían memoria el resto de la sesión.
constexpr size_t kRetenerHasta = size_t(64) << 20;

struct AnalizadorDelHilo
{
    od::parser parser;
    bool ocupado = false;
};

AnalizadorDelHilo &analizadorDelHilo()
{
    thread_local AnalizadorDelHilo a;
    return a;
}

} // namespace

Documento::Documento(const QByteArray &texto)
    : Documento(QByteArrayView(texto), texto.capacity())
{}

Documento::Documento(QByteArrayView texto, qsizetype legibles)
{
    auto &delHilo = analizadorDelHilo();
    if (!delHilo.ocupado) {
        delHilo.ocupado = true;
        m_parser = &delHilo.parser;
    } else {
        m_propio = std::make_unique<od::parser>();
        m_parser = m_propio.get();
    }
    const size_t largo = size_t(texto.size());
    // Con holgura: un documento que crece de a poco entre lecturas no pide búferes nuevos
    // cada vez. Si no alcanza la memoria, iterate la pide a la medida y da su propio error.
    if (largo > m_parser->capacity()) {
        const simdjson::error_code e = m_parser->allocate(largo + largo / 8 + 4096);
        Q_UNUSED(e);
    }
    const size_t reservado = size_t(std::max<qsizetype>(legibles, 0));
    if (reservado >= largo + simdjson::SIMDJSON_PADDING) {
        m_doc = m_parser->iterate(simdjson::padded_string_view(texto.data(), largo, reservado));
    } else {
        m_copia = simdjson::padded_string(texto.data(), largo);
        m_doc = m_parser->iterate(m_copia);
    }
}

Documento::~Documento()
{
    if (m_propio)
        return;
    auto &delHilo = analizadorDelHilo();
    delHilo.ocupado = false;
    if (delHilo.parser.capacity() > kRetenerHasta)
        delHilo.parser = od::parser();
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
