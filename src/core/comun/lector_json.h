#pragma once

// Lectura de texto JSON directo a los registros, sin árbol intermedio: el texto se recorre
// una vez (simdjson, modo a pedido) y cada campo va a su miembro. Las mismas reglas que la
// lectura sobre QJsonObject: un valor de otro tipo deja el valor por defecto, y lo que el
// registro no conoce se conserva como QJsonValue. Todo valor se consume entero, así que el
// texto queda validado igual que con un lector completo.
//
// Solo para los *_json.cpp que leen documentos grandes: la cabecera de simdjson es pesada.
// Los errores de sintaxis llegan como simdjson::simdjson_error.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>
#include <simdjson.h>
#include <string_view>

namespace zarvo::json::rapido {

namespace od = simdjson::ondemand;

inline od::json_type tipo(od::value &v)
{
    return v.type();
}

// Texto sin U+FEFF al comienzo (fromUtf8 solo se come el primero): lo mismo que deja la
// lectura completa tras json::sinMarcasIniciales.
inline QString aQString(std::string_view s)
{
    while (s.starts_with("\xEF\xBB\xBF"))
        s.remove_prefix(3);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Cualquier valor como QJsonValue: enteros que caben en 64 bits como enteros, el resto
// como double (lo mismo que QJsonDocument).
QJsonValue valor(od::value v);
QJsonObject objeto(od::object o);
QJsonArray arreglo(od::array a);

// Valor tipado o, si el tipo no corresponde, `porDefecto` (el valor se consume igual).
QString texto(od::value v, const QString &porDefecto = {});
double numero(od::value v, double porDefecto = 0);
bool booleano(od::value v, bool porDefecto = false);
std::optional<bool> booleanoOpcional(od::value v);
std::optional<QString> textoOpcional(od::value v);
std::optional<QJsonObject> objetoOpcional(od::value v);
std::optional<QJsonArray> arregloOpcional(od::value v);

// Cada objeto de un arreglo, pasado a `leer`; lo que no es objeto se descarta. Un valor que
// no es arreglo no llama a nada.
template<typename F>
void porCadaObjeto(od::value v, F &&leer)
{
    if (tipo(v) != od::json_type::array) {
        (void)valor(v);
        return;
    }
    for (auto elemento : v.get_array()) {
        od::value e = elemento.value();
        if (tipo(e) == od::json_type::object)
            leer(e.get_object().value());
        else
            (void)valor(e);
    }
}

// Un texto JSON recorrido a pedido. Si el QByteArray ya tiene espacio reservado tras el
// final (el relleno que simdjson lee de más), se recorre en su lugar; si no, se copia.
//
// El analizador es uno por hilo y se reutiliza: sus búferes (cuatro bytes de índice por byte
// de texto) quedan ya tocados en memoria, y pedirlos de nuevo en cada lectura costaba miles de
// fallos de página en un documento de 18 MB. Un Documento creado mientras otro del mismo hilo
// sigue abierto usa un analizador propio.
class Documento
{
public:
    explicit Documento(const QByteArray &texto);
    // `legibles`: cuántos bytes desde texto.data() se pueden leer (texto y lo que sigue en
    // el mismo búfer, aunque no sea parte del texto).
    Documento(QByteArrayView texto, qsizetype legibles);
    ~Documento();
    Documento(const Documento &) = delete;
    Documento &operator=(const Documento &) = delete;
    // El objeto raíz; lanza simdjson_error si el texto no empieza con uno.
    od::object raiz();
    // Falla (lanza) si queda texto después de la raíz.
    void terminar();

private:
    simdjson::padded_string m_copia;
    std::unique_ptr<od::parser> m_propio;
    od::parser *m_parser = nullptr;
    od::document m_doc;
};

} // namespace zarvo::json::rapido
