#pragma once
// Lector XML mínimo y rápido para las partes grandes de un libro XLSX (datos de las hojas y
// textos compartidos). Lee en flujo desde un QIODevice, entrega etiquetas y textos como
// tramos de bytes UTF-8 sin copiarlos y comprueba lo que un archivo dañado rompería: marcas
// sin cerrar, cierres que no corresponden, entidades desconocidas y el documento truncado.
// Los nombres se comparan sin su prefijo ("x:row" es "row"), como con espacios de nombres.
// No admite DOCTYPE: un libro real no lo trae y es la puerta a las entidades propias.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace zarvo::budget::detalle {

class EscanerXml
{
public:
    enum class Evento { Inicio, Fin, Texto, FinDocumento, Error };

    explicit EscanerXml(QIODevice &dispositivo);

    Evento siguiente();

    // Del último Inicio o Fin: el nombre sin prefijo.
    QByteArrayView nombre() const { return m_nombre; }
    // Del último Inicio: el valor crudo de un atributo por su nombre completo (las entidades
    // sin resolver; los atributos que se leen aquí no las usan). Nada si no está.
    std::optional<QByteArrayView> atributo(QByteArrayView nombre) const;
    // Del último Texto: lo agrega ya resuelto (entidades, saltos de línea) a `destino`.
    // Falso si trae una entidad inválida (queda el error).
    bool anexarTexto(QByteArray &destino);

    // Tras un Inicio: el texto de todo el elemento (descendientes incluidos), hasta su Fin.
    bool textoDelElemento(QByteArray &destino);
    // Tras un Inicio: avanza hasta su Fin.
    bool saltarElemento();

    bool fallo() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Línea (desde 1) de lo último leído, para los mensajes.
    qint64 linea() const;

private:
    bool llenar();
    bool buscar(char c, qsizetype desde, qsizetype *pos);
    bool buscar(QByteArrayView patron, qsizetype desde, qsizetype *pos);
    std::optional<Evento> etiqueta();
    bool textoBienFormado();
    bool recorrerElemento(QByteArray *destino);
    Evento fallar(const char *motivo);

    QIODevice &m_dispositivo;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    bool m_fin = false;                            // el dispositivo ya no entrega más
    bool m_inicio = true;                          // aún no se miró la marca de orden de bytes
    std::optional<QStringDecoder> m_decodificador; // partes en UTF-16 o Latin-1
    QByteArrayView m_nombre;
    QByteArrayView m_atributos;
    QByteArrayView m_texto;
    QByteArray m_revision;
    bool m_textoCdata = false;
    bool m_finPendiente = false;   // <x/>: el Fin se entrega en la próxima llamada
    std::vector<qsizetype> m_pila; // dónde empieza en m_pilaNombres el nombre de cada abierto
    QByteArray m_pilaNombres;
    bool m_hubo = false; // ya apareció el elemento raíz
    qint64 m_lineasConsumidas = 0;
    QString m_error;
};

} // namespace zarvo::budget::detalle
