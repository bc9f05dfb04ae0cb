/*
 * Opens the general expenses and text list bodies inside the shared DialogoModal. Both functions
 * create the body without a parent, hand it to the modal, wire the signals, open it and return the
 * body so the caller can connect to it. General expenses delivers its result on acceptance; the
 * text list just relays its notices.
 */
#include "ui/budget/dialogos_maestros.h"

#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

DialogoGastosGenerales *
abrirDialogoGastosGenerales(QWidget *sobre, const budget::Presupuesto &doc,
                            std::function<void(const budget::AjusteGastosGenerales &)> alAplicar,
                            comun::AlmacenAjustes *almacen)
{
    auto *cuerpo = new DialogoGastosGenerales(doc, nullptr, almacen);
    auto *modal = new DialogoModal(sobre, cuerpo->titulo());
    modal->setCuerpo(cuerpo);
    modal->setAncho(900);
    modal->setAceptar(u"Aplicar"_s);
    QObject::connect(cuerpo, &DialogoGastosGenerales::tituloCambiado, modal,
                     &DialogoModal::setTitulo);
    // An empty std::function throws when called, hence the test. The result is read before
    // cerrar() because the body lives only until the dialog closes.
    QObject::connect(modal, &DialogoModal::aceptado, modal, [modal, cuerpo, alAplicar] {
        if (alAplicar)
            alAplicar(cuerpo->resultado());
        modal->cerrar();
    });
    modal->abrir();
    return cuerpo;
}

DialogoMaestroTextos *abrirDialogoMaestroTextos(QWidget *sobre,
                                                const QList<budget::LineaPresupuesto> &lineas,
                                                comun::AlmacenAjustes *almacen)
{
    auto *cuerpo = new DialogoMaestroTextos(lineas, nullptr, almacen);
    auto *modal = new DialogoModal(sobre, u"Maestro de títulos y subtítulos"_s);
    modal->setCuerpo(cuerpo);
    modal->setAncho(660);
    // Cada cambio del maestro se guarda al momento: no hay nada que cancelar.
    if (auto *pie = modal->findChild<QPushButton *>(u"botonCancelarModal"_s))
        pie->setText(u"Cerrar"_s);
    // El aviso sale en la ventana de quien abrió el diálogo, como los demás del editor.
    QPointer<QWidget> ventana = sobre->window();
    // The QPointer turns null if the window is destroyed first, so a late notice is dropped. Using
    // the modal as context ends the connection with it.
    QObject::connect(cuerpo, &DialogoMaestroTextos::aviso, modal, [ventana](const QString &t) {
        if (ventana)
            mostrarToast(ventana, t, 1800, u"check"_s);
    });
    modal->abrir();
    return cuerpo;
}

} // namespace zarvo::ui
