/*
 * Builds the one-row form for a new catalogue resource and hands over what was typed, without
 * saving anything itself. The Guardar button and Enter in a field both emit guardarPedido. The
 * receiver reads datos() first and calls limpiar() afterwards, since limpiar() wipes those same
 * fields. setTitulo and setFamilias change the heading and the family suggestions but leave the
 * typed text alone.
 */
#include "ui/apu/formulario_recurso.h"

#include "core/budget/numero_campo.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

FormularioRecurso::FormularioRecurso(QWidget *parent)
    : QFrame(parent)
{
    setProperty("clase", u"tarjeta"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 10);
    auto *titulo = new QHBoxLayout;
    auto *mas = new QLabel;
    mas->setPixmap(pixmapIcono(u"mas"_s, coloresActuales().acento, 14, devicePixelRatioF()));
    titulo->addWidget(mas);
    m_titulo = new QLabel;
    m_titulo->setObjectName(u"tituloNuevoRecurso"_s);
    QFont f = m_titulo->font();
    f.setWeight(QFont::DemiBold);
    m_titulo->setFont(f);
    titulo->addWidget(m_titulo, 1);
    v->addLayout(titulo);

    auto *h = new QHBoxLayout;
    const auto campo = [](const QString &marcador, const QString &nombre) {
        auto *e = new QLineEdit;
        e->setPlaceholderText(marcador);
        e->setObjectName(nombre);
        return e;
    };
    m_nombre = campo(u"Nombre del recurso"_s, u"nuevoNombre"_s);
    m_familia = campo(u"Familia"_s, u"nuevoFamilia"_s);
    m_unidad = campo(u"Unidad"_s, u"nuevoUnidad"_s);
    m_precio = new CampoNumero;
    m_precio->setObjectName(u"nuevoPrecio"_s);
    m_precio->setPlaceholderText(u"Precio"_s);
    m_precio->setAlignment(Qt::AlignRight);
    // The factors share the width 20:14:8:9, so 510 px for the four fields gives the name about
    // 200 and the unit about 80. The button has no factor and keeps its own width.
    h->addWidget(m_nombre, 20);
    h->addWidget(m_familia, 14);
    h->addWidget(m_unidad, 8);
    h->addWidget(m_precio, 9);
    auto *guardar = new QPushButton(u"Guardar"_s);
    guardar->setObjectName(u"guardarNuevo"_s);
    guardar->setCursor(Qt::PointingHandCursor);
    guardar->setProperty("clase", u"primario"_s);
    connect(guardar, &QPushButton::clicked, this, &FormularioRecurso::guardarPedido);
    for (QLineEdit *e : {m_nombre, m_familia, m_unidad, static_cast<QLineEdit *>(m_precio)})
        connect(e, &QLineEdit::returnPressed, this, &FormularioRecurso::guardarPedido);
    h->addWidget(guardar);
    v->addLayout(h);
}

void FormularioRecurso::setTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
}

void FormularioRecurso::setFamilias(const QStringList &familias)
{
    // Each call builds a new completer, so the previous one is deleted before it is replaced; on
    // the first call there is none and deleting null does nothing.
    auto *c = new QCompleter(familias, m_familia);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchContains);
    delete m_familia->completer();
    m_familia->setCompleter(c);
}

FormularioRecurso::Datos FormularioRecurso::datos() const
{
    // The order must match the fields of Datos. Texts go out untrimmed.
    return {m_nombre->text(), m_familia->text(), m_unidad->text(),
            budget::leerNumeroEsCl(m_precio->text())};
}

void FormularioRecurso::limpiar()
{
    for (QLineEdit *e : {m_nombre, m_familia, m_unidad})
        e->clear();
    // clear() comes last so that the field ends up empty with its placeholder showing, not with a
    // zero.
    m_precio->setValor(0);
    m_precio->clear();
}

} // namespace zarvo::ui
