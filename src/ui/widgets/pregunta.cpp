/*
 * Asks for a confirmation or a line of text and hands the result to a callback. Both public
 * functions first look at the fixed answer; if there is one, it is used and no dialog is built.
 * Otherwise abrir assembles the dialog, and accepting or closing it consumes one shared callback,
 * so the caller is answered once.
 */
#include "ui/widgets/pregunta.h"

#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// The static lives inside the function, so it exists from the first use, and the returned
// reference lets the setter replace the same object the questions read.
RespuestaPregunta &respuestaFijada()
{
    static RespuestaPregunta r;
    return r;
}

// Arma el diálogo; `campo` nulo: solo confirmación.
void abrir(QWidget *sobre, const QString &texto, QLineEdit *campo, const QString &aceptar,
           std::function<void(std::optional<QString>)> respuesta)
{
    auto *d = new DialogoModal(sobre, campo ? u"Pregunta"_s : u"Confirmar"_s);
    auto *cuerpo = new QWidget;
    auto *capa = new QVBoxLayout(cuerpo);
    capa->setContentsMargins(0, 0, 0, 0);
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    capa->addWidget(l);
    if (campo)
        capa->addWidget(campo);
    d->setCuerpo(cuerpo);
    d->setAceptar(aceptar);
    d->setAncho(480);
    // Una sola respuesta: aceptar primero, o la cancelación al cerrarse.
    auto pendiente
        = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(respuesta));
    QObject::connect(d, &DialogoModal::aceptado, d, [d, campo, pendiente] {
        // The callback is taken out before cerrar, so the cerrado handler finds it empty and does
        // not add a cancellation to an accepted answer. A moved-from std::function has no
        // specified content, hence the explicit nullptr.
        auto r = std::move(*pendiente);
        *pendiente = nullptr;
        const QString valor = campo ? campo->text() : QString(u""_s);
        d->cerrar();
        if (r)
            r(valor);
    });
    QObject::connect(d, &DialogoModal::cerrado, d, [pendiente] {
        if (auto r = std::move(*pendiente)) {
            *pendiente = nullptr;
            r(std::nullopt);
        }
    });
    d->abrir();
    if (campo) {
        campo->setFocus();
        campo->selectAll();
        QObject::connect(campo, &QLineEdit::returnPressed, d, &DialogoModal::aceptado);
    } else if (d->botonAceptar()) {
        d->botonAceptar()->setFocus();
    }
}

} // namespace

void fijarRespuestaPregunta(RespuestaPregunta respuesta)
{
    respuestaFijada() = std::move(respuesta);
}

void preguntarConfirmacion(QWidget *sobre, const QString &texto,
                           std::function<void(bool)> respuesta, const QString &aceptar)
{
    if (const auto &fija = respuestaFijada()) {
        // With a fixed answer the callback runs before this function returns, whereas the dialog
        // answers later.
        respuesta(fija(texto, QString()).has_value());
        return;
    }
    abrir(
        sobre, texto, nullptr, aceptar,
        [respuesta = std::move(respuesta)](std::optional<QString> r) { respuesta(r.has_value()); });
}

void preguntarTexto(QWidget *sobre, const QString &texto, const QString &inicial,
                    std::function<void(std::optional<QString>)> respuesta)
{
    if (const auto &fija = respuestaFijada()) {
        respuesta(fija(texto, inicial));
        return;
    }
    auto *campo = new QLineEdit(inicial);
    abrir(sobre, texto, campo, u"Aceptar"_s, std::move(respuesta));
}

} // namespace zarvo::ui
