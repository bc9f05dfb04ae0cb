/*
 * Shows a short message near the bottom of a window and removes it after a delay. The overload
 * without a type picks one through tipoDeAviso and forwards to the other, which drops earlier
 * toasts, builds the new one as a child of the top-level window and starts its timer.
 */
#include "ui/widgets/toast.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

// Outer spaces are ignored: "Copiado ✓ " gives Exito, while "✓ Copiado" and an empty text give
// Falla.
TipoToast tipoDeAviso(const QString &texto)
{
    return texto.trimmed().endsWith(u"✓"_s) ? TipoToast::Exito : TipoToast::Falla;
}

void mostrarToast(QWidget *ventana, const QString &texto, int ms, const QString &)
{
    mostrarToast(ventana, texto, tipoDeAviso(texto), ms);
}

void mostrarToast(QWidget *ventana, const QString &texto, TipoToast tipo, int ms)
{
    if (!ventana)
        return;
    QWidget *raiz = ventana->window();
    // Reemplaza al anterior de la misma ventana.
    for (QWidget *viejo : raiz->findChildren<QWidget *>(u"toast"_s, Qt::FindDirectChildrenOnly))
        viejo->deleteLater();

    const bool exito = tipo == TipoToast::Exito;
    auto *toast = new QWidget(raiz);
    // This name is how the next call finds the toast among the direct children of the window and
    // deletes it.
    toast->setObjectName(u"toast"_s);
    toast->setProperty("tipo", exito ? u"exito"_s : u"falla"_s);
    toast->setAttribute(Qt::WA_StyledBackground);
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *fila = new QHBoxLayout(toast);
    fila->setContentsMargins(16, 10, 18, 10);
    fila->setSpacing(8);
    const ColoresTema &c = coloresActuales();
    const QColor colorTexto = c.oscuro ? c.texto : QColor(0xFFFFFF);
    auto *ico = new QLabel(toast);
    ico->setObjectName(u"iconoToast"_s);
    ico->setProperty("icono", exito ? u"check"_s : u"alerta"_s);
    const QColor colorIcono = exito ? (c.oscuro ? c.positivo : QColor(0x34D399)) : QColor(0xFECACA);
    ico->setPixmap(
        pixmapIcono(exito ? u"check"_s : u"alerta"_s, colorIcono, 16, toast->devicePixelRatioF()));
    fila->addWidget(ico);
    // El texto puede traer nombres del usuario o mensajes del sistema: nunca es marcado.
    auto *etiqueta = new QLabel(texto, toast);
    etiqueta->setObjectName(u"textoToast"_s);
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setStyleSheet(
        u"color: %1; font-weight: 600; background: transparent;"_s.arg(colorTexto.name()));
    fila->addWidget(etiqueta);
    toast->adjustSize();
    // Needs the size set by adjustSize. In a 1320 x 820 window a 200 x 40 toast goes to x = 560, y
    // = 752.
    toast->move((raiz->width() - toast->width()) / 2, raiz->height() - toast->height() - 28);
    toast->show();
    toast->raise();
    // The toast is the timer's context, so if it is replaced first, the pending call is dropped
    // with it.
    QTimer::singleShot(ms, toast, [t = QPointer<QWidget>(toast)] {
        if (t)
            t->deleteLater();
    });
}

} // namespace zarvo::ui
