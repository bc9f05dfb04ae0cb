#pragma once

// Escritor de texto JSON directo sobre un búfer, sin armar antes un árbol de objetos. Escribe
// exactamente el mismo texto que QJsonDocument (compacto o con sangría de 4 espacios,
// claves de cada objeto en orden ascendente, números en su forma más corta), así que lo
// que escribe se lee igual con cualquier lector y se compara byte a byte con lo de antes.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <cstring>

namespace zarvo::json {

class EscritorJson
{
public:
    explicit EscritorJson(bool compacto = true, qsizetype reserva = 0);
    // Escribe sobre la memoria de `bufer` (su contenido se descarta): un texto grande que ya
    // no se usa presta sus páginas, ya tocadas, en vez de pedir otras tantas nuevas.
    EscritorJson(bool compacto, QByteArray bufer);

    void abrirObjeto();
    void cerrarObjeto();
    void abrirArreglo();
    void cerrarArreglo();
    // Clave del próximo valor dentro de un objeto.
    void clave(QLatin1StringView k);
    void clave(QStringView k);

    void texto(QStringView s);
    void numero(double x); // un valor no finito se escribe null, como QJsonDocument
    void entero(qint64 n);
    void booleano(bool b);
    void nulo();
    void valor(const QJsonValue &v);
    void objeto(const QJsonObject &o);
    void arreglo(const QJsonArray &a);

    // El texto terminado (con sangría, termina en salto de línea como QJsonDocument).
    QByteArray terminar();
    // Para sacar un texto largo por tramos: lo escrito desde el último descarte, y descartarlo
    // (la memoria queda para lo que sigue). terminar() da entonces solo el último tramo.
    QByteArrayView pendiente() const { return QByteArrayView(m_ini, m_pos); }
    void descartarPendiente() { m_pos = 0; }

private:
    void antesDeValor();
    void sangria();
    void escapar(QStringView s);

    // m_buf tiene siempre su tamaño completo; lo escrito son sus primeros m_pos bytes. Se
    // escribe por puntero sin pasar por QByteArray::append en cada trozo.
    char *reservar(qsizetype n)
    {
        if (m_buf.size() - m_pos < n)
            crecer(n);
        return m_ini + m_pos;
    }
    void crecer(qsizetype n);
    void tamano(qsizetype n);
    void poner(const char *s, qsizetype n)
    {
        std::memcpy(reservar(n), s, size_t(n));
        m_pos += n;
    }
    template<qsizetype N>
    void poner(const char (&s)[N])
    {
        poner(s, N - 1);
    }
    void poner(char c)
    {
        *reservar(1) = c;
        ++m_pos;
    }

    QByteArray m_buf;
    char *m_ini = nullptr;
    qsizetype m_pos = 0;
    bool m_compacto;
    int m_nivel = 0;
    bool m_primero = true; // el próximo valor es el primero de su contenedor
    bool m_trasClave = false;
};

// Objeto con claves propias que se escriben en orden ascendente, intercaladas con las
// claves desconocidas de `extra` en el lugar que les toca (como las ordena QJsonObject).
// Una clave de `extra` que el registro también escribe se descarta: gana la propia.
class ObjetoOrdenado
{
public:
    ObjetoOrdenado(EscritorJson &e, const QJsonObject &extra);
    // Antes del valor de cada clave propia, en orden ascendente.
    EscritorJson &clave(QLatin1StringView k);
    void cerrar();

private:
    void extrasHasta(QLatin1StringView k, bool incluirIgual);

    EscritorJson &m_e;
    const QJsonObject &m_extra;
    QJsonObject::const_iterator m_it;
    QJsonObject::const_iterator m_fin;
};

} // namespace zarvo::json
