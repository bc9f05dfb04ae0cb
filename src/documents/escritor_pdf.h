#pragma once
// Escritura directa de un PDF 1.4: objetos numerados, flujos comprimidos con zlib, tabla de
// referencias cruzadas y fuentes TrueType incrustadas como subconjunto (Type0, Identity-H).
// LienzoPdf arma con esto el contenido de cada página sin pasar por QPainter.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRawFont>

#include <cstdint>
#include <map>

namespace zarvo::documents {

// Número con hasta tres decimales, sin ceros de sobra ("12.5", "-3", "0.125").
void agregarNumeroPdf(QByteArray &b, double v);
// Glifo como cuatro dígitos hexadecimales, el código de dos bytes de Identity-H.
void agregarGlifoHex(QByteArray &b, quint32 glifo);

class EscritorPdf
{
public:
    explicit EscritorPdf(qsizetype reserva);

    // Número del objeto siguiente; se escribe después, en cualquier orden.
    int reservar();
    // Abre el objeto `n` ("n 0 obj"); el llamador escribe el diccionario en salida().
    void abrir(int n);
    void cerrar();
    // Objeto completo con un diccionario de una línea.
    void objeto(int n, const QByteArray &diccionario);
    // Flujo comprimido con zlib; `extra` va dentro del diccionario (sin << >>).
    void flujo(int n, const QByteArray &datos, const QByteArray &extra = {});
    // Imagen como XObject RGB de 8 bits, con su máscara suave si tiene transparencia.
    void imagen(int n, const QImage &img);
    // Cierra el archivo: tabla de referencias y trailer.
    QByteArray terminar(int catalogo, int info);

    QByteArray &salida() { return m_salida; }

private:
    QByteArray m_salida;
    QList<qsizetype> m_posiciones; // posición de cada objeto; índice 0 libre
    QByteArray m_comprimido;
};

// Una cara de la fuente (regular, negrita, cursiva…) con los glifos que usa el documento.
class FuenteIncrustada
{
public:
    // `nombre` es el nombre PostScript de la cara; las tablas se leen de `raw`.
    FuenteIncrustada(const QRawFont &raw, QByteArray nombre, bool cursiva);

    bool valida() const { return m_valida; }
    // Registra el glifo y el carácter que lo produjo (para extraer el texto).
    void usar(quint32 glifo, char32_t caracter)
    {
        if (glifo < m_caracteres.size() && m_caracteres[glifo] == 0)
            m_caracteres[glifo] = caracter;
    }
    bool usada() const;

    // Objetos que comparten todos los tamaños de la cara.
    struct Objetos
    {
        QByteArray nombre; // con el prefijo del subconjunto
        int descriptor = 0;
        int unicode = 0;
    };
    // Escribe el descriptor, el archivo (subconjunto) y el mapa ToUnicode de la cara.
    Objetos escribirCara(EscritorPdf &e) const;
    // Escribe en `n` la fuente Type0 de un tamaño. Los anchos vienen de `avance`, en
    // milésimas de em para el carácter dado: los avances que usó la medición, que la
    // rasterización redondea distinto en cada tamaño.
    template<typename F>
    void escribirFuente(EscritorPdf &e, int n, const Objetos &cara, F &&avance) const
    {
        QList<double> anchos;
        const QList<quint32> glifos = glifosUsados();
        anchos.reserve(glifos.size());
        for (quint32 g : glifos)
            anchos.append(avance(m_caracteres[g]));
        escribirFuente(e, n, cara, glifos, anchos);
    }

    // Subconjunto del archivo TrueType con los glifos dados: los demás quedan vacíos y
    // conservan su número.
    QByteArray subconjunto(const QList<quint32> &glifos) const;

private:
    QList<quint32> glifosUsados() const;
    void escribirFuente(EscritorPdf &e, int n, const Objetos &cara, const QList<quint32> &glifos,
                        const QList<double> &anchos) const;

    QByteArray m_nombre;
    bool m_cursiva;
    bool m_valida = false;
    QByteArray m_head, m_hhea, m_maxp, m_loca, m_glyf, m_hmtx, m_cvt, m_fpgm, m_prep, m_os2, m_post;
    int m_unidades = 1000;
    int m_numGlifos = 0;
    int m_numMetricas = 0;
    bool m_locaLarga = false;
    QList<char32_t> m_caracteres; // por glifo; 0 si no se usa
};

} // namespace zarvo::documents
