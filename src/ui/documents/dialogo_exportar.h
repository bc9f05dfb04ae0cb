#pragma once
// Diálogo "Exportar presupuesto" del editor: reporte, formato y fecha. En PDF el documento se
// muestra en la vista previa, desde donde se guarda; en Excel va directo al diálogo de
// guardar. Los mensajes llegan al callback `aviso` (el editor los muestra como aviso):
// "Exportado: <archivo> ✓" o "No se pudo exportar el archivo"; cancelar no muestra nada.
//
// La clase es el cuerpo del diálogo; `abrir` lo muestra en un DialogoModal:
//     DialogoExportar::abrir(this, documento, [this](const QString &m) { mostrarAviso(m); });

#include "core/budget/presupuesto.h"
#include "documents/tipo_reporte.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QDateEdit;

namespace zarvo::ui {

class DialogoExportar : public QWidget
{
    Q_OBJECT
public:
    explicit DialogoExportar(QWidget *parent = nullptr);

    documents::TipoReporte tipo() const;
    documents::FormatoReporte formato() const;
    // Fecha elegida como texto ISO (2026-01-05): es el sello del documento y de su nombre.
    QString fecha() const;

    void setTipo(documents::TipoReporte tipo);
    void setFormato(documents::FormatoReporte formato);
    QDateEdit *campoFecha() const { return m_fecha; }

    // Construye el documento elegido y sigue con la vista previa (PDF) o el guardado (Excel).
    void exportar(QWidget *sobre, const budget::Presupuesto &doc,
                  const std::function<void(const QString &)> &aviso) const;

    // Abre el diálogo modal "Exportar presupuesto" (ancho 510, botón "Exportar") sobre la
    // ventana de `sobre`. Al aceptar exporta `doc` y se cierra. Devuelve el cuerpo, que vive
    // hasta que el diálogo se cierra.
    static DialogoExportar *abrir(QWidget *sobre, const budget::Presupuesto &doc,
                                  std::function<void(const QString &)> aviso);

private:
    QButtonGroup *m_tipos;
    QButtonGroup *m_formatos;
    QDateEdit *m_fecha;
};

} // namespace zarvo::ui
