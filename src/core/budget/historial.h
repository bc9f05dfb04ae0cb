#pragma once
// Historial de deshacer y rehacer del editor: dos pilas de pasos. El pasado guarda a lo
// más 60; el futuro no tiene límite. Un paso es el documento completo (cambios de
// estructura, diálogos) o una sola línea (la edición de una celda, que es casi todo lo que
// se hace al escribir): así una tecla cuesta lo que pesa su línea, no el presupuesto. Para
// que sesenta copias de un presupuesto grande no pesen sesenta veces, cada instantánea
// completa guarda sus líneas como punteros compartidos: las líneas que no cambiaron entre
// una instantánea y la anterior son el mismo objeto en memoria.

#include "core/budget/presupuesto.h"

#include <QSharedPointer>

#include <deque>
#include <vector>

namespace zarvo::budget {

class HistorialEdicion
{
public:
    static constexpr int kMaximoPasado = 60;

    explicit HistorialEdicion(Presupuesto inicial = {});

    const Presupuesto &actual() const { return m_actual; }
    // Reemplaza el documento actual por `nuevo` y guarda el anterior para deshacer.
    void aplicar(Presupuesto nuevo);
    // Reemplaza solo la línea `indice` del documento actual; deshacer la devuelve.
    void aplicarLinea(qsizetype indice, LineaPresupuesto nueva);
    // Línea que tocó el último aplicar, deshacer o rehacer, o -1 si fue el documento.
    qsizetype lineaDelUltimoCambio() const { return m_ultimaLinea; }
    bool deshacer();
    bool rehacer();
    bool puedeDeshacer() const { return !m_pasado.empty(); }
    bool puedeRehacer() const { return !m_futuro.empty(); }
    int tamanoPasado() const { return int(m_pasado.size()); }
    int tamanoFuturo() const { return int(m_futuro.size()); }
    // Empieza de nuevo con otro documento (al abrir el editor o cambiar de proyecto).
    void reiniciar(Presupuesto documento);

private:
    struct Instantanea
    {
        Presupuesto cabecera; // el documento sin sus líneas
        QList<QSharedPointer<const LineaPresupuesto>> lineas;
    };

    // Un paso: o el documento completo, o una línea (índice y su contenido de entonces).
    struct Paso
    {
        Instantanea completo;
        qsizetype indice = -1;
        LineaPresupuesto linea;
    };

    Paso capturar(const Presupuesto &doc) const;
    static Presupuesto restaurar(const Instantanea &inst);
    // Vuelve al paso `p` y devuelve el paso que deshace esa vuelta.
    Paso volverA(Paso p);
    void recortarPasado();

    Presupuesto m_actual;
    std::deque<Paso> m_pasado;
    std::vector<Paso> m_futuro;
    qsizetype m_ultimaLinea = -1;
};

} // namespace zarvo::budget
