/*
 * Builds the editor heading: project name, a subtitle line and the search box with its match
 * count. The texts are refreshed from the document through `mostrar`, while the search itself is
 * run by outside code that reads the line edit and hands back the count text.
 */
#include "ui/budget/cabecera_editor.h"

#include "core/budget/presupuesto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo::ui {

CabeceraEditor::CabeceraEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *cabecera = new QHBoxLayout(this);
    cabecera->setContentsMargins(0, 0, 0, 0);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    m_nombre = new QLabel;
    m_nombre->setObjectName(QStringLiteral("nombreProyecto"));
    QFont fn = m_nombre->font();
    fn.setPixelSize(17);
    fn.setWeight(QFont::DemiBold);
    m_nombre->setFont(fn);
    m_subtitulo = new QLabel;
    m_subtitulo->setProperty("clase", QStringLiteral("suave"));
    for (QLabel *l : {m_nombre, m_subtitulo}) {
        // The ignored horizontal policy keeps the label's text length out of the layout's width,
        // so a long name cannot push the window wider.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setTextFormat(Qt::PlainText); // nombres del usuario: nunca marcado
    }
    textos->addWidget(m_nombre);
    textos->addWidget(m_subtitulo);
    cabecera->addLayout(textos, 1);
    m_busqueda = new QLineEdit;
    m_busqueda->setObjectName(QStringLiteral("busquedaPartida"));
    m_busqueda->setPlaceholderText(QStringLiteral("Buscar partida… (Ctrl+F)"));
    m_busqueda->setMinimumWidth(280);
    m_cuenta = new QLabel;
    m_cuenta->setProperty("clase", QStringLiteral("suave"));
    m_limpiar = new QPushButton(QStringLiteral("Limpiar"));
    m_limpiar->setToolTip(QStringLiteral("Limpiar"));
    m_limpiar->setCursor(Qt::PointingHandCursor);
    cabecera->addWidget(m_busqueda);
    cabecera->addWidget(m_cuenta);
    cabecera->addWidget(m_limpiar);
    // Clearing goes through the line edit, so listeners of its text changes hear of it as if the
    // text had been deleted by hand.
    connect(m_limpiar, &QPushButton::clicked, m_busqueda, &QLineEdit::clear);
}

void CabeceraEditor::mostrar(const budget::Presupuesto &doc)
{
    m_nombre->setText(doc.nombre);
    m_nombre->setToolTip(doc.nombre);
    const QString propietario = doc.antecedentes.propietario.isEmpty()
                                    ? QStringLiteral("Sin propietario")
                                    : doc.antecedentes.propietario;
    // Solo los datos que hay, sin " · " colgando.
    QStringList partes;
    // The owner has a substitute text, so a document with only a file name gives "file · Sin
    // propietario".
    for (const QString &p : {doc.archivo, propietario, doc.antecedentes.comuna})
        if (!p.trimmed().isEmpty())
            partes << p;
    m_subtitulo->setText(partes.join(u" · "));
    m_subtitulo->setToolTip(m_subtitulo->text());
}

void CabeceraEditor::mostrarCuenta(const QString &cuenta)
{
    // Visibility depends on the search text and not on `cuenta`; a search of only spaces counts as
    // none.
    const bool activa = !m_busqueda->text().trimmed().isEmpty();
    m_limpiar->setVisible(activa);
    m_cuenta->setVisible(activa);
    m_cuenta->setText(cuenta);
}

} // namespace zarvo::ui
