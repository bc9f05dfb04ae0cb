#pragma once
// Vista "Control de calidad": el registro de calidad del proyecto en ocho pestañas (tablero,
// PAC, riesgos, objetivos, matriz PCDC, protocolos, procedimientos, no conformidades), las
// plantillas por tipo de obra, las fotos de evidencia de las NC y los documentos de calidad.
//
// La vista guarda el registro leído una vez y lo edita en copias; cada cambio reemplaza la
// clave "calidad" del documento y lo entrega al soporte, que guarda 700 ms después. Escribir
// en un campo no reconstruye la pestaña (el foco y el cursor se quedan); agregar, borrar o
// cargar una plantilla sí.

#include "core/quality/calidad.h"
#include "documents/archivo_generado.h"
#include "ui/frame/vista_modulo.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class ProcesadorFotos;
class SoporteDocumento;
class VisorPdf;
struct FotoProcesada;

class VistaCalidad : public VistaModulo
{
    Q_OBJECT
public:
    // Sin almacén, el del programa. `ahora` vacío: el reloj.
    explicit VistaCalidad(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                          std::function<QDateTime()> ahora = {});
    ~VistaCalidad() override;

    QString idVista() const override { return QStringLiteral("calidad"); }
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    static const QStringList &idsPestanas();
    QString pestana() const { return m_pestana; }
    void mostrarPestana(const QString &id);
    const quality::RegistroCalidad &registro() const { return m_reg; }
    SoporteDocumento *soporte() const { return m_soporte; }

    // Acciones de la vista (también las usan las pruebas).
    void cargarPlantilla(const QString &tipoObra);
    void agregarFotos(const QString &idNc, const QStringList &rutas);
    void alternarEvidencias(const QString &idNc);
    QString ncConEvidencias() const { return m_ncAbierta; }
    bool procesandoFotos() const;

    // Cambia el registro con `f`; un cambio que deja todo igual no se guarda.
    void editar(const std::function<void(quality::RegistroCalidad &)> &f, bool reconstruir = false);

signals:
    void fotosAgregadas();

private:
    void mostrarDocumento();
    void construirCabecera();
    void actualizarResumen();
    void reconstruir();
    void mostrarMenuPlantillas();
    QString autor() const;
    QDateTime ahora() const { return m_ahora ? m_ahora() : QDateTime::currentDateTime(); }
    void aviso(const QString &texto);
    void abrirPdf(const std::function<QByteArray(QString &nombre)> &construir);
    void guardarWordDe(const std::function<QByteArray(QString &nombre)> &construir);
    // Botones "PDF"/"Vista previa PDF" y "Word" de un documento, al final de `fila`.
    void botonesDocumento(QHBoxLayout *fila, const QString &textoPdf,
                          std::function<documents::ArchivoGenerado()> pdf,
                          std::function<documents::ArchivoGenerado()> word);
    void fotosProcesadas(const QList<FotoProcesada> &fotos);

    // Páginas (paginas_calidad*.cpp).
    QWidget *paginaTablero();
    QWidget *paginaPac();
    QWidget *paginaRiesgos();
    QWidget *paginaObjetivos();
    QWidget *paginaPcdc();
    QWidget *paginaProtocolos();
    QWidget *paginaProcedimientos();
    QWidget *paginaNc();
    QWidget *panelEvidencias(const quality::NoConformidad &nc);
    void accionPac(quality::EstadoPac destino);

    SoporteDocumento *m_soporte;
    std::function<QDateTime()> m_ahora;
    ProcesadorFotos *m_fotos;
    quality::RegistroCalidad m_reg;
    QJsonObject m_json; // m_reg escrito, para reutilizar lo que no cambia
    QString m_pestana = QStringLiteral("pac");
    QString m_protocolo;     // elegido por el usuario; vacío: ninguno
    QString m_procedimiento; // ídem
    bool m_protocoloElegido = false;
    bool m_procedimientoElegido = false;
    QString m_ncAbierta; // NC con el panel de evidencias abierto
    QString m_ncFotos;   // NC que recibe las fotos en proceso
    QVBoxLayout *m_capa;
    QWidget *m_contenido = nullptr;
    QLabel *m_subtitulo = nullptr;
    QList<QLabel *> m_tejas;
    QTabBar *m_pestanas = nullptr;
    QVBoxLayout *m_capaPagina = nullptr;
    QPointer<QWidget> m_pagina;
    QPointer<QWidget> m_menu;
    QPointer<VisorPdf> m_visor;
    QLabel *m_avanceFotos = nullptr;
};

} // namespace zarvo::ui
