/*
 * Asks a blocking question before user input is dropped, or hands the text to an installed
 * replacement function and returns its answer without creating a box.
 */
#include "ui/widgets/confirmacion.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

RespuestaConfirmacion &respuestaFija()
{
    static RespuestaConfirmacion r;
    return r;
}

} // namespace

void fijarRespuestaConfirmacion(RespuestaConfirmacion respuesta)
{
    respuestaFija() = std::move(respuesta);
}

bool confirmarDescarte(QWidget *sobre, const QString &titulo, const QString &texto,
                       const QString &aceptar)
{
    if (const RespuestaConfirmacion &r = respuestaFija())
        return r(texto);
    QMessageBox caja(QMessageBox::Warning, titulo, texto, QMessageBox::NoButton,
                     sobre ? sobre->window() : nullptr);
    caja.setTextFormat(Qt::PlainText);
    QPushButton *si = caja.addButton(aceptar, QMessageBox::DestructiveRole);
    QPushButton *no = caja.addButton(u"Seguir editando"_s, QMessageBox::RejectRole);
    // Enter starts out on the button that keeps the text, and Escape counts as pressing it, so
    // both give false; true needs the other button.
    caja.setDefaultButton(no);
    caja.setEscapeButton(no);
    caja.exec();
    return caja.clickedButton() == si;
}

} // namespace zarvo::ui
