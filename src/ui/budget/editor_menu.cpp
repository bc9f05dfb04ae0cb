// Menú contextual de la grilla del itemizado.

#include "core/budget/sesion_editor.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

using namespace zarvo::budget;

namespace zarvo::ui {

namespace {

// Also written into style sheet text through name(), which turns it into "#c2412f".
const QColor kPeligro(0xc2, 0x41, 0x2f);

// Ítem en rojo (QAction no tiene color propio): una etiqueta que actúa al soltar el clic.
class EtiquetaAccion : public QLabel
{
public:
    EtiquetaAccion(const QString &texto, QMenu *menu, std::function<void()> alElegir)
        : QLabel(texto)
        , m_menu(menu)
        , m_alElegir(std::move(alElegir))
    {
        // Has Qt repaint the label when the pointer enters or leaves, which the hover rule below
        // needs in order to show up at once.
        setAttribute(Qt::WA_Hover);
        setContentsMargins(10, 5, 18, 5);
        // The hover background is the same red with an alpha of 30 out of 255. HexArgb puts the
        // alpha first, giving "#1ec2412f"; the plain name() would drop it and paint a solid red
        // over the red text.
        setStyleSheet(u"QLabel{color:" + kPeligro.name() + u";padding-left:22px;}"
                      + u"QLabel:hover{background:" + QColor(194, 65, 47, 30).name(QColor::HexArgb)
                      + u";}");
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        // The menu goes first, so its popup grab on mouse and keyboard is released before the
        // action runs. close() only hides it, which keeps this label and its callback alive for
        // the next line.
        m_menu->close();
        m_alElegir();
    }

private:
    QMenu *m_menu;
    std::function<void()> m_alElegir;
};

// There are two ways in. A click lands on the label, which calls alElegir itself; activating the
// entry through the action, for example with the keyboard, arrives through triggered. Both lead to
// the same callback.
void accionPeligro(QMenu *menu, const QString &texto, std::function<void()> alElegir)
{
    auto *accion = new QWidgetAction(menu);
    accion->setText(texto);
    accion->setDefaultWidget(new EtiquetaAccion(texto, menu, alElegir));
    QObject::connect(accion, &QAction::triggered, menu, alElegir);
    menu->addAction(accion);
}

} // namespace

// Entries that capture id act on the clicked line, while those for several lines act on the whole
// selection. The menu is rebuilt each time, so its entries match the line, the selection and the
// clipboard of that moment.
void EditorPresupuesto::abrirMenuContextual(const QString &id, const QPoint &posGlobal)
{
    const qsizetype i = m_sesion.indiceDe(id);
    if (i < 0)
        return;
    const LineaPresupuesto linea = m_sesion.documento().lineas.at(i);
    const auto &sel = m_sesion.seleccion();
    const qsizetype n = sel.ids.size();
    const ColoresTema &c = coloresActuales();
    auto icono = [&](const char *nombre) {
        return ui::icono(QString::fromLatin1(nombre), c.textoSuave);
    };

    // The previous menu is deleted here and not when it closes, because a red entry still uses its
    // own members after closing the menu.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuContextualItemizado"));
    m_menu->setMinimumWidth(200);
    QMenu *menu = m_menu;

    if (sel.multiple()) {
        const QString cuenta = QString::number(n) + u" líneas";
        menu->addAction(icono("copiar"), QStringLiteral("Copiar ") + cuenta, this, [this] {
            mostrarAviso(m_sesion.copiar());
            // Copying changes the clipboard and not which lines are selected, so the paste button
            // and its count are refreshed by hand.
            seleccionCambiada();
        });
        menu->addAction(icono("copiar"), QStringLiteral("Duplicar ") + cuenta, this,
                        [this] { mostrarAviso(m_sesion.duplicarSeleccion()); });
        accionPeligro(menu, QStringLiteral("Eliminar ") + cuenta,
                      [this] { mostrarAviso(m_sesion.eliminarSeleccion()); });
        menu->addSeparator();
    }
    menu->addAction(icono("titulo"), QStringLiteral("Insertar título"), this, [this, id] {
        // insertarEncabezado takes no id and works from the current line, so the clicked line has
        // to become the current one first.
        m_sesion.fijarActual(id);
        m_sesion.insertarEncabezado(TipoLinea::Titulo);
    });
    menu->addAction(icono("lista"), QStringLiteral("Insertar subtítulo"), this, [this, id] {
        m_sesion.fijarActual(id);
        m_sesion.insertarEncabezado(TipoLinea::Subtitulo);
    });
    menu->addAction(icono("mas"), QStringLiteral("Insertar partida"), this, [this, id] {
        m_sesion.fijarActual(id);
        abrirBiblioteca();
    });
    menu->addSeparator();
    // With several lines selected, the entry at the top already offers copying them all.
    if (n <= 1)
        menu->addAction(icono("copiar"), QStringLiteral("Copiar"), this, [this, id] {
            mostrarAviso(m_sesion.copiar(id));
            seleccionCambiada();
        });
    // The clipboard is read without a session object, so it is not tied to this editor's session.
    // The label agrees in number: "Pegar 1 línea", "Pegar 3 líneas".
    const qsizetype enPortapapeles = SesionEditor::portapapeles().size();
    if (enPortapapeles > 0)
        menu->addAction(icono("pegar"),
                        QStringLiteral("Pegar ") + QString::number(enPortapapeles) + u" línea"
                            + (enPortapapeles > 1 ? u"s" : u""),
                        this, [this, id] { mostrarAviso(m_sesion.pegar(id)); });
    menu->addAction(icono("copiar"), QStringLiteral("Duplicar"), this,
                    [this, id] { mostrarAviso(m_sesion.duplicarLinea(id)); });
    if (linea.esPartida())
        menu->addAction(icono("calculadora"), QStringLiteral("Editar APU"), this,
                        [this, id] { abrirEditorApu(id); });
    menu->addAction(icono("nota"), QStringLiteral("Observación"), this,
                    [this, id] { dialogoObservacion(id); });
    // Offered only when the line has a manual code that is more than blanks; otherwise there is
    // nothing to restore.
    if (!linea.codigoManual.value_or(QString()).trimmed().isEmpty())
        menu->addAction(icono("refrescar"), QStringLiteral("Restablecer código automático"), this,
                        [this, id] { m_sesion.restablecerCodigo(id); });
    menu->addSeparator();
    menu->addAction(icono("flecha-arriba"), QStringLiteral("Subir"), this,
                    [this] { mostrarAviso(m_sesion.moverActual(-1)); });
    menu->addAction(icono("flecha-abajo"), QStringLiteral("Bajar"), this,
                    [this] { mostrarAviso(m_sesion.moverActual(+1)); });
    menu->addAction(icono("sangria-mas"), QStringLiteral("Aumentar nivel"), this,
                    [this] { mostrarAviso(m_sesion.cambiarNivelActual(+1)); });
    menu->addAction(icono("sangria-menos"), QStringLiteral("Disminuir nivel"), this,
                    [this] { mostrarAviso(m_sesion.cambiarNivelActual(-1)); });
    menu->addSeparator();
    accionPeligro(menu, QStringLiteral("Eliminar"), [this, id] { m_sesion.eliminarLinea(id); });

    // Se corre a la izquierda y arriba para que quede dentro de la ventana.
    const QRect ventana = window()->geometry();
    QPoint pos = posGlobal;
    // Keeps 220 pixels free on the right and 400 below. In a window starting at x = 100 and 1000
    // wide, a click at 1050 opens the menu at 880, while one at 500 stays put. In a window
    // narrower than 220, max() stops the limit from passing the left edge.
    pos.setX(std::min(pos.x(), ventana.left() + std::max(0, ventana.width() - 220)));
    pos.setY(std::min(pos.y(), ventana.top() + std::max(0, ventana.height() - 400)));
    menu->popup(pos);
}

} // namespace zarvo::ui
