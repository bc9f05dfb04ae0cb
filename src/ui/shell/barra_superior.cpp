/*
 * Builds the top bar, with the view title and project line on the left and the theme and user
 * buttons on the right, plus the popup menu of the user. Title and project are pushed in by the
 * owner, while the profile is read from the configuration each time actualizarPerfil runs or a
 * menu is built. A theme change refreshes both buttons, because their pixmaps are generated with
 * the current colours. The edit request travels from the menu through the bar to its owner, which
 * decides what to open.
 */
#include "ui/shell/barra_superior.h"

#include "core/config/config_empresa.h"
#include "ui/theme/iconos.h"
#include "ui/theme/imagen_datos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/etiqueta_recortada.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// A position made only of spaces counts as empty, so "   " yields siVacio. The menu and the bar
// each pass their own fallback.
QString cargoOUsuario(const config::PerfilUsuario &p, const QString &siVacio)
{
    const QString c = p.cargo.trimmed();
    return c.isEmpty() ? siVacio : c;
}

} // namespace

// The profile is read once, here. That is enough because abrirMenuUsuario creates a new menu for
// each opening.
MenuUsuario::MenuUsuario(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(u"menuUsuario"_s);
    // Closing destroys the menu, so nobody should keep a pointer to it after show().
    setAttribute(Qt::WA_DeleteOnClose);
    // Un clic en el botón que lo abrió solo cierra el menú, no lo vuelve a abrir.
    setAttribute(Qt::WA_NoMouseReplay);
    setFixedWidth(256);
    const config::PerfilUsuario perfil = config::leerPerfil();
    const ColoresTema &c = coloresActuales();

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(6, 6, 6, 6);
    columna->setSpacing(4);
    auto *cabecera = new QWidget(this);
    cabecera->setObjectName(u"cabeceraMenuUsuario"_s);
    cabecera->setAttribute(Qt::WA_StyledBackground);
    auto *fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(8, 8, 8, 10);
    fila->setSpacing(10);
    auto *avatar = new QLabel(cabecera);
    avatar->setPixmap(
        pintarAvatar(perfil.foto, config::inicialesUsuario(perfil), 44, devicePixelRatioF()));
    auto *textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto *nombre = new QLabel(config::nombreUsuario(perfil), cabecera);
    nombre->setObjectName(u"nombreUsuario"_s);
    auto *cargo = new QLabel(cargoOUsuario(perfil, u"Sin correo"_s), cabecera);
    cargo->setObjectName(u"cargoUsuario"_s);
    nombre->setTextFormat(Qt::PlainText);
    cargo->setTextFormat(Qt::PlainText);
    textos->addWidget(nombre);
    textos->addWidget(cargo);
    fila->addWidget(avatar);
    fila->addLayout(textos, 1);
    columna->addWidget(cabecera);

    auto *editar = new QPushButton(icono(u"lapiz"_s, c.texto), u"Editar perfil"_s, this);
    editar->setObjectName(u"entradaMenu"_s);
    editar->setCursor(Qt::PointingHandCursor);
    connect(editar, &QPushButton::clicked, this, [this] {
        // The popup closes before the signal goes out, so it is no longer on screen when the
        // receiver opens something. Emitting after close() is valid because WA_DeleteOnClose
        // defers the deletion to the event loop.
        close();
        emit editarPerfil();
    });
    columna->addWidget(editar);
}

BarraSuperior::BarraSuperior(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"barraSuperior"_s);
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(56);

    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(22, 0, 16, 0);
    fila->setSpacing(10);

    auto *textos = new QVBoxLayout;
    textos->setSpacing(0);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(u"tituloVista"_s);
    m_proyecto = new QLabel(u"Sin proyecto activo"_s, this);
    m_proyecto->setObjectName(u"proyectoActivo"_s);
    // Nombres de proyecto, de usuario y su cargo: texto del usuario, nunca marcado.
    m_proyecto->setTextFormat(Qt::PlainText);
    textos->addStretch(1);
    textos->addWidget(m_titulo);
    textos->addWidget(m_proyecto);
    textos->addStretch(1);
    fila->addLayout(textos);
    // This stretch takes the free width and pushes the buttons to the right edge.
    fila->addStretch(1);

    m_tema = new QToolButton(this);
    m_tema->setObjectName(u"botonTema"_s);
    m_tema->setFixedSize(36, 36);
    m_tema->setIconSize(QSize(18, 18));
    m_tema->setCursor(Qt::PointingHandCursor);
    // The click only switches the theme; icon and tooltip of this button follow through the
    // cambiado connection below.
    connect(m_tema, &QToolButton::clicked, this, [] { alternarTema(); });
    fila->addWidget(m_tema);

    m_usuario = new QToolButton(this);
    m_usuario->setObjectName(u"botonUsuario"_s);
    m_usuario->setCursor(Qt::PointingHandCursor);
    // QToolButton ignores an inner layout when it computes its size hint, which is why
    // actualizarPerfil has to set the width by hand.
    auto *filaUsuario = new QHBoxLayout(m_usuario);
    filaUsuario->setContentsMargins(8, 4, 8, 4);
    filaUsuario->setSpacing(8);
    m_avatar = new QLabel(m_usuario);
    m_avatar->setFixedSize(32, 32);
    auto *textosUsuario = new QVBoxLayout;
    textosUsuario->setSpacing(0);
    m_nombre = new EtiquetaRecortada({}, m_usuario);
    m_nombre->setObjectName(u"nombreUsuario"_s);
    m_cargo = new EtiquetaRecortada({}, m_usuario);
    m_cargo->setObjectName(u"cargoUsuario"_s);
    textosUsuario->addWidget(m_nombre);
    textosUsuario->addWidget(m_cargo);
    m_chevron = new QLabel(m_usuario);
    // Without this the labels would receive the clicks meant for the button under them. The casts
    // give the list a single element type.
    for (QLabel *l :
         {m_avatar, static_cast<QLabel *>(m_nombre), static_cast<QLabel *>(m_cargo), m_chevron})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    filaUsuario->addWidget(m_avatar);
    filaUsuario->addLayout(textosUsuario, 1); // el ancho sobrante es de los textos, no del chevron
    filaUsuario->addWidget(m_chevron);
    m_usuario->setMinimumHeight(44);
    connect(m_usuario, &QToolButton::clicked, this, &BarraSuperior::abrirMenuUsuario);
    fila->addWidget(m_usuario);

    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this, [this] {
        actualizarBotonTema();
        actualizarPerfil();
    });
    // These first calls fill widgets created above, so they must stay at the end of the
    // constructor.
    actualizarBotonTema();
    actualizarPerfil();
}

