#pragma once
// Vista "Control de calidad": el registro de calidad del proyecto en ocho pestañas (tablero,
// PAC, riesgos, objetivos, matriz PCDC, protocolos, procedimientos, no conformidades), las
// plantillas por tipo de obra, las fotos de evidencia de las NC y los documentos de calidad.
// Cada pestaña es una página (pagina_*.h) que la vista arma con su contexto.
//
// La vista guarda el registro leído una vez y lo edita en copias; cada cambio reemplaza la
// clave "calidad" del documento y lo entrega al soporte, que guarda 700 ms después. Escribir
// en un campo no reconstruye la pestaña (el foco y el cursor se quedan); agregar, borrar o
// cargar una plantilla sí.

#include "core/quality/calidad.h"
#include "ui/frame/vista_documento.h"
#include "ui/quality/contexto_calidad.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>

#include <functional>

class QLabel;
class QTabBar;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class ProcesadorFotos;
class VisorPdf;
struct FotoProcesada;

class VistaCalidad : public VistaDocumento, private ContextoCalidad
{
    Q_OBJECT
public:
    // Sin almacén, el del programa. `ahora` vacío: el reloj.
    explicit VistaCalidad(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                          std::function<QDateTime()> ahora = {});
    ~VistaCalidad() override;

    QString idVista() const override { return QStringLiteral("calidad"); }

    static const QStringList &idsPestanas();
    QString pestana() const { return m_pestana; }
    void mostrarPestana(const QString &id);
    const quality::RegistroCalidad &registro() const override { return m_reg; }

    // Acciones de la vista (también las usan las pruebas).
    void cargarPlantilla(const QString &tipoObra);
    void agregarFotos(const QString &idNc, const QStringList &rutas) override;
    void alternarEvidencias(const QString &idNc) override;
    QString ncConEvidencias() const { return m_seleccion.ncAbierta; }
    bool procesandoFotos() const override;

    // Cambia el registro con `f`; un cambio que deja todo igual no se guarda.
    void editarRegistro(const std::function<void(quality::RegistroCalidad &)> &f,
                        bool reconstruir = false) override;

signals:
    void fotosAgregadas();

protected:
    void antesDeCargar() override;
    void mostrar(const budget::Presupuesto &doc) override;
    void actualizarEspera(QLabel *aviso) override;
    void alFallarGuardado(const QString &error) override;

private:
    // Lo que reciben las páginas.
    const budget::Presupuesto &documento() const override;
    void reconstruir() override;
    SeleccionCalidad &seleccion() override { return m_seleccion; }
    QDateTime ahora() const override { return VistaDocumento::ahora(); }
    QString autor() const override;
    QWidget *vista() override { return this; }
    void aviso(const QString &texto) override;
    void abrirPdf(const std::function<QByteArray(QString &nombre)> &construir) override;
    void guardarWordDe(const std::function<QByteArray(QString &nombre)> &construir) override;
    void mostrarAvanceFotosEn(QLabel *etiqueta) override;

    void construirCabecera(QVBoxLayout *v);
    void actualizarResumen();
    void mostrarMenuPlantillas();
    void fotosProcesadas(const QList<FotoProcesada> &fotos);

    ProcesadorFotos *m_fotos;
    quality::RegistroCalidad m_reg;
    QJsonObject m_json; // m_reg escrito, para reutilizar lo que no cambia
    QString m_pestana = QStringLiteral("pac");
    SeleccionCalidad m_seleccion;
    QString m_ncFotos; // NC que recibe las fotos en proceso
    QList<QLabel *> m_tejas;
    QTabBar *m_pestanas = nullptr;
    QVBoxLayout *m_capaPagina = nullptr;
    QPointer<QWidget> m_pagina;
    QPointer<QWidget> m_menu;
    QPointer<VisorPdf> m_visor;
    QLabel *m_avanceFotos = nullptr;
};

} // namespace zarvo::ui
