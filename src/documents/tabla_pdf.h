#pragma once
// Tablas en PDF: cabecera y cuerpo, estilos por columna, un gancho por celda, temas rayado,
// simple y rejilla, saltos de página automáticos con la cabecera repetida, y la Y final.

#include "documents/lienzo_pdf.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace zarvo::documents {

enum class TemaTabla { Rayado, Simple, Rejilla };
enum class SeccionTabla { Cabecera, Cuerpo };

struct EstiloCeldaPdf
{
    std::optional<QColor> relleno; // sin valor: sin fondo
    QColor colorTexto{20, 20, 20};
    bool negrita = false;
    bool cursiva = false;
    double tamano = 10;
    Alineacion alineacion = Alineacion::Izquierda;
    std::optional<QColor> colorLinea; // sin valor: sin bordes
    double anchoLinea = 0;
    double altoMinimo = 0;        // la fila toma el mayor de sus celdas
    bool centrarVertical = false; // si no, el texto va arriba
};

// Alto de cada línea de texto de una celda, en veces el tamaño de la letra.
inline constexpr double kInterlineadoTabla = 1.15;

// Columna: ancho fijo, o flexible (reparte el espacio sobrante), o automática (el ancho de su
// contenido) cuando no es ninguna de las dos.
struct ColumnaPdf
{
    std::optional<double> ancho;
    bool flexible = false;
    Alineacion alineacion = Alineacion::Izquierda;
    bool negrita = false;
};

// Lo que recibe el gancho antes de medir y dibujar cada celda; puede cambiar texto y estilo.
struct CeldaPdf
{
    SeccionTabla seccion;
    int fila;
    int columna;
    QString texto;
    EstiloCeldaPdf estilo;
};

// Estilo de la cabecera que se superpone al del tema.
struct EstiloCabeceraPdf
{
    QColor relleno;
    QColor colorTexto;
    bool negrita = true;
    QColor colorLinea;
    double anchoLinea = 0;
};

struct OpcionesTabla
{
    QStringList cabecera; // vacía: sin cabecera
    QList<QStringList> cuerpo;
    QList<ColumnaPdf> columnas;
    TemaTabla tema = TemaTabla::Rayado;
    std::optional<EstiloCabeceraPdf> estiloCabecera;
    double inicioY = 40;
    double margenIzq = 40;
    double margenDer = 40;
    double margenSup = 40;
    double margenInf = 40;
    double tamanoFuente = 10;
    double relleno = 5; // espacio interior de cada celda
    // Valores de partida de cada celda; el gancho aún puede cambiarlos.
    double altoMinimoFila = 0;
    bool centrarVertical = false;
    // Sustituyen las líneas y el texto del cuerpo que pone el tema.
    std::optional<QColor> colorLinea;
    std::optional<double> anchoLinea;
    std::optional<QColor> colorTexto;
    std::function<void(CeldaPdf &)> alCelda;
};

// Dibuja la tabla desde la página actual y devuelve la Y donde terminó (en la página en que
// quedó el lienzo).
double dibujarTabla(LienzoPdf &pdf, const OpcionesTabla &op);

} // namespace zarvo::documents
