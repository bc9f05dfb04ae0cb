#pragma once
// Centro de reportes: los documentos de todos los módulos del proyecto abierto como tarjetas
// en cuatro secciones. "Vista previa" abre el PDF (una sola vista previa a la vez), "Excel"
// exporta la planilla de los tipos estándar (un clic más mientras exporta se ignora) y "Word"
// guarda el documento de procesador de texto. Un documento que no se puede construir aparece
// deshabilitado con el motivo.

#include "documents/catalogo_reportes.h"
#include "ui/frame/vista_documento.h"

#include <QPointer>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class VisorPdf;

class VistaReportes : public VistaDocumento
{
    Q_OBJECT
public:
    explicit VistaReportes(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                           std::function<QDateTime()> ahora = {});

    QString idVista() const override { return QStringLiteral("reportes"); }

    const QList<documents::TarjetaReporte> &tarjetas() const { return m_tarjetas; }
    VisorPdf *visor() const;
    QString seleccion() const { return m_seleccion; }
    bool exportando() const { return m_exportando; }

    void vistaPrevia(const QString &idTarjeta);
    void exportarExcel(const QString &idTarjeta);
    void guardarWordDe(const QString &idTarjeta);

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void antesDeCargar() override;
    void mostrar(const budget::Presupuesto &doc) override;
    void actualizarEspera(QLabel *aviso) override;

private:
    void acomodar();
    QWidget *crearTarjeta(const documents::TarjetaReporte &t);
    void aviso(const QString &texto);

    QList<documents::TarjetaReporte> m_tarjetas;
    QVBoxLayout *m_capa;
    QWidget *m_contenido = nullptr;
    QList<QGridLayout *> m_grillas;
    QList<QList<QWidget *>> m_tarjetasPorSeccion;
    int m_columnas = 0;
    QPointer<VisorPdf> m_visor;
    QString m_seleccion;
    bool m_exportando = false;
};

} // namespace zarvo::ui
