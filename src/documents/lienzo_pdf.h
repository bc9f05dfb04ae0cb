#pragma once
// Lienzo PDF en puntos (A4). Guarda lo dibujado en cada página y escribe el archivo al final,
// de modo que el pie con el total de páginas se pueda dibujar cuando el contenido ya está
// completo. Todo texto pasa por sanearTextoPdf y se dibuja con Liberation Sans incrustada.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;

namespace zarvo::documents {

enum class Orientacion { Vertical, Horizontal };
enum class Alineacion { Izquierda, Centro, Derecha };
enum class ModoRelleno { Trazo, Relleno, RellenoYTrazo };

inline constexpr double kAnchoA4 = 595.28;
inline constexpr double kAltoA4 = 841.89;

// Familia registrada en QFontDatabase (se registra una sola vez, al primer uso).
QString familiaPdf();

class LienzoPdf
{
public:
    explicit LienzoPdf(Orientacion orientacion = Orientacion::Vertical);
    ~LienzoPdf();
    LienzoPdf(const LienzoPdf &) = delete;
    LienzoPdf &operator=(const LienzoPdf &) = delete;
    LienzoPdf(LienzoPdf &&) noexcept;
    LienzoPdf &operator=(LienzoPdf &&) noexcept;

    // Páginas, numeradas desde 1.
    int numeroPaginas() const;
    int paginaActual() const;
    void irAPagina(int numero);
    // Agrega una página al final (con la orientación del documento) y la deja como actual.
    void agregarPagina();
    double anchoPagina() const;
    double altoPagina() const;

    // Estado de dibujo, como en un lápiz: se conserva hasta que se cambia.
    void fijarFuente(bool negrita, double tamano);
    // La cursiva se mantiene al cambiar tamaño o negrita con fijarFuente.
    void fijarCursiva(bool cursiva);
    bool cursiva() const;
    bool negrita() const;
    double tamanoFuente() const;
    void fijarColorTexto(const QColor &c);
    void fijarColorLinea(const QColor &c);
    void fijarAnchoLinea(double ancho);
    void fijarRelleno(const QColor &c);

    // Texto con la línea base en y; la alineación es respecto de x.
    void texto(const QString &texto, double x, double y, Alineacion al = Alineacion::Izquierda);
    // Texto girado `grados` en sentido antihorario alrededor de (x, y); la alineación es a lo
    // largo del texto girado (90 se lee de abajo hacia arriba).
    void textoRotado(const QString &texto, double x, double y, double grados,
                     Alineacion al = Alineacion::Izquierda);
    void linea(double x1, double y1, double x2, double y2);
    // Línea de trazos: `guion` puntos dibujados y `hueco` puntos vacíos, en puntos de página.
    void lineaDiscontinua(double x1, double y1, double x2, double y2, double guion, double hueco);
    void rect(double x, double y, double w, double h, ModoRelleno modo = ModoRelleno::Trazo);
    void rectRedondeado(double x, double y, double w, double h, double radio,
                        ModoRelleno modo = ModoRelleno::Trazo);
    // Dibujo libre (gráficos): `pintor` recibe el QPainter del PDF, en puntos de página, al
    // escribir el archivo; el estado del pintor se restaura al terminar.
    void pintar(std::function<void(QPainter &)> pintor);
    // Imagen de una URL de datos; false (sin dibujar nada) si no se puede decodificar.
    bool imagen(const QString &urlDatos, double x, double y, double w, double h);
    // Igual, pero la imagen cabe entera en el rectángulo, centrada y sin deformarse.
    bool imagenAjustada(const QString &urlDatos, double x, double y, double w, double h);

    // Medidas con la fuente actual, en puntos, del texto ya saneado.
    double anchoTexto(const QString &texto) const;
    double anchoTexto(const QString &texto, bool negrita, double tamano) const;
    // Parte el texto en líneas que caben en `ancho` (respeta los saltos de línea).
    QStringList dividirTexto(const QString &texto, double ancho) const;
    QStringList dividirTexto(const QString &texto, double ancho, bool negrita, double tamano) const;

    // Escribe el PDF completo. Se puede llamar más de una vez; dibuja solo la primera.
    QByteArray bytes();

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

} // namespace zarvo::documents
