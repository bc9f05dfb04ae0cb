/*
 * Writes the prices of a budget into a copy of the client's Excel file, in two presses of the same
 * accept button. The first press computes the result and reports which rows will be skipped; the
 * second saves the copy. The shared `revisado` value carries the result from one press to the
 * other and decides which step runs. Choosing the file and turning away old formats happens before
 * the dialog opens.
 */
#include "ui/planillas/devolver_precios.h"

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/importacion/precios_planilla.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/widgets/dialogo_modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

DialogoModal *abrirDevolverPrecios(QWidget *sobre, const budget::Presupuesto &doc,
                                   const QString &ruta, const QByteArray &bytes,
                                   std::function<void(const QString &)> aviso)
{
    auto *d = new DialogoModal(sobre, u"Devolver precios a la planilla del mandante"_s);
    auto *cuerpo = new QWidget;
    auto *capa = new QVBoxLayout(cuerpo);
    auto *archivo = new QLabel(
        u"Original: %1 (no se modifica; se guarda una copia)"_s.arg(QFileInfo(ruta).fileName()));
    archivo->setWordWrap(true);
    auto *integrado = new QRadioButton(u"Precio unitario integrado"_s);
    auto *directo = new QRadioButton(u"Precio unitario directo"_s);
    integrado->setChecked(true);
    auto *informe = new QLabel;
    informe->setObjectName(u"informeDevolucion"_s);
    informe->setWordWrap(true);
    informe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    capa->addWidget(archivo);
    capa->addWidget(integrado);
    capa->addWidget(directo);
    capa->addWidget(informe);
    d->setCuerpo(cuerpo);
    d->setAceptar(u"Revisar"_s);

    // Lo revisado espera la confirmación del usuario; cambiar el precio obliga a revisar otra vez.
    auto revisado = std::make_shared<std::optional<budget::PreciosDevueltos>>();
    const auto olvidar = [d, revisado] {
        revisado->reset();
        d->botonAceptar()->setText(u"Revisar"_s);
    };
    // Listening to one radio button is enough: both share a parent and exclude each other, so
    // choosing either one toggles this one.
    QObject::connect(integrado, &QRadioButton::toggled, d, olvidar);

    // El lector de planillas arranca al abrir el diálogo, antes de pulsar "Revisar".
    auto lector = std::make_shared<std::shared_ptr<budget::LectorAnticipado>>(
        std::make_shared<budget::LectorAnticipado>());
    // Capturing by value copies the document, the bytes and the path, so the dialog doesn't depend
    // on the caller's references after this function returns.
    QObject::connect(d, &DialogoModal::aceptado, d, [=] {
        if (*revisado) {
            const budget::PreciosDevueltos r = **revisado;
            // Only the last extension is dropped: "obra.v2.xlsx" gives "obra.v2 con precios.xlsx".
            const QString nombre = QFileInfo(ruta).completeBaseName() + u" con precios.xlsx"_s;
            guardarArchivo(
                d, r.libro, nombre, documents::FormatoReporte::Excel,
                [d, r, ruta, aviso](const ResultadoGuardado &g) {
                    // The result has two levels: an error means the save failed, while a success
                    // without a path means the user cancelled. Only a path closes the dialog.
                    if (!g) {
                        d->findChild<QLabel *>(u"informeDevolucion"_s)
                            ->setText(u"No se pudo guardar la copia: %1"_s.arg(g.error()));
                        return;
                    }
                    if (!*g)
                        return; // canceló: el diálogo sigue abierto
                    aviso(u"Precios devueltos: %1 escritos en «%2» ✓"_s.arg(r.escritas)
                              .arg(nombreVisible(**g)));
                    d->cerrar();
                },
                ruta);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Las celdas se leen en el lector aparte, como al importar.
        const auto listo = std::exchange(*lector, {});
        // The early reader serves one review. The exchange empties the shared pointer, so a second
        // review, for example after changing the price type, finds null and starts its own
        // reading.
        const auto hojas = listo ? listo->leer(bytes) : budget::leerHojasAparte(bytes);
        // A reading failure is turned into the same error type as a pricing failure, so the single
        // check below reports both.
        const auto r = hojas ? budget::devolverPrecios(bytes, *hojas, doc, integrado->isChecked())
                             : std::expected<budget::PreciosDevueltos, QString>(std::unexpected(
                                 budget::mensajeArchivoIlegible() + u' ' + hojas.error()));
        // Restored before the error check, so the wait cursor doesn't remain on the early return.
        QApplication::restoreOverrideCursor();
        // `revisado` is still empty here, so the next press reviews again instead of saving.
        if (!r) {
            informe->setText(r.error());
            return;
        }
        QString texto = u"Se escribirán %1 precios."_s.arg(r->escritas);
        if (!r->omitidas.isEmpty()) {
            texto += u"\nNo se escribirán:"_s;
            for (const auto &o : r->omitidas)
                texto += u"\n• fila %1: %2"_s.arg(o.fila).arg(o.motivo);
        }
        informe->setText(texto);
        *revisado = *r;
        d->botonAceptar()->setText(u"Guardar copia…"_s);
    });
    d->abrir();
    return d;
}

void devolverPreciosAPlanilla(QWidget *sobre, const budget::Presupuesto &doc,
                              std::function<void(const QString &)> aviso)
{
    const QString ruta
        = QFileDialog::getOpenFileName(sobre, u"Planilla original del mandante"_s, QString(),
                                       u"Planillas de Excel (*.xlsx *.xls)"_s);
    // An empty path means the file dialog was cancelled; nothing is reported.
    if (ruta.isEmpty())
        return;
    const auto bytes = budget::leerArchivoPlanilla(ruta);
    if (!bytes) {
        aviso(bytes.error());
        return;
    }
    // The first bytes are checked as well as the name, so an old-format file renamed to .xlsx is
    // also turned away.
    if (ruta.endsWith(u".xls"_s, Qt::CaseInsensitive) || bytes->startsWith("\xD0\xCF\x11\xE0")) {
        aviso(budget::mensajeXlsNoSeEscribe());
        return;
    }
    abrirDevolverPrecios(sobre, doc, ruta, *bytes, std::move(aviso));
}

} // namespace zarvo::ui
