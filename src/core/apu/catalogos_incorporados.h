#pragma once
// Datos incorporados ya plegados para buscar: uso interno de los catálogos.

#include "core/apu/catalogos.h"

#include <QSet>

namespace zarvo::apu::detalle {

// Textos plegados de todas las filas, seguidos en un solo texto: una búsqueda recorre un
// bloque contiguo en vez de miles de textos sueltos.
class TextoPlegado
{
public:
    void reservar(qsizetype filas, qsizetype caracteres);
    void agregar(const QString &plegado);
    const QString &fila(qsizetype i) const { return m_filas.at(i); }
    qsizetype size() const { return m_filas.size(); }
    // Una marca por fila: 1 si su texto contiene `consulta` (ya plegada y no vacía).
    QList<char> contienen(const QString &consulta) const;

private:
    QList<QString> m_filas;
    QString m_texto;
    QList<qsizetype> m_inicios;
};

struct RecursosIncorporados
{
    QList<RecursoCatalogo> filas; // orden del catálogo: materiales y luego mano de obra
    TextoPlegado nombresPlegados; // normalizarTexto(nombre) de cada fila
    QList<QString> claves;        // claveRecurso de cada fila
    QList<qsizetype> familia;     // índice de la familia de cada fila en `familias`
    QStringList familias;         // familias distintas, en orden de aparición
    QStringList familiasPlegadas; // normalizarTexto de cada familia
    qsizetype inicioManoObra = 0; // primera fila de mano de obra y subcontratos
};

struct PartidasIncorporadas
{
    QList<PartidaModelo> filas;
    TextoPlegado nombresPlegados;
    QList<QString> codigos; // código en texto decimal
    QSet<QString> claves;   // claveModelo de nombre y unidad incorporados
};

const RecursosIncorporados &recursosIncorporados();
const PartidasIncorporadas &partidasIncorporadas();

// normalizarTexto(nombre) + "|" + normalizarTexto(unidad) de una partida modelo.
QString claveModelo(QStringView nombre, QStringView unidad);
// Precio en pesos enteros; lo que no es un número finito vale 0.
double pesosEnteros(double x);

// Lo que el usuario cambia de una partida incorporada (precio, análisis, nombre y unidad),
// como se guarda, y la partida con esa edición aplicada.
QJsonObject edicionAJson(const PartidaModelo &p);
PartidaModelo conEdicion(PartidaModelo p, const QJsonObject &edicion);

} // namespace zarvo::apu::detalle
