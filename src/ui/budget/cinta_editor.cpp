/*
 * Builds the editor's ribbon: a row of quick buttons and tabs above a stack of pages with grouped,
 * coloured buttons. Every button is registered under its key in `m_botones`, and a click emits
 * `accion` with that key, so the ribbon never runs an action itself. `m_iconos` remembers each
 * button's icon name and tone, which lets all the icons be redrawn when the theme changes. Tab
 * buttons, page indexes and tab keys share one numbering from 0 to 2.
 */
#include "ui/budget/cinta_editor.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo::ui {

namespace {

QColor colorTono(int tono)
{
    switch (tono) {
    case 0:
        return QColor(0xb8, 0x90, 0x1f); // oro
    case 1:
        return QColor(0x2e, 0x8b, 0x57); // verde
    case 2:
        return QColor(0x2e, 0x6f, 0xb0); // azul
    default:
        return QColor(0xc8, 0x84, 0x1a); // ámbar
    }
}

// The background is the tone's colour at 16 % opacity, so the surface behind shows through; gold
// starts from a brighter shade than its icon.
QColor fondoTono(int tono)
{
    QColor c = tono == 0 ? QColor(0xc9, 0xa2, 0x27) : colorTono(tono);
    c.setAlphaF(0.16);
    return c;
}

// The order must match the labels and the pages added in the constructor, since all three are
// looked up by the same index.
const char *const kClavesPestanas[] = {"inicio", "economico", "datos"};

} // namespace

CintaEditor::CintaEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cintaEditor"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(6);

    // Acceso rápido y pestañas en una fila.
    auto *fila = new QHBoxLayout;
    fila->setSpacing(4);
    fila->addWidget(botonRapido("guardar", "Guardar (Ctrl+S)", "guardar"));
    fila->addWidget(botonRapido("deshacer", "Deshacer (Ctrl+Z)", "deshacer"));
    fila->addWidget(botonRapido("rehacer", "Rehacer (Ctrl+Y)", "rehacer"));
    fila->addWidget(botonRapido("buscar", "Buscar (Ctrl+F)", "buscar"));
    fila->addSpacing(12);
    m_pestanas = new QButtonGroup(this);
    m_pestanas->setExclusive(true);
    const char16_t *etiquetas[] = {u"Inicio", u"Económico", u"Datos"};
    for (int k = 0; k < 3; ++k) {
        auto *b = new QPushButton(QString::fromUtf16(etiquetas[k]));
        b->setCheckable(true);
        b->setProperty("clase", QStringLiteral("pestana"));
        b->setObjectName(QStringLiteral("pestana_") + QLatin1StringView(kClavesPestanas[k]));
        b->setCursor(Qt::PointingHandCursor);
        // The id given here is the page index that `idClicked` later passes to the stack.
        m_pestanas->addButton(b, k);
        fila->addWidget(b);
    }
    fila->addStretch();
    raiz->addLayout(fila);

    m_paginas = new QStackedWidget;
    // Wraps a page's groups in one row; the final stretch keeps them packed to the left.
    auto pagina = [](std::initializer_list<QWidget *> grupos) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(14);
        for (QWidget *g : grupos)
            l->addWidget(g);
        l->addStretch();
        return w;
    };
    using T = Tono;
    // Each entry gives key, label, icon name and tone; a final `true` makes the button show its
    // label beside the icon. Keys must be unique, as a repeated one would replace the earlier
    // button in `m_botones`.
    m_paginas->addWidget(pagina({
        grupo(QStringLiteral("Portapapeles"), {{"copiar", "Copiar", "copiar", T::Azul},
                                               {"pegar", "Pegar", "pegar", T::Verde},
                                               {"duplicar", "Duplicar", "copiar", T::Oro}}),
        grupo(QStringLiteral("Insertar"), {{"partida", "Partida", "mas", T::Verde, true},
                                           {"titulo", "Título", "titulo", T::Oro},
                                           {"subtitulo", "Subtítulo", "lista", T::Oro}}),
        grupo(QStringLiteral("Organizar"),
              {{"subir", "Subir", "flecha-arriba", T::Azul},
               {"bajar", "Bajar", "flecha-abajo", T::Azul},
               {"disminuir", "Disminuir nivel", "sangria-menos", T::Oro},
               {"aumentar", "Aumentar nivel", "sangria-mas", T::Oro},
               {"numerar", "Numerar", "lista-numerada", T::Ambar}}),
    }));
    m_paginas->addWidget(pagina({
        grupo(QStringLiteral("Económico"),
              {{"antecedentes", "Antecedentes", "info", T::Azul},
               {"gastos", "Gastos generales", "billetera", T::Ambar},
               {"porcentajes", "Ajuste de %", "porcentaje", T::Ambar},
               {"ajustePrecios", "Ajuste de precios", "dolar", T::Verde},
               {"recalcularApu", "Recalcular APU", "refrescar", T::Verde}}),
    }));
    m_paginas->addWidget(pagina({
        grupo(QStringLiteral("Archivo"),
              {{"guardarComo", "Guardar como", "copiar", T::Oro},
               {"importar", "Importar Excel", "subir-archivo", T::Azul},
               {"exportar", "Exportar", "hoja-calculo", T::Ambar},
               {"devolverPrecios", "Devolver precios a la planilla del mandante…", "dolar",
                T::Verde}}),
        grupo(QStringLiteral("Recursos"), {{"unificar", "Unificar recursos", "cajas", T::Azul}}),
    }));
    raiz->addWidget(m_paginas);

    // `idClicked` is raised by user clicks, not by `setChecked`, so code that changes the tab must
    // move the stack as well.
    connect(m_pestanas, &QButtonGroup::idClicked, m_paginas, &QStackedWidget::setCurrentIndex);
    m_pestanas->button(0)->setChecked(true);
    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this,
            &CintaEditor::repintarIconos);
    // Buttons are created without an icon, so this first pass must come after all of them are
    // registered.
    repintarIconos();
}

