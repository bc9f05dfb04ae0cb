#pragma once
// Marco de página de los PDF: membrete de la primera página (logo o monograma, empresa,
// contacto, título y línea del proyecto), pie con "Página n de N" en todas las páginas, y el
// estilo compartido de cabeceras y filas resaltadas.

#include "core/budget/presupuesto.h"
#include "documents/archivo_generado.h"
#include "documents/lienzo_pdf.h"
#include "documents/tabla_pdf.h"

#include <QColor>
#include <QString>

namespace zarvo::documents {

// Título y monograma de la marca, a partir del nombre de la empresa configurado.
struct MarcaDocumento
{
    QString titulo;
    QString mono;
};
MarcaDocumento marcaDocumento(const QString &nombreEmpresa);

// Dibuja el membrete en la página actual y devuelve la Y donde empieza el contenido (116).
double encabezadoPdf(LienzoPdf &pdf, const budget::Presupuesto &doc, const QString &fecha,
                     const QString &titulo);
// Línea del proyecto del membrete: nombre, cliente, archivo y fecha, cortados para caber.
QString lineaProyectoPdf(const LienzoPdf &pdf, const budget::Presupuesto &doc,
                         const QString &fecha);
// Logo de la configuración (o el monograma) en (x, y); devuelve el ancho dibujado.
double dibujarLogo(LienzoPdf &pdf, double x, double y);
// Pie de todas las páginas, con el total final de páginas. Una vez, al terminar.
void piePaginas(LienzoPdf &pdf, const QString &fecha);

EstiloCabeceraPdf estiloCabecera();
QColor rellenoResalte();

// Pie, bytes y nombre "<base> - <fecha>.pdf" de los documentos de módulos.
ArchivoGenerado cerrarPdf(LienzoPdf &pdf, const QString &fecha, const QString &nombreBase);

} // namespace zarvo::documents
