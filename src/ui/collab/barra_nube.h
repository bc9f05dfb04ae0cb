#pragma once
// Barra de nube de un proyecto: estado en línea o local, código, colegas en línea, compartir,
// unirse con un código, dejar de sincronizar y el bucle de sincronización (una vuelta al
// mostrar un proyecto compartido y luego cada 6 s). Debajo, la fila para unirse y la línea
// de aviso breve.

#include "core/budget/presupuesto.h"
#include "core/collab/nube.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zarvo::ui {

class ServicioNube;
class AvataresEnLinea;

class BarraNube : public QWidget
{
    Q_OBJECT
public:
    // Lo que la barra necesita de la vista que la hospeda.
    struct Fuente
    {
        std::function<bool()> listo;                    // el proyecto ya está cargado
        std::function<budget::Presupuesto()> documento; // el documento en memoria
        std::function<quint64()> revision;              // sube con cada cambio de la vista
        // Documento recibido (ya guardado por la vuelta); `editadoDurante`: la vista cambió
        // el documento mientras la vuelta corría.
        std::function<void(const budget::Presupuesto &, bool editadoDurante)> recibir;
    };

    explicit BarraNube(ServicioNube *servicio, QWidget *parent = nullptr);

    void setFuente(Fuente fuente) { m_fuente = std::move(fuente); }
    // Proyecto mostrado (vacío: ninguno). Relee su registro y arranca o detiene el bucle.
    void setProyecto(const QString &id);
    // Una vuelta ya (botón "Sincronizar").
    void sincronizarAhora();

    bool enLinea() const { return m_enLinea; }
    bool bucleActivo() const { return m_bucle.isActive(); }
    QString textoEstado() const;
    QLineEdit *campoCodigo() const { return m_campo; }
    QString flash() const;

signals:
    // Terminó una vuelta (pruebas).
    void vueltaTerminada();

private:
    void armar();
    void refrescar();
    void vuelta();
    void alTerminarVuelta(const collab::ResultadoSync &r, quint64 revisionInicio);
    void compartir();
    void unirse();
    void dejar();
    bool asegurarCarpeta();
    void mostrarFlash(const QString &texto, int ms);
    void toast(const QString &texto);

    ServicioNube *m_servicio;
    Fuente m_fuente;
    QString m_id;
    std::optional<collab::RegistroNube> m_registro;
    bool m_enLinea = false;
    bool m_esperando = false;
    QList<collab::MiembroEnLinea> m_miembros;
    std::optional<qint64> m_ultimaSync;
    QTimer m_bucle;
    QTimer m_finFlash;
    QTimer m_reloj;           // "sincronizado hace…" al día entre vueltas
    quint64 m_generacion = 0; // descarta vueltas de un proyecto anterior
    // Huella del documento en la revisión dada (la vuelta no lo vuelve a serializar si la
    // vista no lo cambió desde entonces).
    QString m_huella;
    quint64 m_revisionHuella = 0;

    QFrame *m_marco;
    QLabel *m_icono;
    QLabel *m_punto;
    QLabel *m_estado;
    QPushButton *m_codigo;
    QLabel *m_detalle;
    QPushButton *m_carpeta;
    AvataresEnLinea *m_avatares;
    QLabel *m_cuenta;
    QPushButton *m_sincronizar;
    QToolButton *m_dejar;
    QPushButton *m_compartir;
    QPushButton *m_unirme;
    QWidget *m_filaUnirse;
    QLineEdit *m_campo;
    QPushButton *m_botonUnirse;
    QLabel *m_flash;
};

// Campo que pasa a mayúsculas lo que se escribe (códigos de proyecto).
void mayusculasAlEscribir(QLineEdit *campo);

} // namespace zarvo::ui