QToolButton *CintaEditor::botonRapido(const char *clave, const char *tooltip, const char *icono)
{
    auto *b = new QToolButton;
    b->setToolTip(QString::fromUtf8(tooltip));
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(30, 30);
    b->setCursor(Qt::PointingHandCursor);
    b->setObjectName(QStringLiteral("accion_") + QLatin1StringView(clave));
    // Keys are read as Latin-1 and must stay plain ASCII, while the visible texts carry accents
    // and are read as UTF-8.
    const QString k = QString::fromLatin1(clave);
    m_botones.insert(k, b);
    // The tone -1 is outside the enum's named values and means "use the theme's soft text colour".
    m_iconos.insert(b, {QString::fromLatin1(icono), Tono(-1)});
    connect(b, &QToolButton::clicked, this, [this, k] { emit accion(k); });
    return b;
}

// Makes a tinted button for a group and registers it like the quick ones. A primary button grows
// with its text, while the others are 32 × 32 squares whose label appears only as a tooltip.
QToolButton *CintaEditor::crearBoton(const Boton &d)
{
    auto *b = new QToolButton;
    const QString etiqueta = QString::fromUtf8(d.etiqueta);
    b->setToolTip(etiqueta);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(16, 16));
    b->setObjectName(QStringLiteral("accion_") + QLatin1StringView(d.clave));
    b->setAutoRaise(true);
    if (d.primario) {
        b->setText(etiqueta);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumHeight(32);
    } else {
        b->setFixedSize(32, 32);
    }
    const int t = int(d.tono);
    // The colours come from the tone and not from the theme, so this style sheet is set once; the
    // hover background raises the opacity from 16 % to 30 %.
    b->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:7px;"
                                    "padding:0 8px;font-weight:600;color:%2;}"
                                    "QToolButton:hover{background:%3;}")
                         .arg(fondoTono(t).name(QColor::HexArgb), colorTono(t).name(), [&] {
                             QColor c = fondoTono(t);
                             c.setAlphaF(0.30);
                             return c.name(QColor::HexArgb);
                         }()));
    const QString k = QString::fromLatin1(d.clave);
    m_botones.insert(k, b);
    m_iconos.insert(b, {QString::fromLatin1(d.icono), d.tono});
    connect(b, &QToolButton::clicked, this, [this, k] { emit accion(k); });
    return b;
}

// The returned widget becomes the parent of its buttons through the layout, and `mostrarAccion`
// relies on that to find a button's group.
QWidget *CintaEditor::grupo(const QString &titulo, std::initializer_list<Boton> botones)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(4);
    for (const Boton &b : botones)
        fila->addWidget(crearBoton(b));
    l->addLayout(fila);
    auto *t = new QLabel(titulo);
    t->setProperty("clase", QStringLiteral("suave"));
    t->setAlignment(Qt::AlignCenter);
    QFont f = t->font();
    f.setPixelSize(10.5);
    t->setFont(f);
    l->addWidget(t);
    return w;
}

void CintaEditor::repintarIconos()
{
    const ColoresTema &c = coloresActuales();
    for (auto it = m_iconos.cbegin(); it != m_iconos.cend(); ++it) {
        const int t = int(it->second);
        // Only the quick buttons, with their negative tone, take a colour that changes with the
        // theme.
        it.key()->setIcon(icono(it->first, t < 0 ? c.textoSuave : colorTono(t)));
    }
}

// An unknown key is ignored. Showing a button again also brings back its group if that had been
// hidden.
void CintaEditor::mostrarAccion(const QString &clave, bool visible)
{
    QToolButton *b = m_botones.value(clave);
    if (!b)
        return;
    b->setVisible(visible);
    // Un grupo sin botones visibles se oculta entero, título incluido.
    if (QWidget *g = b->parentWidget(); g && g != this) {
        bool alguno = false;
        // `isHidden` tells whether the button itself was hidden. `isVisible` would also be false
        // for every button on a page that is not in front, and the group would vanish.
        for (auto *otro : g->findChildren<QToolButton *>())
            alguno = alguno || !otro->isHidden();
        g->setVisible(alguno);
    }
}

void CintaEditor::habilitarAccion(const QString &clave, bool habilitada)
{
    if (QToolButton *b = m_botones.value(clave))
        b->setEnabled(habilitada);
}

QString CintaEditor::pestana() const
{
    // The clamp keeps the lookup inside the three keys even if the stack has no current page (-1).
    return QString::fromLatin1(kClavesPestanas[qBound(0, m_paginas->currentIndex(), 2)]);
}

// Sets the checked button and the page together, since checking by code does not reach the stack;
// an unknown key leaves the tab as it was.
void CintaEditor::fijarPestana(const QString &clave)
{
    for (int k = 0; k < 3; ++k)
        if (clave == QLatin1StringView(kClavesPestanas[k])) {
            m_pestanas->button(k)->setChecked(true);
            m_paginas->setCurrentIndex(k);
        }
}

} // namespace zarvo::ui
