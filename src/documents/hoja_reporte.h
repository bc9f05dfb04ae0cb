#pragma once
// Hojas de cálculo de los documentos: filas con rol, celdas con formato numérico, el estilo de
// cada rol y el armado de la hoja (estilos, formatos, combinaciones y anchos) que luego se
// escribe como XLSX.

#include "documents/tipo_reporte.h"

#include <QList>
#include <QString>

#include <concepts>
#include <optional>
#include <variant>

namespace zarvo::documents {

enum class FormatoNumero { Monto, Pct, Num };
// Formato de número de la planilla: "$"#,##0, 0.0"%" y #,##0.###.
QString cadenaFormato(FormatoNumero f);

using ValorCelda = std::variant<std::monostate, QString, double>;

// Un valor simple (texto o número) o una celda de valor con su formato `f`.
struct Celda
{
    ValorCelda v;
    std::optional<FormatoNumero> f;

    Celda() = default;
    Celda(const QString &texto)
        : v(texto)
    {}
    template<typename T>
    requires std::is_arithmetic_v<T> Celda(T numero)
        : v(double(numero))
    {}

    bool vacia() const { return std::holds_alternative<std::monostate>(v); }
    bool esNumero() const { return std::holds_alternative<double>(v); }
    bool operator==(const Celda &) const = default;
};

Celda celdaMonto(double v);
Celda celdaPct(double v);
Celda celdaNum(double v);

enum class RolFila { Ninguno, Titulo, Sub, Header, Seccion, Total, Dato };

// Una hoja: filas con su rol. `ncols` es el largo de la fila más larga agregada.
struct HojaReporte
{
    QList<QList<Celda>> rows;
    QList<RolFila> roles;
    int ncols = 0;

    void add(RolFila rol, QList<Celda> celdas);
    void titulo(const QString &texto) { add(RolFila::Titulo, {Celda(texto)}); }
    void sub(const QString &texto) { add(RolFila::Sub, {Celda(texto)}); }
    void header(QList<Celda> celdas) { add(RolFila::Header, std::move(celdas)); }
    void seccion(QList<Celda> celdas) { add(RolFila::Seccion, std::move(celdas)); }
    void total(QList<Celda> celdas) { add(RolFila::Total, std::move(celdas)); }
    void dato(QList<Celda> celdas) { add(RolFila::Dato, std::move(celdas)); }
    void blank() { add(RolFila::Ninguno, {}); }
};

// Estilo de una celda de planilla. Colores RGB (0xRRGGBB); todos los bordes son finos.
struct EstiloHoja
{
    bool negrita = false;
    bool cursiva = false;
    double tamano = 10;
    quint32 colorFuente = 0x000000;
    std::optional<quint32> relleno;
    std::optional<quint32> bordeArriba;
    std::optional<quint32> bordeAbajo;
    std::optional<quint32> bordeIzquierda;
    std::optional<quint32> bordeDerecha;
    bool centroVertical = false;
    bool arriba = false; // alineación vertical superior (gana centroVertical si van las dos)
    bool ajustarTexto = false;
    bool derecha = false;
    bool centrado = false; // centrado horizontal (gana derecha si van las dos)
    QString formatoNumero;

    bool operator==(const EstiloHoja &) const = default;
};

EstiloHoja estiloRol(RolFila rol);

struct CeldaArmada
{
    ValorCelda valor;
    std::optional<EstiloHoja> estilo;
};

struct RangoCombinado
{
    int fila;
    int colDesde;
    int colHasta;
    bool operator==(const RangoCombinado &) const = default;
};

// La hoja lista para escribir: celdas por fila (nullopt: sin celda), combinaciones y anchos.
struct HojaArmada
{
    QList<QList<std::optional<CeldaArmada>>> filas;
    QList<RangoCombinado> combinadas;
    QList<double> anchos;
    int ultimaFila = 0;    // rango de la hoja
    int ultimaColumna = 0; //

    const CeldaArmada *celda(int fila, int col) const;
};

HojaArmada armarHoja(const HojaReporte &hoja, const FormatoHoja &formato);

} // namespace zarvo::documents
