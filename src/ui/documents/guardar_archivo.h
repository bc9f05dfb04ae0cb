#pragma once
// Guardado de documentos: el diálogo de guardar del sistema propone el nombre y, si el
// usuario elige una ruta, los bytes se escriben con escribir_archivo. Todo es asíncrono; el
// resultado llega a un callback: la ruta guardada, nada si se canceló, o el error.

#include "core/budget/presupuesto.h"
#include "documents/tipo_reporte.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

class QWidget;

namespace zarvo::ui {

using ResultadoGuardado = std::expected<std::optional<QString>, QString>;
using AlGuardar = std::function<void(const ResultadoGuardado &)>;

// Pregunta dónde guardar: `nombre` propuesto y un filtro ("PDF (*.pdf)"). Responde con la
// ruta elegida, nada si se canceló, o el error del diálogo.
using PedirRuta = std::function<void(QWidget *padre, const QString &nombre, const QString &filtro,
                                     std::function<void(const ResultadoGuardado &)> respuesta)>;
// Reemplaza el diálogo del sistema (pruebas); una función vacía lo restaura.
void fijarPedirRuta(PedirRuta pedir);

// `intocable`: un archivo que esta escritura nunca reemplaza (el original del que se hizo la
// copia); elegirlo da un error y no escribe nada.
void guardarArchivo(QWidget *padre, const QByteArray &bytes, const QString &nombre,
                    documents::FormatoReporte formato, AlGuardar alTerminar,
                    const QString &intocable = QString());
void guardarWord(QWidget *padre, const QByteArray &bytes, const QString &nombre,
                 AlGuardar alTerminar);
// Construye el documento del tipo y lo guarda. Un error al construir llega como error.
void exportarReporte(QWidget *padre, const budget::Presupuesto &doc, documents::TipoReporte tipo,
                     documents::FormatoReporte formato, const QString &fecha, AlGuardar alTerminar);

// Último tramo de una ruta, cortando en "/" y en "\".
QString nombreVisible(const QString &ruta);

} // namespace zarvo::ui
