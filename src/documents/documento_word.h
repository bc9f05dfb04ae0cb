#pragma once
// Documentos de procesador de texto: un HTML con los espacios de nombres de Office y la vista
// de impresión, precedido de la marca de orden de bytes y guardado como ".doc". Todo texto del
// usuario se escapa: nunca se interpreta como marcado.

#include "core/budget/presupuesto.h"
#include "documents/archivo_generado.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zarvo::documents {

// Bloque de contenido del documento simple.
struct BloqueWord
{
    enum class Tipo { Parrafo, Sub, Nota, Firmas, Tabla };
    Tipo tipo = Tipo::Tabla;
    QString label;    // párrafo: título en negrita, opcional
    QString texto;    // párrafo, subtítulo o nota
    QString izq, der; // firmas
    QStringList head; // tabla
    QList<QStringList> rows;

    static BloqueWord parrafo(const QString &label, const QString &texto);
    static BloqueWord sub(const QString &texto);
    static BloqueWord nota(const QString &texto);
    static BloqueWord firmas(const QString &izq, const QString &der);
    static BloqueWord tabla(const QStringList &head, const QList<QStringList> &rows);
};

// Quita los caracteres de control (salvo tabulador y saltos) y escapa &, < y >.
QString escaparHtml(const QString &texto);
// Escapado y con cada salto de línea como "<br>".
QString escaparMultilinea(const QString &texto);
// "2026-01-05" → "05 ene 2026"; vacío → "—"; lo que no es fecha se imprime tal cual, escapado.
QString fechaDocumento(const QString &iso);
// Lo mismo sin escapar, para celdas que tablaHtml escapará.
QString fechaDocumentoPlano(const QString &iso);
// Tabla HTML sin atributos; vacía cuando no hay filas.
QString tablaHtml(const QStringList &head, const QList<QStringList> &rows);

// Hojas de estilo de los dos esqueletos: el simple (membrete y bloques) y el de portada e
// índice.
QString estilosWordSimple();
QString estilosWordPortada();
// Bytes del archivo: marca de orden de bytes + HTML con el título, los estilos y el cuerpo.
QByteArray envolverWord(const QString &titulo, const QString &estilos, const QString &cuerpo);
// "<base segura> - <fecha>.doc".
QString nombreWord(const QString &nombreBase, const QString &fecha);

// Documento simple: membrete con empresa, contacto, título y línea del proyecto, y los bloques.
ArchivoGenerado documentoWord(const budget::Presupuesto &doc, const QString &fecha,
                              const QString &titulo, const QList<BloqueWord> &bloques,
                              const QString &nombreBase);

} // namespace zarvo::documents
