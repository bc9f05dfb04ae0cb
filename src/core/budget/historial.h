#pragma once
// Historial de deshacer y rehacer del editor: dos pilas de documentos completos. El pasado
// guarda a lo más 60; el futuro no tiene límite. Para que sesenta copias de un presupuesto
// grande no pesen sesenta veces, cada instantánea guarda sus líneas como punteros
// compartidos: las líneas que no cambiaron entre una instantánea y la siguiente son el
// mismo objeto en memoria.

#include "budget/presupuesto.h"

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

    Instantanea capturar(const Presupuesto &doc) const;
    static Presupuesto restaurar(const Instantanea &inst);

    Presupuesto m_actual;
    std::deque<Instantanea> m_pasado;
    std::vector<Instantanea> m_futuro;
};

} // namespace zarvo::budget
