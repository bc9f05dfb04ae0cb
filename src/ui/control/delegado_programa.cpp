/*
 * Paints and edits the cells of the programme table, drawing editable ones as input fields.
 * paint(), the editor geometry, the mouse handling and the tooltip take their rectangles from the
 * same two functions and their suggestion from the same lookup, so what is seen and what responds
 * coincide. Editors emit commitData while they are open, which makes the view call setModelData();
 * the model then stores the value. The first text loaded into a numeric editor is remembered so
 * that Escape can bring it back.
 */
#include "ui/control/delegado_programa.h"

#include "core/comun/fechas.h"
#include "ui/control/modelo_programa.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using TipoFila = ModeloPrograma::TipoFila;

TipoFila tipoDe(const QModelIndex &i)
{
    return TipoFila(i.data(ModeloPrograma::RolTipoFila).toInt());
}

// Returns 0 both for other columns and for no suggestion, so callers only need to test for a value
// above zero.
int sugerenciaDe(const QModelIndex &i)
{
    return i.column() == ModeloPrograma::Dias ? i.data(ModeloPrograma::RolSugerencia).toInt() : 0;
}

bool esFecha(const QModelIndex &i)
{
    return i.column() == ModeloPrograma::Inicio || i.column() == ModeloPrograma::Termino;
}

} // namespace

// Sits right under the field: in a 40 pixel row the field covers 3 to 25 and this strip 26 to 37.
// Moving one means moving the other in zonaCampo().
QRect DelegadoPrograma::zonaSugerencia(const QRect &celda)
{
    return QRect(celda.left() + 3, celda.top() + 26, celda.width() - 6, 12);
}

QRect DelegadoPrograma::zonaCampo(const QRect &celda, bool conSugerencia)
{
    if (conSugerencia)
        return QRect(celda.left() + 3, celda.top() + 3, celda.width() - 6, 23);
    // Without a suggestion the field is centred: in a 40 pixel row, (40 - 26) / 2 leaves 7 pixels
    // above and below.
    return QRect(celda.left() + 3, celda.top() + (celda.height() - 26) / 2, celda.width() - 6, 26);
}

