#pragma once
// Códigos de las líneas (numeración jerárquica automática en tres estilos, con códigos
// manuales) y subtotales de capítulos y subcapítulos.

#include "core/budget/presupuesto.h"

#include <QHash>

namespace zarvo::budget {

// Resultado alineado con las líneas: `codigo(i)` y `subtotal(i)` son los de lineas[i].
// El subtotal de una partida es 0; el de un encabezado es su costo directo sin redondear.
// Los códigos se guardan juntos en un solo texto (una reserva de memoria para todo el
// presupuesto en vez de una por línea); `codigo(i)` crea el texto de una línea al pedirlo.
struct ResultadoNumeracion
{
    QString texto;              // todos los códigos seguidos
    QList<qsizetype> finCodigo; // fin (exclusivo) del código de cada línea dentro de `texto`
    QList<double> subtotales;

    qsizetype size() const { return finCodigo.size(); }
    QStringView vistaCodigo(qsizetype i) const
    {
        const qsizetype inicio = i == 0 ? 0 : finCodigo.at(i - 1);
        return QStringView(texto).mid(inicio, finCodigo.at(i) - inicio);
    }
    QString codigo(qsizetype i) const { return vistaCodigo(i).toString(); }
    double subtotal(qsizetype i) const { return subtotales.at(i); }
    // Todos los códigos como lista (crea un texto por línea).
    QList<QString> codigos() const;

    // Mapas por id de línea (código de cada línea, subtotal de cada encabezado).
    QHash<QString, QString> codigosPorId(const QList<LineaPresupuesto> &lineas) const;
    QHash<QString, double> subtotalesPorId(const QList<LineaPresupuesto> &lineas) const;
};

ResultadoNumeracion numerarLineas(const QList<LineaPresupuesto> &lineas,
                                  EstiloNumeracion numeracion = EstiloNumeracion::Arabico,
                                  int numInicial = 1, bool numCeros = false);
// Atajo con el estilo, inicio y ceros del documento.
ResultadoNumeracion numerarLineas(const Presupuesto &doc);

QString numeroEnEstilo(int n, EstiloNumeracion estilo, bool ceros);
QString aRomano(int n);
QString aLetras(int n);
QString rellenarCero(int n, bool ceros);

} // namespace zarvo::budget
