/*
 * Builds the small widgets that share one look, which the caller places in its own layouts. Text
 * goes through etiqueta() and frames through tarjeta(), so agregarTeja() takes its plain-text
 * labels and its style class from them. The caller keeps the label that agregarTeja() returns and
 * writes the figure into it later.
 */
#include "ui/control/piezas_obra.h"

#include "ui/theme/tema.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui::obra {

QLabel *etiqueta(const QString &texto, const QString &clase)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QFrame *tarjeta(const QString &nombre)
{
    auto *t = new QFrame;
    t->setObjectName(nombre);
    t->setProperty("clase", u"tarjeta"_s);
    return t;
}

QLabel *tituloTarjeta(const QString &texto)
{
    auto *l = etiqueta(texto);
    QFont f = l->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    return l;
}

QLabel *agregarTeja(QBoxLayout *fila, const QString &titulo, const QString &nombre, bool dorado)
{
    auto *teja = tarjeta(nombre);
    auto *capa = new QVBoxLayout(teja);
    capa->setContentsMargins(16, 14, 16, 14);
    capa->setSpacing(4);
    capa->addWidget(etiqueta(titulo, u"suave"_s));
    auto *valor = etiqueta(QString());
    valor->setObjectName(nombre + u"Valor"_s);
    // The accent is read once, here: a tile already built keeps its colour if coloresActuales()
    // changes afterwards.
    valor->setStyleSheet(u"font-size: 21px; font-weight: 700;%1"_s.arg(
        dorado ? u" color: %1;"_s.arg(coloresActuales().acento.name()) : QString()));
    capa->addWidget(valor);
    fila->addWidget(teja);
    return valor;
}

} // namespace zarvo::ui::obra