void DelegadoPrograma::paint(QPainter *p, const QStyleOptionViewItem &opcion,
                             const QModelIndex &i) const
{
    const ColoresTema &c = coloresActuales();
    const TipoFila tipo = tipoDe(i);
    QStyleOptionViewItem o = opcion;
    // Fills in the text and font the model gives for this cell; the option received from the view
    // doesn't carry them yet.
    initStyleOption(&o, i);
    p->save();
    if (tipo == TipoFila::Titulo || tipo == TipoFila::Subtitulo) {
        p->fillRect(opcion.rect, tipo == TipoFila::Titulo ? c.acentoSuave : c.cebra);
        QFont f = o.font;
        if (tipo == TipoFila::Titulo)
            f.setWeight(QFont::DemiBold);
        p->setFont(f);
        p->setPen(c.texto);
        const int sangria = tipo == TipoFila::Subtitulo ? 22 : 8;
        // The 30 pixels taken off are the larger indent plus the right margin, 22 + 8, so a
        // shortened subtitle fits its space exactly.
        p->drawText(opcion.rect.adjusted(sangria, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    o.fontMetrics.elidedText(o.text, Qt::ElideRight, opcion.rect.width() - 30));
        p->restore();
        return;
    }
    if (tipo == TipoFila::Vacio) {
        p->setPen(c.textoSuave);
        p->drawText(opcion.rect.adjusted(10, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, o.text);
        p->restore();
        return;
    }

    const Qt::ItemFlags flags = i.flags();
    const bool editable = flags & Qt::ItemIsEditable;
    const bool deshabilitada = !(flags & Qt::ItemIsEnabled);
    // Enabled but read-only cells get the standard look. The painter is restored first so the base
    // class receives it as the view left it. Disabled cells go on and are drawn as greyed fields.
    if (!editable && !deshabilitada) {
        p->restore();
        QStyledItemDelegate::paint(p, opcion, i);
        return;
    }
    if (opcion.state & QStyle::State_Selected)
        p->fillRect(opcion.rect, c.acentoSuave);
    const int sugerencia = sugerenciaDe(i);
    const QRect campo = zonaCampo(opcion.rect, sugerencia > 0);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(c.linea, 1));
    p->setBrush(deshabilitada ? c.superficie2 : c.superficie);
    p->drawRoundedRect(QRectF(campo).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    QString texto = o.text;
    // The model's date text is reformatted for display only; an empty one stays empty and leads to
    // the marker below.
    if (esFecha(i))
        texto = texto.isEmpty() ? QString() : comun::formatearFecha(texto);
    const QRect zonaTexto = campo.adjusted(6, 0, -6, 0);
    const Qt::Alignment alineacion
        = esFecha(i) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
    p->setFont(o.font);
    if (texto.isEmpty()) {
        const QString marcador
            = esFecha(i) ? u"dd-mm-aaaa"_s : i.data(ModeloPrograma::RolMarcador).toString();
        p->setPen(c.textoSuave);
        p->drawText(zonaTexto, alineacion, marcador);
    } else {
        const QVariant color = i.data(Qt::ForegroundRole);
        p->setPen(color.isValid() ? color.value<QColor>() : c.texto);
        p->drawText(zonaTexto, alineacion,
                    o.fontMetrics.elidedText(texto, Qt::ElideRight, zonaTexto.width()));
    }
    if (sugerencia > 0) {
        QFont f = o.font;
        f.setPixelSize(10);
        const bool discrepa = i.data(ModeloPrograma::RolDiscrepa).toBool();
        if (discrepa)
            f.setWeight(QFont::DemiBold);
        p->setFont(f);
        p->setPen(discrepa ? QColor(0xC2, 0x41, 0x2F) : c.acento);
        p->drawText(zonaSugerencia(opcion.rect), Qt::AlignRight | Qt::AlignVCenter,
                    u"sug. %1 d"_s.arg(sugerencia));
    }
    p->restore();
}

QWidget *DelegadoPrograma::createEditor(QWidget *padre, const QStyleOptionViewItem &,
                                        const QModelIndex &i) const
{
    // The commitData signal is not const while this method is, hence the const_cast in both
    // connections.
    if (esFecha(i)) {
        auto *campo = new CampoFecha(padre);
        connect(campo, &CampoFecha::fechaCambiada, this,
                [this, campo] { emit const_cast<DelegadoPrograma *>(this)->commitData(campo); });
        return campo;
    }
    auto *campo = new QLineEdit(padre);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo->setPlaceholderText(i.data(ModeloPrograma::RolMarcador).toString());
    // Cada tecla llega al documento (y a las cifras) como en cualquier campo de la vista.
    connect(campo, &QLineEdit::textEdited, this,
            [this, campo] { emit const_cast<DelegadoPrograma *>(this)->commitData(campo); });
    return campo;
}

// The view calls this again when the model reports a change in the cell, which happens after each
// keystroke is committed, so it must tolerate being repeated.
void DelegadoPrograma::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    const QString texto = i.data(Qt::EditRole).toString();
    if (auto *fecha = qobject_cast<CampoFecha *>(editor))
        fecha->setTexto(texto);
    else if (auto *linea = qobject_cast<QLineEdit *>(editor)) {
        // Stored on the first call only. Later calls bring values already typed, and overwriting
        // it would leave Escape nothing to go back to.
        if (!linea->property("original").isValid())
            linea->setProperty("original", texto);
        // Setting an identical text would still move the cursor to the end while the user types in
        // the middle. setText() doesn't emit textEdited, so this causes no new commit.
        if (linea->text() != texto)
            linea->setText(texto);
    }
}

void DelegadoPrograma::setModelData(QWidget *editor, QAbstractItemModel *modelo,
                                    const QModelIndex &i) const
{
    if (auto *fecha = qobject_cast<CampoFecha *>(editor)) {
        // Lo escrito que no es fecha no se acepta: queda el valor anterior.
        if (!fecha->textoInvalido())
            modelo->setData(i, fecha->texto());
    } else if (auto *linea = qobject_cast<QLineEdit *>(editor)) {
        modelo->setData(i, linea->text());
    }
}

void DelegadoPrograma::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opcion,
                                            const QModelIndex &i) const
{
    // The editor covers just the field, which leaves the suggestion strip visible and clickable
    // during editing.
    editor->setGeometry(zonaCampo(opcion.rect, sugerenciaDe(i) > 0));
}

// Press and double click on the suggestion are consumed too, because otherwise the view would open
// the editor under the pointer. The days are applied on release.
bool DelegadoPrograma::editorEvent(QEvent *evento, QAbstractItemModel *modelo,
                                   const QStyleOptionViewItem &opcion, const QModelIndex &i)
{
    const auto tipo = evento->type();
    if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease
         || tipo == QEvent::MouseButtonDblClick)
        && sugerenciaDe(i) > 0) {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        if (zonaSugerencia(opcion.rect).contains(raton->position().toPoint())) {
            if (tipo == QEvent::MouseButtonRelease)
                if (auto *m = qobject_cast<ModeloPrograma *>(modelo))
                    m->aplicarSugerencia(i.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(evento, modelo, opcion, i);
}

bool DelegadoPrograma::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *linea = qobject_cast<QLineEdit *>(objeto);
    if (linea && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape
        && linea->property("original").isValid()) {
        linea->setText(linea->property("original").toString());
        // setText() doesn't trigger the commit made for typed keys, so it is requested here, and
        // before closing, while the editor still holds the restored text.
        emit commitData(linea);
        emit closeEditor(linea, NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

bool DelegadoPrograma::helpEvent(QHelpEvent *evento, QAbstractItemView *vista,
                                 const QStyleOptionViewItem &opcion, const QModelIndex &i)
{
    if (evento->type() == QEvent::ToolTip && sugerenciaDe(i) > 0
        && zonaSugerencia(opcion.rect).contains(evento->pos())) {
        QToolTip::showText(evento->globalPos(), u"Aplicar los días sugeridos por el rendimiento"_s,
                           vista);
        return true;
    }
    return QStyledItemDelegate::helpEvent(evento, vista, opcion, i);
}

} // namespace zarvo::ui
