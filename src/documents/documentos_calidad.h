#pragma once
// Documentos del módulo de calidad: nueve PDF, siete documentos de procesador de texto y el
// formulario de protocolo para terreno (XLSX). Cada uno lee el registro de calidad del
// presupuesto normalizado y recibe el sello de fecha con que se nombra el archivo.

#include "core/budget/presupuesto.h"
#include "core/quality/calidad.h"
#include "documents/archivo_generado.h"

#include <expected>

namespace zarvo::documents {

ArchivoGenerado pdfPac(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado pdfPcdc(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado pdfProtocolo(const budget::Presupuesto &doc, const quality::Protocolo &p,
                             const QString &fecha);
ArchivoGenerado pdfProcedimiento(const budget::Presupuesto &doc, const quality::Procedimiento &p,
                                 const QString &fecha);
ArchivoGenerado pdfNoConformidades(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado pdfRiesgos(const budget::Presupuesto &doc, const QString &fecha);
// "Ahora" fija la ventana de seis meses de la tendencia y la antigüedad de las NC.
ArchivoGenerado pdfInformeCalidad(const budget::Presupuesto &doc, const QString &fecha,
                                  const QDateTime &ahora);
ArchivoGenerado pdfObjetivos(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado pdfGuiaCalidad(const budget::Presupuesto &doc, const QString &fecha);

ArchivoGenerado wordPac(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado wordPcdc(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado wordProtocolo(const budget::Presupuesto &doc, const quality::Protocolo &p,
                              const QString &fecha);
ArchivoGenerado wordProcedimiento(const budget::Presupuesto &doc, const quality::Procedimiento &p,
                                  const QString &fecha);
ArchivoGenerado wordNoConformidades(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado wordRiesgos(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado wordObjetivos(const budget::Presupuesto &doc, const QString &fecha);

// Formulario imprimible del protocolo para llenar a mano; falla solo si no se pudo escribir.
std::expected<ArchivoGenerado, QString>
excelProtocolo(const budget::Presupuesto &doc, const quality::Protocolo &p, const QString &fecha);

} // namespace zarvo::documents
