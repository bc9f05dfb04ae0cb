/*
 * Builds the application's Qt style sheet as text from a set of theme colors. The rules sit in one
 * template where colors appear as named markers, and hojaEstilo() replaces each marker with the
 * text that css() makes from the matching color. The function keeps no state and applies nothing
 * to widgets: a change of theme or accent needs a new call, and the caller has to set the returned
 * sheet.
 */
#include "ui/theme/hoja_estilo.h"

#include "ui/theme/tema.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Writes a color in a form that Qt style sheets accept. Alpha is given on the 0 to 255 scale, not
// as a fraction: red 10, green 20, blue 30 at alpha 128 becomes "rgba(10, 20, 30, 128)".
QString css(const QColor &c)
{
    // name() returns "#rrggbb" and drops the alpha, so it is used only for fully opaque colors; a
    // translucent one would otherwise turn solid.
    if (c.alpha() == 255)
        return c.name();
    return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

// Rules starting with # match a widget's objectName, and those with [clase="..."] or [tipo="..."]
// match a dynamic property, so renaming either in a widget silently loses its style. Qt does not
// re-evaluate property selectors by itself when the property changes on a widget already styled;
// it has to be polished again. Order matters between rules of equal weight: a checked tab under
// the mouse takes the accent color because the :checked rule comes after the :hover one.
QString hojaEstilo(const ColoresTema &c)
{
    // Plantilla con marcadores @nombre@; se reemplazan abajo.
    QString h = uR"(
QWidget { color: @texto@; }
QMainWindow, #marcoAplicacion, #columnaDerecha { background: @fondo@; }
#areaContenido, #areaContenido > QWidget, #contenidoVista { background: @fondo@; border: none; }

#barraLateral {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 @latA@, stop:0.55 @latM@, stop:1 @latB@);
}
#barraLateral QScrollArea, #barraLateral QScrollArea > QWidget > QWidget { background: transparent; border: none; }
#nombreMarca { color: #FFFFFF; font-size: 14px; font-weight: 600; }
#subMarca { color: @acentoClaro@; font-size: 10px; font-weight: 700; letter-spacing: 1px; }

#barraSuperior { background: @superficie@; border-bottom: 1px solid @linea@; }
#tituloVista { font-size: 16px; font-weight: 600; }
#proyectoActivo { color: @suave@; font-size: 12px; }
#botonTema { background: @superficie2@; border: 1px solid @linea@; border-radius: 8px; }
#botonTema:hover { border-color: @acento@; }
#botonUsuario { background: transparent; border: 1px solid transparent; border-radius: 10px; text-align: left; padding: 4px 8px; }
#botonUsuario:hover { background: @superficie2@; border-color: @linea@; }
#nombreUsuario { font-weight: 600; font-size: 13px; }
#cargoUsuario { color: @suave@; font-size: 11px; }
#menuUsuario { background: @superficie@; border: 1px solid @linea@; border-radius: 10px; }
#cabeceraMenuUsuario { border-bottom: 1px solid @linea@; }
#entradaMenu { background: transparent; border: none; border-radius: 6px; text-align: left; padding: 8px 10px; }
#entradaMenu:hover { background: @acentoSuave@; }

#avisoBaseDatos { background: @negativo@; color: #FFFFFF; font-weight: 600; padding: 10px 16px; }
#enConstruccion { color: @suave@; font-size: 14px; }

QFrame[clase="tarjeta"] { background: @superficie@; border: 1px solid @linea@; border-radius: 10px; }
QLabel[clase="suave"] { color: @suave@; }
QLabel[clase="titulo"] { font-size: 16px; font-weight: 600; }
QLabel[clase="tituloVista"] { font-size: 18px; font-weight: 600; }
QLabel[clase="tituloVistaGrande"] { font-size: 20px; font-weight: 600; }
QLabel[clase="tituloVistaFuerte"] { font-size: 20px; font-weight: 700; }

QPushButton { background: @superficie@; border: 1px solid @linea@; border-radius: 8px; padding: 6px 14px; }
QPushButton:hover { border-color: @acento@; }
QPushButton:disabled { color: @suave@; }
QPushButton[clase="primario"] { background: @acento@; color: @sobreAcento@; border: 1px solid @acentoOscuro@; font-weight: 600; }
QPushButton[clase="primario"]:hover { background: @acentoClaro@; }
QToolButton { border: none; border-radius: 6px; padding: 4px; }
QToolButton:hover { background: @superficie2@; }
QPushButton[clase="pestana"] { background: transparent; border: none; border-bottom: 2px solid transparent; border-radius: 0; padding: 6px 12px; color: @suave@; }
QPushButton[clase="pestana"]:hover { color: @texto@; }
QPushButton[clase="pestana"]:checked { color: @acento@; border-bottom: 2px solid @acento@; }

QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox, QDateEdit {
    background: @superficie@; border: 1px solid @linea@; border-radius: 6px; padding: 5px 8px;
    selection-background-color: @acento@; selection-color: @sobreAcento@;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QComboBox:focus, QDateEdit:focus { border-color: @acento@; }
QComboBox QAbstractItemView { background: @superficie@; border: 1px solid @linea@; selection-background-color: @acentoSuave@; selection-color: @texto@; }

QTableView, QTreeView, QListView {
    background: @superficie@; alternate-background-color: @cebra@; gridline-color: @linea@;
    border: 1px solid @linea@; selection-background-color: @acentoSuave@; selection-color: @texto@;
}
QHeaderView::section { background: @superficie2@; color: @suave@; border: none; border-bottom: 1px solid @linea@; padding: 6px; font-weight: 600; }
QTableCornerButton::section { background: @superficie2@; border: none; }

QMenu { background: @superficie@; border: 1px solid @linea@; padding: 4px; }
QMenu::item { padding: 6px 18px; border-radius: 4px; }
QMenu::item:selected { background: @acentoSuave@; }
QToolTip { background: @texto@; color: @superficie@; border: none; padding: 4px 6px; }

QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: @linea@; border-radius: 4px; min-height: 28px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle:horizontal { background: @linea@; border-radius: 4px; min-width: 28px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

#capaModal { background: transparent; }
#tarjetaModal { background: @superficie@; border: 1px solid @linea@; border-radius: 12px; }
#cabeceraModal { border-bottom: 1px solid @linea@; }
#tituloModal { font-size: 15px; font-weight: 600; }
#pieModal { border-top: 1px solid @linea@; background: @superficie2@; border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }
#cuerpoModal, #cuerpoModal > QWidget > QWidget { background: @superficie@; border: none; }

#toast { background: @toastFondo@; color: @toastTexto@; border-radius: 8px; padding: 10px 18px; font-weight: 600; }
#toast[tipo="falla"] { background: @toastFalla@; }
)"_s;
    // Each marker used in the template needs an entry here, otherwise its @name@ text stays in the
    // sheet as an invalid value. The order of entries does not matter, because the closing @ is
    // part of the match: "@acento@" is not found inside "@acentoClaro@", nor "@superficie@" inside
    // "@superficie2@". The toast colors are the ones chosen by theme: in the light theme they are
    // a fixed dark background with white text, in the dark theme they come from the surface and
    // text colors, and the failure background is fixed for each.
    const std::pair<QString, QColor> valores[] = {
        {u"texto"_s, c.texto},
        {u"fondo"_s, c.fondo},
        {u"superficie2"_s, c.superficie2},
        {u"superficie"_s, c.superficie},
        {u"suave"_s, c.textoSuave},
        {u"linea"_s, c.linea},
        {u"cebra"_s, c.cebra},
        {u"negativo"_s, c.negativo},
        {u"latA"_s, c.lateralArriba},
        {u"latM"_s, c.lateralMedio},
        {u"latB"_s, c.lateralAbajo},
        {u"acentoClaro"_s, c.acentoClaro},
        {u"acentoOscuro"_s, c.acentoOscuro},
        {u"acentoSuave"_s, c.acentoSuave},
        {u"sobreAcento"_s, c.sobreAcento},
        {u"acento"_s, c.acento},
        {u"toastFondo"_s, c.oscuro ? c.superficie2 : QColor(0x0F2233)},
        {u"toastTexto"_s, c.oscuro ? c.texto : QColor(0xFFFFFF)},
        {u"toastFalla"_s, c.oscuro ? QColor(0x5C1A1A) : QColor(0x9B1C1C)},
    };
    // replace() changes every occurrence, so one entry serves all the rules that use it. If linea
    // is an opaque 0xD0D7DE, "1px solid @linea@" becomes "1px solid #d0d7de" throughout. The
    // inserted text contains no @, so a later pass cannot match inside a color already written.
    for (const auto &[nombre, color] : valores)
        h.replace(u'@' + nombre + u'@', css(color));
    return h;
}

} // namespace zarvo::ui