void BarraSuperior::setTituloVista(const QString &titulo)
{
    m_titulo->setText(titulo);
}

// Without a project, nombre is ignored.
void BarraSuperior::setProyecto(bool hayProyecto, const QString &nombre)
{
    m_proyecto->setText(hayProyecto ? u"Proyecto activo: "_s + nombre : u"Sin proyecto activo"_s);
}

QString BarraSuperior::tituloVista() const
{
    return m_titulo->text();
}

QString BarraSuperior::textoProyecto() const
{
    return m_proyecto->text();
}

void BarraSuperior::actualizarBotonTema()
{
    const ColoresTema &c = coloresActuales();
    // Icon and tooltip show the theme a click leads to, not the current one: in dark mode the sun
    // and "Tema claro".
    if (c.oscuro) {
        m_tema->setToolTip(u"Tema claro"_s);
        m_tema->setIcon(icono(u"sol"_s, c.texto));
    } else {
        m_tema->setToolTip(u"Tema oscuro"_s);
        m_tema->setIcon(icono(u"luna"_s, c.texto));
    }
    // The button has no text, so screen readers need this name. It is copied from the tooltip and
    // must come after it.
    m_tema->setAccessibleName(m_tema->toolTip());
}

// Takes the data from the stored profile, so changes have to be saved before calling it. Besides
// the contents it recomputes the width of the user button, which depends on both texts.
void BarraSuperior::actualizarPerfil()
{
    const config::PerfilUsuario perfil = config::leerPerfil();
    const ColoresTema &c = coloresActuales();
    m_avatar->setPixmap(
        pintarAvatar(perfil.foto, config::inicialesUsuario(perfil), 32, devicePixelRatioF()));
    m_nombre->setTexto(config::nombreUsuario(perfil));
    m_cargo->setTexto(cargoOUsuario(perfil, u"Usuario"_s));
    // Must be set before the width is computed below, since the size hint of this label is part of
    // the sum.
    m_chevron->setPixmap(pixmapIcono(u"chevron-abajo"_s, c.textoSuave, 16, devicePixelRatioF()));
    // El botón mide lo que el más largo de sus dos textos, con la letra de la hoja de estilo
    // ya aplicada; un nombre muy largo se recorta con "…" en vez de empujar la barra.
    constexpr int anchoMaximoTextos = 220;
    m_nombre->ensurePolished();
    m_cargo->ensurePolished();
    const int textosEnteros = std::max(m_nombre->sizeHint().width(), m_cargo->sizeHint().width());
    const int textos = std::min(anchoMaximoTextos, textosEnteros);
    // Las etiquetas dejan pasar el ratón al botón: la ayuda con el texto entero va en él.
    m_usuario->setToolTip(textosEnteros > anchoMaximoTextos
                              ? m_nombre->texto() + u'\n' + m_cargo->texto()
                              : QString());
    // The cast relies on the constructor having installed a QHBoxLayout in this button.
    auto *fila = static_cast<QHBoxLayout *>(m_usuario->layout());
    const QMargins m = fila->contentsMargins();
    // Margins, avatar, texts, chevron and the two gaps between the three items. With a chevron 16
    // wide and texts of 100 this gives 8 + 8 + 32 + 100 + 16 + 2 · 8 = 180; with the texts at
    // their limit of 220 it gives 300.
    m_usuario->setFixedWidth(m.left() + m.right() + m_avatar->width() + textos
                             + m_chevron->sizeHint().width() + 2 * fila->spacing());
}

void BarraSuperior::abrirMenuUsuario()
{
    auto *menu = new MenuUsuario(this);
    connect(menu, &MenuUsuario::editarPerfil, this, &BarraSuperior::editarPerfilPedido);
    // The size has to be settled before move(), which uses the menu width to align the right
    // edges. If the button ends at x = 1000, the menu of 256 starts at 744, 6 pixels below the
    // button.
    menu->adjustSize();
    const QPoint abajoDerecha
        = m_usuario->mapToGlobal(QPoint(m_usuario->width(), m_usuario->height() + 6));
    menu->move(abajoDerecha.x() - menu->width(), abajoDerecha.y());
    menu->show();
}

} // namespace zarvo::ui
