#include "ui/widgets/toast.h"

#include "ui/frame/iconos.h"
#include "ui/frame/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

void mostrarToast(QWidget *ventana, const QString &texto, int ms, const QString &nombreIcono)
{
    if (!ventana)
        return;
    QWidget *raiz = ventana->window();
    // Reemplaza al anterior de la misma ventana.
    for (QWidget *viejo : raiz->findChildren<QWidget *>(u"toast"_s, Qt::FindDirectChildrenOnly))
        viejo->deleteLater();

    auto *toast = new QWidget(raiz);
    toast->setObjectName(u"toast"_s);
    toast->setAttribute(Qt::WA_StyledBackground);
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *fila = new QHBoxLayout(toast);
    fila->setContentsMargins(16, 10, 18, 10);
    fila->setSpacing(8);
    const ColoresTema &c = coloresActuales();
    const QColor colorTexto = c.oscuro ? c.texto : QColor(0xFFFFFF);
    if (!nombreIcono.isEmpty()) {
        auto *ico = new QLabel(toast);
        ico->setPixmap(pixmapIcono(nombreIcono, c.oscuro ? c.positivo : QColor(0x34D399), 16,
                                   toast->devicePixelRatioF()));
        fila->addWidget(ico);
    }
    auto *etiqueta = new QLabel(texto, toast);
    etiqueta->setObjectName(u"textoToast"_s);
    etiqueta->setStyleSheet(
        u"color: %1; font-weight: 600; background: transparent;"_s.arg(colorTexto.name()));
    fila->addWidget(etiqueta);
    toast->adjustSize();
    toast->move((raiz->width() - toast->width()) / 2, raiz->height() - toast->height() - 28);
    toast->show();
    toast->raise();
    QTimer::singleShot(ms, toast, [t = QPointer<QWidget>(toast)] {
        if (t)
            t->deleteLater();
    });
}

} // namespace zarvo::ui
