/*
 * Adds the PDF and Word buttons of a document to a row; the document is generated only on a click,
 * which hands the context a function that fills in the file name and returns the bytes.
 */
#include "ui/quality/contexto_calidad.h"

#include "ui/quality/controles_calidad.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

void botonesDocumento(ContextoCalidad &ctx, QHBoxLayout *fila, const QString &textoPdf,
                      std::function<documents::ArchivoGenerado()> pdf,
                      std::function<documents::ArchivoGenerado()> word)
{
    auto *bpdf = boton(textoPdf, u"documento-check"_s);
    // ctx is held by reference, so it must outlive both buttons; pdf is copied into the
    // connection.
    QObject::connect(bpdf, &QPushButton::clicked, bpdf, [&ctx, pdf] {
        ctx.abrirPdf([&pdf](QString &n) {
            const documents::ArchivoGenerado a = pdf();
            n = a.nombre;
            return a.bytes;
        });
    });
    auto *bword = boton(u"Word"_s, u"nota"_s);
    QObject::connect(bword, &QPushButton::clicked, bword, [&ctx, word] {
        ctx.guardarWordDe([&word](QString &n) {
            const documents::ArchivoGenerado a = word();
            n = a.nombre;
            return a.bytes;
        });
    });
    fila->addWidget(bpdf);
    fila->addWidget(bword);
}

} // namespace zarvo::ui
